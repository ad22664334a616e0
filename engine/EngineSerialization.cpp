/*
 * Saves and loads the engine's state (CInnerCalc), the calculation record (CCalcRecord) and the
 * numbers and records they hold through shared pointers, in Boost's XML archives. Saving writes
 * the members as they are. Loading reads into local staging values, checks them, and only then
 * swaps them in, so a failed check throws EngineStateError and leaves the target untouched.
 * Objects read through pointers are passed to NoteConstructed when Boost creates them and to
 * NoteFinished once their members are read. The serialize templates are explicitly instantiated
 * here for the two XML archive types.
 */
#include "engine/EngineSerialization.h"

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/deque.hpp>
#include <boost/serialization/export.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/shared_ptr.hpp>
#include <boost/serialization/split_free.hpp>
#include <boost/serialization/string.hpp>

#include "engine/UnfinishedObjects.h"
#include "port/NameTables.h"
#include "port/Operations.h"

#include <optional>

using boost::serialization::base_object;
using boost::serialization::make_nvp;

// ---- objects read through pointers ----

// The classes that files hold behind pointers: their objects are noted while
// they are read, so that a read that fails half-way frees them (see
// UnfinishedObjects.h). Each load below ends with NoteFinished.
#define QUILLIX_NOTED_CONSTRUCTION(Class)                                                 \
    template <class Archive>                                                             \
    void load_construct_data(Archive& ar, Class* object, unsigned int /*version*/)       \
    {                                                                                    \
        NoteConstructed(ar, object);                                                     \
    }

// Each expansion overloads Boost's load_construct_data for one class, which Boost calls when it
// creates an object read through a pointer. It hands the object to NoteConstructed, and the
// class's load or serialize later reaches NoteFinished for the same object.
QUILLIX_NOTED_CONSTRUCTION(Number)
QUILLIX_NOTED_CONSTRUCTION(EvalData)
QUILLIX_NOTED_CONSTRUCTION(EvalStackHolder)
QUILLIX_NOTED_CONSTRUCTION(CalcRecordEntry)
QUILLIX_NOTED_CONSTRUCTION(ModifyInnerCalc)
QUILLIX_NOTED_CONSTRUCTION(ResetModify)
QUILLIX_NOTED_CONSTRUCTION(RemoveLastEvalEntryModify)
QUILLIX_NOTED_CONSTRUCTION(RemoveLastOpEntryModify)
QUILLIX_NOTED_CONSTRUCTION(RemoveLastEvalStackHolderModify)
QUILLIX_NOTED_CONSTRUCTION(ReplaceLastEvalStackHolderModify)
QUILLIX_NOTED_CONSTRUCTION(RestorePreOpStackModify)
QUILLIX_NOTED_CONSTRUCTION(RestoreEvalStackHolderModify)
#undef QUILLIX_NOTED_CONSTRUCTION

namespace {

// The same member serialize body runs for saving and loading; if constexpr drops the call when
// saving, so only loads report a finished object.
template <class Archive, class T>
void FinishLoad(Archive& ar, T* object)
{
    if constexpr (Archive::is_loading::value)
        NoteFinished(ar, object);
}

}  // namespace

// ---- Number: its full scientific text ----

namespace {

// The limit checks run in a fixed order: length first, then parse, then digits and exponent. A
// 3000-character text is refused before parsing. A text that parses to an exponent() of 1000000,
// or to 2049 significant digits, is refused after parsing.
std::optional<Number> SavedNumber(std::string_view text)
{
    // Bounded before it is parsed: a forged text of millions of digits must
    // not cost the parse.
    if (text.size() > kMaxSavedNumberText)
        return std::nullopt;
    auto value = Number::parse(text);
    if (!value || value->significant_digits() > kMaxSavedNumberDigits ||
        value->exponent() > kMaxSavedNumberExponent || value->exponent() < -kMaxSavedNumberExponent)
        return std::nullopt;
    return value;
}

}  // namespace

// Applies exactly the test that load uses, so a caller can check a text without reading an
// archive.
bool IsSavedNumberText(std::string_view text)
{
    return SavedNumber(text).has_value();
}

