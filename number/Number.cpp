// Representation, exact arithmetic, comparison and rounding of Number.
#include "number/Number.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
#include <cmath>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "number/NumberInternals.h"

namespace number_detail {

// The count ignores the sign and gives 1 for zero. Otherwise it estimates log10 in double
// precision and only falls back to an exact comparison near a power of ten.
std::int64_t digit_count(const mpz_class& value)
{
    if (sgn(value) == 0)
        return 1;
    const auto estimate = static_cast<std::int64_t>(mpz_sizeinbase(value.get_mpz_t(), 10));
    if (estimate == 1)
        return 1;
    // sizeinbase is exact or one too large; a logarithm decides unless the
    // value lies very close to a power of ten.
    long exp2 = 0;
    const double top = mpz_get_d_2exp(&exp2, value.get_mpz_t());
    // mpz_get_d_2exp gives value = top * 2^exp2 with top in [0.5, 1), and the constant is
    // log10(2). For 12345, lg is about 4.09, so the count is 5.
    const double lg = (static_cast<double>(exp2) + std::log2(top)) * 0.30102999566398119521;
    const double whole = std::floor(lg);
    const double frac = lg - whole;
    // The tolerance grows with lg, because the rounding error of a double grows with the size of
    // exp2.
    const double tolerance = 1e-9 + lg * 1e-15;
    if (frac > tolerance && frac < 1 - tolerance)
        return static_cast<std::int64_t>(whole) + 1;
    // Near a power of ten the estimate is checked exactly. For 999999 with an estimate of 7,
    // 999999 < 10^6 gives 6 digits.
    return mpz_cmp(value.get_mpz_t(), power_of_ten(estimate - 1).get_mpz_t()) < 0 ? estimate - 1
                                                                                   : estimate;
}

namespace {

constexpr std::int64_t kSmallPowers = 4096;
constexpr std::int64_t kRetainedPowerDigits = 1'000'000;
constexpr std::size_t kSharedLargePowers = 8;

// Powers of one base shared by every thread of the process; what one request
// builds, the next one (on a fresh thread) finds. Powers below kSmallPowers
// are built once each and kept for the life of the process (a few megabytes
// at most); they are published through atomic pointers, so readers take no
// lock. Larger powers of up to kRetainedPowerDigits digits are kept in a
// short most-recently-used list under a mutex, at most kSharedLargePowers of
// them (a few megabytes); they are shared, so a power dropped from the list
// lives on while a thread still holds it.
class SharedPowers {
public:
    explicit SharedPowers(unsigned long base) : m_base(base) {}

    // Callers must pass 0 <= n < kSmallPowers. The power is built outside any lock and published
    // with a compare-exchange. The winner's object is released and never freed; a losing thread's
    // copy is destroyed by its unique_ptr. The acquire load pairs with the acq_rel exchange, so a
    // reader sees the fully built value.
    const mpz_class& small(std::int64_t n)
    {
        std::atomic<const mpz_class*>& slot = m_small[static_cast<std::size_t>(n)];
        if (const mpz_class* known = slot.load(std::memory_order_acquire))
            return *known;
        auto fresh = std::make_unique<mpz_class>();
        mpz_ui_pow_ui(fresh->get_mpz_t(), m_base, static_cast<unsigned long>(n));
        const mpz_class* expected = nullptr;
        if (slot.compare_exchange_strong(expected, fresh.get(), std::memory_order_acq_rel,
                                         std::memory_order_acquire))
            return *fresh.release();
        // A failed compare_exchange writes the winning pointer into expected.
        return *expected;  // another thread was first
    }

    std::shared_ptr<const mpz_class> large(std::int64_t n)
    {
        {
            std::lock_guard lock(m_lock);
            for (auto it = m_large.begin(); it != m_large.end(); ++it) {
                if (it->first == n) {
                    // A found entry is rotated to the front, so the back always holds the least
                    // recently used power. The shared_ptr is copied while the lock is held.
                    std::rotate(m_large.begin(), it, it + 1);
                    return m_large.front().second;
                }
            }
        }
        // Building happens outside the lock so that a long power does not block other threads. Two
        // threads may build the same power at once; the second check below keeps the list free of
        // duplicates, and each thread still returns its own copy.
        auto fresh = std::make_shared<mpz_class>();
        mpz_ui_pow_ui(fresh->get_mpz_t(), m_base, static_cast<unsigned long>(n));
        std::shared_ptr<const mpz_class> value = std::move(fresh);
        // Powers above kRetainedPowerDigits are returned but never stored in the list.
        if (n <= kRetainedPowerDigits) {
            std::lock_guard lock(m_lock);
            const bool known = std::any_of(m_large.begin(), m_large.end(),
                                           [n](const auto& entry) { return entry.first == n; });
            if (!known) {
                m_large.insert(m_large.begin(), {n, value});
                if (m_large.size() > kSharedLargePowers)
                    m_large.pop_back();
            }
        }
        return value;
    }

private:
    const unsigned long m_base;
    std::array<std::atomic<const mpz_class*>, kSmallPowers> m_small{};
    std::mutex m_lock;
    std::vector<std::pair<std::int64_t, std::shared_ptr<const mpz_class>>> m_large;
};

// The large powers a thread was last given: they stay alive (and references
// to them valid) until it has asked for four more. A power above
// kRetainedPowerDigits is not shared and is released at the next request.
struct HeldPowers {
    // The four slots form a ring that next walks round-robin; -1 marks a slot that was never
    // filled.
    std::shared_ptr<const mpz_class> value[4];
    std::int64_t exponent[4] = {-1, -1, -1, -1};
    unsigned next = 0;
    std::shared_ptr<const mpz_class> huge;
};

const mpz_class& cached_power(std::int64_t n, SharedPowers& shared, HeldPowers& held)
{
    // A huge power is released at the start of every call, so a reference to it is valid only
    // until the same thread asks for another power of the same base.
    if (held.huge)
        held.huge.reset();
    if (n >= 0 && n < kSmallPowers)
        return shared.small(n);
    for (unsigned i = 0; i < 4; ++i)
        if (held.exponent[i] == n)
            return *held.value[i];
    // This throws NumberOverflowError before a power with too many digits is built. The thread's
    // own ring is searched first and needs no lock.
    check_exact_size(static_cast<long double>(n), "a power of ten");
    std::shared_ptr<const mpz_class> value = shared.large(n);
    if (n > kRetainedPowerDigits) {
        held.huge = std::move(value);
        return *held.huge;
    }
    // With the ring full, the fifth distinct large power overwrites the slot of the first, which
    // ends that reference's guaranteed life.
    const unsigned i = held.next++ % 4;
    held.exponent[i] = n;
    held.value[i] = std::move(value);
    return *held.value[i];
}

// Never destroyed: request threads may still be computing while the process
// exits.
SharedPowers& shared_powers_of(unsigned long base)
{
    static SharedPowers* const tens = new SharedPowers(10);
    static SharedPowers* const fives = new SharedPowers(5);
    // Any base other than 10 gets the cache of fives; this file only passes 10 or 5.
    return base == 10 ? *tens : *fives;
}

}  // namespace

const mpz_class& power_of_ten(std::int64_t n)
{
    // Each function has its own thread_local ring, so powers of ten and powers of five never evict
    // each other.
    thread_local HeldPowers held;
    return cached_power(n, shared_powers_of(10), held);
}

const mpz_class& power_of_five(std::int64_t n)
{
    thread_local HeldPowers held;
    return cached_power(n, shared_powers_of(5), held);
}

void check_exact_size(long double digits, const char* what, std::int64_t limit)
{
    // The size in the message is clamped to LLONG_MAX before conversion, because the estimate can
    // exceed the long long range.
    if (digits > static_cast<long double>(limit))
        throw NumberOverflowError(std::string("The exact value of ") + what + " would need about " +
                                  std::to_string(static_cast<long long>(std::min<long double>(
                                      digits, static_cast<long double>(LLONG_MAX)))) +
                                  " digits, more than can be held.");
}

std::int64_t checked_exponent(__int128 exponent)
{
    // The argument is __int128, so a sum or difference of two 64-bit exponents is checked before
    // it could wrap.
    if (exponent > kMaxExponent)
        throw NumberOverflowError("The result is too large to represent.");
    if (exponent < -kMaxExponent)
        throw NumberUnderflowError("The result is too small to represent.");
    return static_cast<std::int64_t>(exponent);
}

std::string decimal_digits(const mpz_class& value)
{
    return value.get_str(10);
}

}  // namespace number_detail