namespace boost::serialization {

template <class Archive>
void save(Archive& ar, const Number& number, unsigned int /*version*/)
{
    // The number is stored as one text item. Load reads it back through SavedNumber, so only a
    // value within the limits can be loaded again.
    const std::string serializationString = number.to_scientific(-1);
    ar << BOOST_SERIALIZATION_NVP(serializationString);
}

template <class Archive>
void load(Archive& ar, Number& number, unsigned int /*version*/)
{
    std::string serializationString;
    ar >> BOOST_SERIALIZATION_NVP(serializationString);
    // The archive check refuses such texts before the reader runs; this is
    // the last guard.
    const auto value = SavedNumber(serializationString);
    // The throw comes before the assignment, so a refused text leaves number as it was.
    if (!value)
        throw EngineStateError("a saved number is not a number within the limits");
    number = *value;
    // Number uses free save and load functions rather than a member serialize, so it reports its
    // own finish here instead of through FinishLoad.
    NoteFinished(ar, &number);
}

template <class Archive>
void serialize(Archive& ar, Number& number, unsigned int version)
{
    // split_free sends the call to save or load depending on the archive's direction; that is
    // needed because the two directions store different things.
    split_free(ar, number, version);
}

}  // namespace boost::serialization

// ---- the records ----

template <class Archive>
void EvalData::serialize(Archive& ar, unsigned int /*version*/)
{
    // The order of these calls is the file format: a file is read back in exactly this order, so
    // reordering or inserting a member makes older files unreadable.
    ar & BOOST_SERIALIZATION_NVP(m_evalDataType);
    ar & BOOST_SERIALIZATION_NVP(m_spNumber);
    // The one argument slot is stored twice under the same name; on loading
    // the second occurrence (a reference to the first) wins.
    ar & BOOST_SERIALIZATION_NVP(m_spArg1);
    ar & BOOST_SERIALIZATION_NVP(m_spArg1);
    ar & BOOST_SERIALIZATION_NVP(m_funcName);
    // FinishLoad comes last, after every member has been read. If a member read throws, the object
    // has not been reported as finished.
    FinishLoad(ar, this);
}

template <class Archive>
void EvalStackHolder::serialize(Archive& ar, unsigned int /*version*/)
{
    // Both stacks are written front to back and come back in the same order. CheckLevel relies on
    // the op stack's order when it checks precedence.
    ar & BOOST_SERIALIZATION_NVP(m_evalStack);
    ar & BOOST_SERIALIZATION_NVP(m_opStack);
    FinishLoad(ar, this);
}

template <class Archive>
void CalcRecordEntry::serialize(Archive& ar, unsigned int /*version*/)
{
    ar & BOOST_SERIALIZATION_NVP(m_calcRecordEntryType);
    ar & BOOST_SERIALIZATION_NVP(m_opType);
    ar & BOOST_SERIALIZATION_NVP(m_entryString);
    ar & BOOST_SERIALIZATION_NVP(m_resultString);
    ar & BOOST_SERIALIZATION_NVP(m_parenDepth);
    FinishLoad(ar, this);
}

template <class Archive>
void ModifyInnerCalc::serialize(Archive& ar, unsigned int /*version*/)
{
    // These two fields are filled by CInnerCalc::AddRecord from the engine's entry type and state
    // at the time of the step. CheckRecord range-checks them on load.
    ar & BOOST_SERIALIZATION_NVP(m_restoreCalcEntryType);
    ar & BOOST_SERIALIZATION_NVP(m_restoreCalcState);
    ar & BOOST_SERIALIZATION_NVP(m_bContinue);
    FinishLoad(ar, this);
}

// This macro serves the records that save nothing beyond their ModifyInnerCalc part. base_object
// writes that part under the name "ModifyInnerCalc", which is the same name the other derived
// records use.
#define QUILLIX_BASE_ONLY_RECORD(Class)                                                   \
    template <class Archive>                                                             \
    void Class::serialize(Archive& ar, unsigned int /*version*/)                         \
    {                                                                                    \
        ar & make_nvp("ModifyInnerCalc", base_object<ModifyInnerCalc>(*this));           \
        FinishLoad(ar, this);                                                            \
    }

QUILLIX_BASE_ONLY_RECORD(ResetModify)
QUILLIX_BASE_ONLY_RECORD(RemoveLastEvalEntryModify)
QUILLIX_BASE_ONLY_RECORD(RemoveLastOpEntryModify)
QUILLIX_BASE_ONLY_RECORD(RemoveLastEvalStackHolderModify)
#undef QUILLIX_BASE_ONLY_RECORD

template <class Archive>
void ReplaceLastEvalStackHolderModify::serialize(Archive& ar, unsigned int /*version*/)
{
    // Like every derived record, the base part comes first and the record's own fields follow.
    ar & make_nvp("ModifyInnerCalc", base_object<ModifyInnerCalc>(*this));
    ar & BOOST_SERIALIZATION_NVP(m_replaceValue);
    FinishLoad(ar, this);
}

template <class Archive>
void RestorePreOpStackModify::serialize(Archive& ar, unsigned int /*version*/)
{
    ar & make_nvp("ModifyInnerCalc", base_object<ModifyInnerCalc>(*this));
    // Both operands are shared pointers, so with tracking on, an operand that also sits on a
    // level's stack comes back as the same object.
    ar & BOOST_SERIALIZATION_NVP(m_spEvalDataFirst);
    ar & BOOST_SERIALIZATION_NVP(m_spEvalDataSecond);
    ar & BOOST_SERIALIZATION_NVP(m_opType);
    FinishLoad(ar, this);
}

template <class Archive>
void RestoreEvalStackHolderModify::serialize(Archive& ar, unsigned int /*version*/)
{
    ar & make_nvp("ModifyInnerCalc", base_object<ModifyInnerCalc>(*this));
    ar & BOOST_SERIALIZATION_NVP(m_spEvalStackHolder);
    FinishLoad(ar, this);
}

// The export keys are the bare class names (no namespace may enter them).
BOOST_CLASS_EXPORT_GUID(ResetModify, "ResetModify")
BOOST_CLASS_EXPORT_GUID(RemoveLastEvalEntryModify, "RemoveLastEvalEntryModify")
BOOST_CLASS_EXPORT_GUID(RemoveLastOpEntryModify, "RemoveLastOpEntryModify")
BOOST_CLASS_EXPORT_GUID(RemoveLastEvalStackHolderModify, "RemoveLastEvalStackHolderModify")
BOOST_CLASS_EXPORT_GUID(ReplaceLastEvalStackHolderModify, "ReplaceLastEvalStackHolderModify")
BOOST_CLASS_EXPORT_GUID(RestorePreOpStackModify, "RestorePreOpStackModify")
BOOST_CLASS_EXPORT_GUID(RestoreEvalStackHolderModify, "RestoreEvalStackHolderModify")

// ---- the state checks ----

namespace {

// The cases are listed one by one rather than tested as a range, so only these seven constants
// pass.
bool IsEntryType(int type)
{
    switch (type) {
    case EntryNone:
    case EntryNumber:
    case EntryBinaryOperator:
    case EntryFunction:
    case EntryOpenParen:
    case EntryCloseParen:
    case EntryEquals:
        return true;
    default:
        return false;
    }
}

bool IsCalcState(int state)
{
    // This is a range test: every integer from CalcStateEmpty to CalcStateCompleted inclusive is
    // accepted.
    return state >= CalcStateEmpty && state <= CalcStateCompleted;
}

bool IsPlainValue(const std::shared_ptr<EvalData>& value)
{
    // A null pointer, a type other than 0, or a missing number all fail. Each of these would leave
    // the engine without a value to compute with.
    return value && value->m_evalDataType == 0 && value->m_spNumber;
}

// A level's shape: every value a plain number, operators 0..8 whose
// precedence rises strictly from the bottom to the top (the front), and one
// value more than operators or as many (waitingForValue: exactly as many).
std::string CheckLevel(const std::shared_ptr<EvalStackHolder>& level, bool waitingForValue)
{
    if (!level)
        return "a parenthesis level is missing";
    for (const auto& value : level->m_evalStack)
        if (!IsPlainValue(value))
            return "a value is missing or not a number";
    int previousGroup = -1;
    // The walk runs from the back (the oldest operator) to the front, because PushOperator adds at
    // the front. Groups 0 then 2 pass, while 2 then 2, or 2 then 0, are refused.
    for (auto it = level->m_opStack.rbegin(); it != level->m_opStack.rend(); ++it) {
        if (!IsOperatorCode(*it))
            return "an operator code is out of range";
        const int group = OperatorGroup(*it);
        if (group <= previousGroup)
            return "pending operators out of precedence order";
        previousGroup = group;
    }
    const std::size_t values = level->m_evalStack.size();
    const std::size_t ops = level->m_opStack.size();
    // With waitingForValue false, 2 values with 1 operator pass, and so do 2 values with 2
    // operators. With waitingForValue true, only the second of these passes, and 3 values with 1
    // operator fails either way.
    const bool shapeOk = waitingForValue ? values == ops : (values == ops || values == ops + 1);
    // An empty text means the level is acceptable. Every caller treats any non-empty text as the
    // reason for refusing.
    return shapeOk ? std::string() : "a parenthesis level of an impossible shape";
}

std::string CheckRecord(const std::shared_ptr<ModifyInnerCalc>& record)
{
    if (!record)
        return "an undo record is missing";
    if (!IsEntryType(record->m_restoreCalcEntryType) || !IsCalcState(record->m_restoreCalcState))
        return "an undo record restores an impossible state";
    // This record's undo needs both operands as numbers and an operator within 0..8, so each of
    // them is checked.
    if (auto* restore = dynamic_cast<const RestorePreOpStackModify*>(record.get())) {
        if (!IsPlainValue(restore->m_spEvalDataFirst) || !IsPlainValue(restore->m_spEvalDataSecond))
            return "an undo record lacks its operands";
        if (!IsOperatorCode(restore->m_opType))
            return "an undo record has an operator code out of range";
    }
    // The stored level must be a level in its own right, so it is checked like the top level,
    // which may hold one value more than operators.
    if (auto* restore = dynamic_cast<const RestoreEvalStackHolderModify*>(record.get()))
        return CheckLevel(restore->m_spEvalStackHolder, false);
    return {};
}

}  // namespace