using namespace number_detail;

namespace {

// Linking Number pulls in the out-of-memory handling of GmpMemory.cpp.
[[maybe_unused]] const bool g_memory_functions = number_memory_functions_installed();

mpz_class scaled(const mpz_class& mantissa, std::int64_t shift)
{
    // The shift must not be negative. A zero shift returns the mantissa unchanged without looking
    // up a power.
    if (shift == 0)
        return mantissa;
    return mantissa * power_of_ten(shift);
}

// |a| <=> |b| for non-zero values.
std::strong_ordering compare_magnitude(const Number& a, const Number& b)
{
    // The exponent is the power of ten of the leading digit, so different exponents decide at
    // once. Otherwise the operand with the larger scale is aligned down to the smaller one: 120
    // (12, scale 1) against 125 (125, scale 0) compares 120 with 125 and gives less.
    const std::int64_t ea = a.exponent();
    const std::int64_t eb = b.exponent();
    if (ea != eb)
        return ea <=> eb;
    const std::int64_t sa = NumberInternals::scale(a);
    const std::int64_t sb = NumberInternals::scale(b);
    const mpz_class& ma = NumberInternals::mantissa(a);
    const mpz_class& mb = NumberInternals::mantissa(b);
    int c = 0;
    if (sa > sb)
        c = cmp(scaled(ma, sa - sb), mb);
    else if (sb > sa)
        c = cmp(ma, scaled(mb, sb - sa));
    else
        c = cmp(ma, mb);
    return c <=> 0;
}

// value = round(value / 10), half away from zero (value >= 0). A remainder
// and an exact division are much cheaper than a dividing pass. Returns
// whether the result may end in a zero digit.
bool drop_last_digit_rounding(mpz_class& value)
{
    // For 1235, the last two digits are 35: subtracting 5 and dividing gives 123, and rounding up
    // gives 124, whose last digit is not zero. For 1995, 199 + 1 = 200, and (9 + 1) % 10 == 0
    // reports a possible trailing zero. The new last digit is always the old tens digit plus the
    // carry, modulo ten.
    const unsigned long last_two = mpz_fdiv_ui(value.get_mpz_t(), 100);
    const unsigned long last = last_two % 10;
    if (last != 0)
        value -= last;
    // The last digit was subtracted first, so the division by ten is exact, as mpz_divexact_ui
    // requires.
    mpz_divexact_ui(value.get_mpz_t(), value.get_mpz_t(), 10);
    const bool up = last >= 5;
    if (up)
        value += 1;
    return (last_two / 10 + (up ? 1 : 0)) % 10 == 0;
}

// Whether the digits of a (with da digits) are at least those of b (db
// digits) when both are aligned at their leading digit.
bool leading_digits_at_least(const mpz_class& a, std::int64_t da, const mpz_class& b,
                             std::int64_t db)
{
    long ea = 0;
    long eb = 0;
    const double ta = mpz_get_d_2exp(&ea, a.get_mpz_t());
    const double tb = mpz_get_d_2exp(&eb, b.get_mpz_t());
    // The difference is log10(a) - log10(b) - (da - db), which compares a / 10^da with b / 10^db.
    // For a = 3 and b = 25 with da = 1 and db = 2, it is about 0.079, so the result is true (0.3
    // >= 0.25). Only a near-tie goes to an exact comparison after scaling.
    const double difference = (std::log2(ta) - std::log2(tb) + static_cast<double>(ea - eb)) *
                                  0.30102999566398119521 -
                              static_cast<double>(da - db);
    if (difference > 1e-9)
        return true;
    if (difference < -1e-9)
        return false;
    if (da >= db)
        return cmp(a, scaled(b, da - db)) >= 0;
    return cmp(scaled(a, db - da), b) >= 0;
}

}  // namespace

// ---------------------------------------------------------------- internals