std::string CheckEngineState(int prevEntryType, int calcState,
                             const std::deque<std::shared_ptr<EvalStackHolder>>& masterStack,
                             const std::deque<std::shared_ptr<ModifyInnerCalc>>& stepBackStack)
{
    if (!IsEntryType(prevEntryType))
        return "the entry type is out of range";
    if (!IsCalcState(calcState))
        return "the calculation state is out of range";
    // A limit of 25 allows 26 levels: the base level plus 25 open parentheses.
    if (masterStack.size() > std::size_t(kMaxSavedParenDepth) + 1)
        return "too many parenthesis levels";
    for (std::size_t i = 0; i < masterStack.size(); ++i)
        if (std::string why = CheckLevel(masterStack[i], i + 1 < masterStack.size()); !why.empty())
            return why;
    // Records are pushed at the back, so the front is the oldest record. A null front is left to
    // CheckRecord below to report.
    if (!stepBackStack.empty() && stepBackStack.front() && stepBackStack.front()->m_bContinue)
        return "the oldest undo record continues into nothing";
    for (const auto& record : stepBackStack)
        if (std::string why = CheckRecord(record); !why.empty())
            return why;
    return {};
}

// ---- the engine and the record ----

template <class Archive>
void CInnerCalc::serialize(Archive& ar, unsigned int version)
{
    // Saving writes the live members directly. Loading never writes them during the read; it goes
    // through a staging SavedInnerCalcState instead.
    if constexpr (Archive::is_saving::value) {
        ar & BOOST_SERIALIZATION_NVP(m_prevEntryType);
        ar & BOOST_SERIALIZATION_NVP(m_calcState);
        ar & BOOST_SERIALIZATION_NVP(m_masterStack);
        ar & BOOST_SERIALIZATION_NVP(m_stepBackStack);
    } else {
        // An engine that is busy is refused before anything is read.
        if (IsBusy())
            throw EngineStateError("a calculation is in progress");
        SavedInnerCalcState state;
        // The read and its checks throw before the engine is touched, so a bad file leaves the
        // calculation as it was.
        state.serialize(ar, version);
        // Busy is checked again after the read, because a calculation may have started while the
        // archive was being read.
        if (!TakeSavedState(std::move(state)))
            throw EngineStateError("a calculation is in progress");
    }
}

template <class Archive>
void SavedInnerCalcState::serialize(Archive& ar, unsigned int /*version*/)
{
    // Only loading is instantiated. The item names below equal the member names that the saving
    // branch writes through BOOST_SERIALIZATION_NVP, so a file saved from CInnerCalc reads here.
    static_assert(Archive::is_loading::value, "a saved state is written from the engine itself");
    ar & make_nvp("m_prevEntryType", prevEntryType);
    ar & make_nvp("m_calcState", calcState);
    ar & make_nvp("m_masterStack", masterStack);
    ar & make_nvp("m_stepBackStack", stepBackStack);
    if (std::string why = CheckEngineState(prevEntryType, calcState, masterStack, stepBackStack); !why.empty())
        throw EngineStateError("the saved calculation cannot be used: " + why);
}

bool CInnerCalc::TakeSavedState(SavedInnerCalcState&& state)
{
    if (IsBusy())
        return false;
    m_prevEntryType = state.prevEntryType;
    m_calcState = state.calcState;
    // Swapping moves the engine's previous stacks into state, which drops them when the caller's
    // staging object goes away.
    m_masterStack.swap(state.masterStack);
    m_stepBackStack.swap(state.stepBackStack);
    return true;
}