Number NumberInternals::make(int sign, mpz_class mantissa, std::int64_t scale,
                             bool may_end_in_zero)
{
    // A zero sign or a zero mantissa gives the default, zero Number.
    Number r;
    if (sign == 0 || sgn(mantissa) == 0)
        return r;
    // An odd mantissa cannot end in zero; that test costs nothing.
    if (may_end_in_zero && mpz_even_p(mantissa.get_mpz_t()) &&
        mpz_divisible_ui_p(mantissa.get_mpz_t(), 5)) {
        static const mpz_class ten(10);
        // mpz_remove divides out every factor of ten and returns how many it removed, which moves
        // into the scale: 1200 at scale -3 becomes 12 at scale -1.
        const auto zeros = mpz_remove(mantissa.get_mpz_t(), mantissa.get_mpz_t(), ten.get_mpz_t());
        scale = checked_exponent(static_cast<__int128>(scale) + static_cast<__int128>(zeros));
    }
    checked_exponent(scale);
    // The exponent of the leading digit, scale + digits - 1, is only computed when the scale is
    // close to the upper limit, which saves a digit count on ordinary values.
    if (scale > kMaxExponent - kMaxExactDigits * 4)
        checked_exponent(static_cast<__int128>(scale) + digit_count(mantissa) - 1);
    r.m_mantissa = std::move(mantissa);
    r.m_scale = scale;
    // Any positive sign is stored as 1 and any negative one as -1.
    r.m_sign = sign < 0 ? -1 : 1;
    return r;
}

Number NumberInternals::round_truncated(int sign, mpz_class truncated, std::int64_t scale,
                                        std::int64_t places, std::int64_t digits)
{
    // A digits value of zero or less means the count is not known, so it is computed here.
    if (digits <= 0)
        digits = digit_count(truncated);
    const std::int64_t keep = places + 1;
    if (digits <= keep)
        return make(sign, std::move(truncated), scale);
    // For truncated 123456 with places 2, keep is 3 and k is 3. Dividing by 10^2 gives 1234, and
    // dropping the guard digit 4 gives 123 at scale + 3. Digits below the guard digit are
    // truncated, not considered.
    const std::int64_t k = digits - keep;
    if (k > 1)
        mpz_tdiv_q(truncated.get_mpz_t(), truncated.get_mpz_t(), power_of_ten(k - 1).get_mpz_t());
    const bool may_end_in_zero = drop_last_digit_rounding(truncated);
    return make(sign, std::move(truncated), checked_exponent(static_cast<__int128>(scale) + k),
                may_end_in_zero);
}

Number NumberInternals::round_at(const Number& x, std::int64_t position)
{
    // The position is the power of ten of the lowest digit kept. A value whose scale is already at
    // or above it has nothing to drop.
    if (x.m_sign == 0 || x.m_scale >= position)
        return x;
    const __int128 drop = static_cast<__int128>(position) - x.m_scale;
    const std::int64_t digits = digit_count(x.m_mantissa);
    // When every digit lies below the position the result is zero: 0.0005 (5, scale -4) at
    // position 0 drops 4 digits out of 1. When exactly all digits are dropped, rounding can still
    // give 1, as 0.7 does at position 0.
    if (drop > digits)
        return Number();
    const auto k = static_cast<std::int64_t>(drop);
    mpz_class q;
    if (k > 1)
        mpz_tdiv_q(q.get_mpz_t(), x.m_mantissa.get_mpz_t(), power_of_ten(k - 1).get_mpz_t());
    else
        q = x.m_mantissa;
    const bool may_end_in_zero = drop_last_digit_rounding(q);
    return make(x.m_sign, std::move(q), position, may_end_in_zero);
}

// ---------------------------------------------------------------- basics

Number::Number() = default;

Number::Number(long long value)
{
    if (value == 0)
        return;
    mpz_class m;
    mpz_set_si(m.get_mpz_t(), static_cast<long>(value));
    mpz_abs(m.get_mpz_t(), m.get_mpz_t());
    *this = NumberInternals::make(value < 0 ? -1 : 1, std::move(m), 0);
}

int Number::sign() const { return m_sign; }
bool Number::is_zero() const { return m_sign == 0; }
bool Number::is_integer() const { return m_sign == 0 || m_scale >= 0; }

std::int64_t Number::exponent() const
{
    if (m_sign == 0)
        return 0;
    // 12345 at scale -2 gives -2 + 5 - 1 = 2, since 123.45 is 1.2345E2.
    return m_scale + digit_count(m_mantissa) - 1;
}

std::int64_t Number::significant_digits() const
{
    return m_sign == 0 ? 1 : digit_count(m_mantissa);
}

int Number::last_digit() const
{
    // This is the lowest mantissa digit, the digit at power of ten scale, and not necessarily the
    // units digit.
    return static_cast<int>(mpz_fdiv_ui(m_mantissa.get_mpz_t(), 10));
}

std::optional<std::int64_t> Number::to_int64() const
{
    if (m_sign == 0)
        return 0;
    // A negative scale means a fractional part. An exponent above 18 means at least 10^19, beyond
    // the int64 range; exponent 18 may still overflow, which the fits test below catches.
    if (m_scale < 0 || exponent() > 18)
        return std::nullopt;
    mpz_class v = scaled(m_mantissa, m_scale);
    if (m_sign < 0)
        v = -v;
    if (!mpz_fits_slong_p(v.get_mpz_t()))
        return std::nullopt;
    return static_cast<std::int64_t>(mpz_get_si(v.get_mpz_t()));
}

// ---------------------------------------------------------------- exact arithmetic

Number Number::operator-() const
{
    // A zero sign stays zero when flipped.
    Number r = *this;
    r.m_sign = -r.m_sign;
    return r;
}

Number Number::abs() const
{
    Number r = *this;
    if (r.m_sign < 0)
        r.m_sign = 1;
    return r;
}

Number operator+(const Number& a, const Number& b)
{
    if (a.m_sign == 0)
        return b;
    if (b.m_sign == 0)
        return a;
    // Both mantissas are aligned to the smaller scale. For 1.5 (15, -1) plus 20 (2, 1), that gives
    // 15 + 200 = 215 at scale -1, or 21.5. The size check runs before either power is built.
    const std::int64_t s = std::min(a.m_scale, b.m_scale);
    const std::int64_t shift_a = a.m_scale - s;
    const std::int64_t shift_b = b.m_scale - s;
    check_exact_size(static_cast<long double>(std::max(shift_a, shift_b)) +
                         static_cast<long double>(std::max(mpz_sizeinbase(a.m_mantissa.get_mpz_t(), 10),
                                                           mpz_sizeinbase(b.m_mantissa.get_mpz_t(), 10))),
                     "a sum");
    mpz_class ma = scaled(a.m_mantissa, shift_a);
    const mpz_class mb = scaled(b.m_mantissa, shift_b);
    if (a.m_sign == b.m_sign) {
        ma += mb;
        return NumberInternals::make(a.m_sign, std::move(ma), s);
    }
    // With opposite signs the smaller magnitude is subtracted from the larger, and the result
    // takes the sign of the larger; equal magnitudes give zero.
    const int c = cmp(ma, mb);
    if (c == 0)
        return Number();
    if (c > 0) {
        ma -= mb;
        return NumberInternals::make(a.m_sign, std::move(ma), s);
    }
    mpz_class d = mb - ma;
    return NumberInternals::make(b.m_sign, std::move(d), s);
}

Number operator-(const Number& a, const Number& b) { return a + (-b); }

Number operator*(const Number& a, const Number& b)
{
    if (a.m_sign == 0 || b.m_sign == 0)
        return Number();
    // The digit count of a product is at most the sum of the factors' digit counts, so this bound
    // is checked before multiplying.
    check_exact_size(static_cast<long double>(mpz_sizeinbase(a.m_mantissa.get_mpz_t(), 10)) +
                         static_cast<long double>(mpz_sizeinbase(b.m_mantissa.get_mpz_t(), 10)),
                     "a product");
    const std::int64_t scale =
        checked_exponent(static_cast<__int128>(a.m_scale) + static_cast<__int128>(b.m_scale));
    return NumberInternals::make(a.m_sign * b.m_sign, a.m_mantissa * b.m_mantissa, scale);
}

Number& Number::operator+=(const Number& b) { return *this = *this + b; }
Number& Number::operator-=(const Number& b) { return *this = *this - b; }
Number& Number::operator*=(const Number& b) { return *this = *this * b; }

bool operator==(const Number& a, const Number& b)
{
    // This compares stored sign, scale and mantissa, an exact match of representations, while
    // operator<=> aligns scales before comparing.
    return a.m_sign == b.m_sign && a.m_scale == b.m_scale && a.m_mantissa == b.m_mantissa;
}