template <class Archive>
void CCalcRecord::serialize(Archive& ar, unsigned int /*version*/)
{
    if constexpr (Archive::is_saving::value) {
        // The lock keeps the lines and the depth consistent with each other while both are
        // written.
        std::lock_guard lock(m_lock);
        ar & BOOST_SERIALIZATION_NVP(m_calcRecordEntries);
        ar & BOOST_SERIALIZATION_NVP(m_parenDepth);
    } else {
        std::deque<std::shared_ptr<CalcRecordEntry>> entries;
        int parenDepth = 0;
        ar & make_nvp("m_calcRecordEntries", entries);
        ar & make_nvp("m_parenDepth", parenDepth);
        // Depths from 0 to 25 are accepted; the saved depth and each line's depth must lie in this
        // range.
        auto depthOk = [](int depth) { return depth >= 0 && depth <= kMaxSavedParenDepth; };
        if (!depthOk(parenDepth))
            throw EngineStateError("the saved record has an impossible depth");
        // The depth the lines give, as Push and RemoveLast keep it: never
        // below 0 (a close parenthesis without its open one) nor above the
        // engine's levels, or the next save would write a depth that no load
        // takes.
        int runningDepth = 0;
        // For the lines open, open, close, runningDepth goes 1, 2, 1 and ends at 1. If a close
        // comes first, the depth reaches -1 and the load throws.
        for (const auto& entry : entries) {
            // The operator range is OpAdd to OpNone inclusive, so the operator of a line that is
            // not an operation still passes.
            if (!entry || !IsEntryType(entry->m_calcRecordEntryType) || entry->m_opType < OpAdd ||
                entry->m_opType > OpNone || !depthOk(entry->m_parenDepth))
                throw EngineStateError("the saved record has an impossible line");
            if (entry->m_calcRecordEntryType == EntryOpenParen)
                ++runningDepth;
            else if (entry->m_calcRecordEntryType == EntryCloseParen)
                --runningDepth;
            if (!depthOk(runningDepth))
                throw EngineStateError("the saved record's parentheses do not match");
        }
        // Every check has run before the lock is taken; the lock covers only the swap and the
        // depth.
        std::lock_guard lock(m_lock);
        m_calcRecordEntries.swap(entries);
        // The lines decide the depth; the saved one is only range-checked, as
        // a file need not agree with its lines there.
        m_parenDepth = runningDepth;
    }
}

void SaveCalcRecord(boost::archive::xml_oarchive& archive, const CCalcRecord& record)
{
    // The item names "CCalcRecord" and "CInnerCalc" must match between each Save function and its
    // Load counterpart.
    archive << make_nvp("CCalcRecord", record);
}

void LoadCalcRecord(boost::archive::xml_iarchive& archive, CCalcRecord& record)
{
    archive >> make_nvp("CCalcRecord", record);
}

void SaveInnerCalc(boost::archive::xml_oarchive& archive, const CInnerCalc& calc)
{
    archive << make_nvp("CInnerCalc", calc);
}

void LoadInnerCalc(boost::archive::xml_iarchive& archive, CInnerCalc& calc)
{
    archive >> make_nvp("CInnerCalc", calc);
}

// This overload reads the same "CInnerCalc" item into a detached state, so a whole file can be
// read and checked before CInnerCalc::TakeSavedState is called.
void LoadInnerCalc(boost::archive::xml_iarchive& archive, SavedInnerCalcState& state)
{
    archive >> make_nvp("CInnerCalc", state);
}

// The serialize functions for the XML archives, so that every user of them
// links this translation unit.
#define QUILLIX_INSTANTIATE(Class)                                                                 \
    template void Class::serialize(boost::archive::xml_oarchive&, unsigned int);                  \
    template void Class::serialize(boost::archive::xml_iarchive&, unsigned int);

// These explicit instantiations provide the member templates declared in the headers for both XML
// archives; an archive of any other type finds no definition.
QUILLIX_INSTANTIATE(CInnerCalc)
QUILLIX_INSTANTIATE(CCalcRecord)
QUILLIX_INSTANTIATE(CalcRecordEntry)
QUILLIX_INSTANTIATE(EvalData)
QUILLIX_INSTANTIATE(EvalStackHolder)
QUILLIX_INSTANTIATE(ModifyInnerCalc)
QUILLIX_INSTANTIATE(ResetModify)
QUILLIX_INSTANTIATE(RemoveLastEvalEntryModify)
QUILLIX_INSTANTIATE(RemoveLastOpEntryModify)
QUILLIX_INSTANTIATE(RemoveLastEvalStackHolderModify)
QUILLIX_INSTANTIATE(ReplaceLastEvalStackHolderModify)
QUILLIX_INSTANTIATE(RestorePreOpStackModify)
QUILLIX_INSTANTIATE(RestoreEvalStackHolderModify)
#undef QUILLIX_INSTANTIATE
template void SavedInnerCalcState::serialize(boost::archive::xml_iarchive&, unsigned int);