std::strong_ordering operator<=>(const Number& a, const Number& b)
{
    if (a.m_sign != b.m_sign)
        return a.m_sign <=> b.m_sign;
    if (a.m_sign == 0)
        return std::strong_ordering::equal;
    const std::strong_ordering m = compare_magnitude(a, b);
    if (a.m_sign > 0)
        return m;
    // For negative values the magnitude order is reversed.
    return 0 <=> m;
}

// ---------------------------------------------------------------- rounding and division

Number Number::round(int places) const
{
    if (m_sign == 0)
        return *this;
    // The result keeps places + 1 significant digits, and a negative places counts as 0. 123.45
    // with round(2) rounds at position 2 - 2 = 0 and gives 123.
    places = std::max(places, 0);
    return NumberInternals::round_at(
        *this, checked_exponent(static_cast<__int128>(exponent()) - places));
}

Number Number::divide(const Number& divisor, int places) const
{
    if (divisor.m_sign == 0)
        throw NumberDomainError("Division by zero is not defined.");
    if (m_sign == 0)
        return Number();
    places = std::max(places, 0);
    const std::int64_t da = digit_count(m_mantissa);
    const std::int64_t db = digit_count(divisor.m_mantissa);
    const int sign = m_sign * divisor.m_sign;
    const std::int64_t keep = static_cast<std::int64_t>(places) + 1;
    // Scale (or truncate) the dividend so that the truncated integer quotient
    // has exactly places + 2 digits; truncation with that guard digit rounds
    // correctly.
    const std::int64_t lead = leading_digits_at_least(m_mantissa, da, divisor.m_mantissa, db) ? 1 : 0;
    const std::int64_t shift = keep + 1 - (da - db) - lead;
    mpz_class q;
    if (shift >= 0) {
        check_exact_size(static_cast<long double>(da + shift), "a quotient");
        q = m_mantissa * power_of_ten(shift);
    } else {
        // A negative shift drops low digits of the dividend instead of widening it.
        mpz_tdiv_q(q.get_mpz_t(), m_mantissa.get_mpz_t(), power_of_ten(-shift).get_mpz_t());
    }
    mpz_tdiv_q(q.get_mpz_t(), q.get_mpz_t(), divisor.m_mantissa.get_mpz_t());
    const std::int64_t scale = checked_exponent(static_cast<__int128>(m_scale) - divisor.m_scale -
                                                shift);
    // The digit count keep + 1 is passed in, so round_truncated does not recount it.
    return NumberInternals::round_truncated(sign, std::move(q), scale, places, keep + 1);
}


Number Number::integer_divide(const Number& divisor) const
{
    if (divisor.m_sign == 0)
        throw NumberDomainError("Division by zero is not defined.");
    if (m_sign == 0)
        return Number();
    // A smaller leading-digit exponent means |dividend| < |divisor|, so the truncated quotient is
    // zero.
    if (exponent() < divisor.exponent())
        return Number();
    // The operand with the larger scale is widened so both share one scale before the integer
    // division. 7.5 (75, -1) divided by 2 (2, 0) gives shift -1 and 75 / 20 = 3. mpz_tdiv_q
    // truncates toward zero, so -7 idiv 2 gives -3.
    const std::int64_t shift = m_scale - divisor.m_scale;
    mpz_class q;
    if (shift >= 0) {
        check_exact_size(static_cast<long double>(digit_count(m_mantissa)) + shift,
                         "an integer quotient");
        mpz_tdiv_q(q.get_mpz_t(), scaled(m_mantissa, shift).get_mpz_t(),
                   divisor.m_mantissa.get_mpz_t());
    } else {
        check_exact_size(static_cast<long double>(digit_count(divisor.m_mantissa)) - shift,
                         "an integer quotient");
        mpz_tdiv_q(q.get_mpz_t(), m_mantissa.get_mpz_t(),
                   scaled(divisor.m_mantissa, -shift).get_mpz_t());
    }
    return NumberInternals::make(m_sign * divisor.m_sign, std::move(q), 0);
}

Number Number::remainder(const Number& divisor) const
{
    const Number q = integer_divide(divisor);
    // The quotient is truncated, so the remainder takes the dividend's sign: -7 mod 2 gives -7 -
    // (-3 * 2) = -1.
    return *this - q * divisor;
}

