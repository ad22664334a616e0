// kelvo started together with the window manager, as a session starts both
// (`kelvo & openbox`, an autostart entry): every top-level window it shows
// at start ends up mapped and managed, wherever its map request falls in the
// manager's start, and keeps the size, place and maximised state it has when
// the manager ran first. The X server comes without a window manager
// (XVFB_NO_WM); each round starts kelvo (fresh settings holding the layout
// under test) and openbox, reads kelvo's windows through Xlib and ends both.
//
// A starting manager loses the map requests that reach it during a few tens
// of milliseconds of its start, so the rounds start openbox from 70 to 15 ms
// before kelvo maps its first window (timed once with no manager running):
// at the same instant as kelvo, or a little later where kelvo takes longer.

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "XDesktop.h"
#include "tests/harness/XDisplay.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using ms = std::chrono::milliseconds;

struct Layout {
    const char* name;                 // a layout of the state_screenshot tool; empty: a first start
    std::vector<std::string> titles;  // the top-level windows kelvo shows at start
    bool maximised = false;           // the main window
};

void PrintTo(const Layout& layout, std::ostream* out) { *out << (*layout.name ? layout.name : "first start"); }

constexpr const char* kMainTitle = "Vornel Quillix";
constexpr int kRounds = 8;
constexpr ms kEarliest = 70ms;  // openbox's start before kelvo's first map, in the first round
constexpr ms kLatest = 15ms;    // and in the last
constexpr auto kTimeout = 10s;

std::string Describe(const std::vector<CXDesktop::ClientWindow>& windows)
{
    std::ostringstream out;
    for (const auto& w : windows)
        out << "\n  '" << w.title << "' " << (w.viewable ? "viewable" : "not viewable") << ", WM_STATE " << w.wmState
            << (w.reparented ? ", in a frame" : ", no frame") << (w.maximised ? ", maximised" : "") << " at "
            << w.rect.x << "," << w.rect.y << " " << w.rect.width << "x" << w.rect.height;
    return out.str();
}

class SessionStartTest : public ::testing::TestWithParam<Layout> {
protected:
    void SetUp() override
    {
        QUILLIX_NEEDS_X_DISPLAY();
        ASSERT_TRUE(m_desktop.IsOpen());
        ASSERT_FALSE(m_desktop.HasWindowManager()) << "the display must come without a window manager";
        m_base = std::string(std::getenv("XDG_RUNTIME_DIR")) + "/session-XXXXXX";
        ASSERT_NE(::mkdtemp(m_base.data()), nullptr);
        m_sharedConfig = std::getenv("XDG_CONFIG_HOME");
        const Child reg = Start({Bin("Ergasto"), "-RegServer"});
        ASSERT_EQ(WaitExit(reg.pid, 20s), 0) << ReadText(reg.stderrPath);
        if (*GetParam().name) {
            // The layout, arranged and stored by the real frame (offscreen).
            m_layout = m_base + "/layout.ini";
            ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
            const Child tool = Start({QUILLIX_STATE_TOOL, m_layout, m_base + "/layout.png", GetParam().name});
            ::setenv("QT_QPA_PLATFORM", "xcb", 1);
            ASSERT_EQ(WaitExit(tool.pid, 60s), 0) << ReadText(tool.stderrPath);
        }
    }
    void TearDown() override
    {
        Stop(m_kelvo, 0);
        Stop(m_manager, 0);
        ::setenv("XDG_CONFIG_HOME", m_sharedConfig.c_str(), 1);
    }

    // Starts kelvo over fresh settings that hold the layout; `start` is when.
    void StartKelvo(const std::string& name, Clock::time_point& start)
    {
        const std::string config = m_base + "/" + name;
        fs::create_directories(config + "/Vornel");
        if (!m_layout.empty())
            fs::copy_file(m_layout, config + "/Vornel/Calculator.ini");
        ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        start = Clock::now();
        m_kelvo = Start({Bin("kelvo")});
    }
    void StartManager(const std::string& ready)
    {
        m_manager = Start({"openbox", "--sm-disable", "--startup", "touch " + ready});
    }

    // Reads kelvo's windows until `done` holds of them or the time-out.
    std::vector<CXDesktop::ClientWindow> WatchUntil(
        Clock::time_point start, const std::function<bool(const std::vector<CXDesktop::ClientWindow>&)>& done)
    {
        for (;;) {
            auto windows = m_desktop.ClientWindows(m_kelvo.pid);
            if (done(windows) || Clock::now() > start + kTimeout)
                return windows;
            std::this_thread::sleep_for(1ms);
        }
    }

    // The windows once they have stood still for a while (the program may
    // move a window just after the manager has taken it), at most 3 s later.
    std::vector<CXDesktop::ClientWindow> Settled(std::vector<CXDesktop::ClientWindow> windows)
    {
        const auto same = [](const auto& a, const auto& b) {
            return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const auto& x, const auto& y) {
                       return x.id == y.id && x.rect.x == y.rect.x && x.rect.y == y.rect.y &&
                              x.rect.width == y.rect.width && x.rect.height == y.rect.height;
                   });
        };
        const auto deadline = Clock::now() + 3s;
        for (auto still = Clock::now(); Clock::now() < still + 300ms && Clock::now() < deadline;) {
            std::this_thread::sleep_for(20ms);
            auto now = m_desktop.ClientWindows(m_kelvo.pid);
            if (!same(now, windows))
                still = Clock::now();
            windows = std::move(now);
        }
        return windows;
    }

    // How long after its start kelvo first maps a window, with no manager running.
    std::optional<ms> FirstMap()
    {
        Clock::time_point start;
        StartKelvo("alone", start);
        const auto windows = WatchUntil(start, [](const auto& windows) {
            return std::any_of(windows.begin(), windows.end(), [](const auto& w) { return w.viewable; });
        });
        const auto after = std::chrono::duration_cast<ms>(Clock::now() - start);
        Stop(m_kelvo, 1);
        if (std::none_of(windows.begin(), windows.end(), [](const auto& w) { return w.viewable; }))
            return std::nullopt;
        return after;
    }

    // One start of kelvo and openbox: openbox `managerDelay` after kelvo, or
    // (none) first, kelvo once openbox manages the screen. Waits until each of
    // kelvo's windows is managed, then ends both; kelvo's windows as they were.
    std::vector<CXDesktop::ClientWindow> Round(int round, std::optional<ms> managerDelay)
    {
        const std::string name = "round-" + std::to_string(round);
        const std::string ready = m_base + "/" + name + "-manager-ready";
        if (!managerDelay) {
            StartManager(ready);
            const auto deadline = Clock::now() + kTimeout;
            while (!fs::exists(ready) && Clock::now() < deadline)
                std::this_thread::sleep_for(5ms);
            EXPECT_TRUE(fs::exists(ready)) << "openbox did not start: " << ReadText(m_manager.stderrPath);
        }
        Clock::time_point start;
        StartKelvo(name, start);
        if (managerDelay) {
            std::this_thread::sleep_until(start + *managerDelay);
            StartManager(ready);
        }
        auto windows = WatchUntil(start, [this](const auto& windows) { return Managed(windows) == Expected(); });
        if (Managed(windows) == Expected())
            windows = Settled(windows);
        EXPECT_EQ(Managed(windows), Expected())
            << "round " << round << (managerDelay ? ", openbox " + std::to_string(managerDelay->count()) + " ms after kelvo" : "")
            << ": kelvo's windows after " << std::chrono::duration_cast<ms>(Clock::now() - start).count() << " ms:"
            << Describe(windows) << "\nkelvo: " << ReadText(m_kelvo.stderrPath);
        Stop(m_kelvo, 1);
        Stop(m_manager, 0);
        return windows;
    }

    int Expected() const { return static_cast<int>(GetParam().titles.size()); }

    // How many of the layout's windows are viewable, in a frame of the
    // manager's and in the normal state (the main window maximised when the
    // layout has it so).
    int Managed(const std::vector<CXDesktop::ClientWindow>& windows) const
    {
        int managed = 0;
        for (const std::string& title : GetParam().titles) {
            const bool main = title == kMainTitle;
            managed += std::any_of(windows.begin(), windows.end(), [&](const CXDesktop::ClientWindow& w) {
                return w.title == title && w.viewable && w.wmState == 1 && w.reparented &&
                       (!main || w.maximised == GetParam().maximised);
            });
        }
        return managed;
    }

    // Ends a child that runs (kelvo by a termination request, as a session's
    // end does; its normal exit code is 1).
    void Stop(Child& child, int expectedCode)
    {
        if (child.pid <= 0)
            return;
        ::kill(child.pid, SIGTERM);
        auto code = WaitExit(child.pid, 30s);
        if (!code) {
            ::kill(child.pid, SIGKILL);
            code = WaitExit(child.pid, 10s);
        }
        if (expectedCode) {
            EXPECT_EQ(code, expectedCode) << ReadText(child.stderrPath);
        }
        child.pid = -1;
    }

    CXDesktop m_desktop;
    Child m_kelvo;
    Child m_manager;
    std::string m_base;
    std::string m_sharedConfig;
    std::string m_layout;
};

TEST_P(SessionStartTest, EveryWindowIsManagedWhenTheWindowManagerStartsWithKelvo)
{
    const std::optional<ms> firstMap = FirstMap();
    ASSERT_TRUE(firstMap) << "kelvo showed no window with no window manager running";
    const auto reference = Round(0, std::nullopt);
    ASSERT_EQ(Managed(reference), Expected()) << "with the window manager started first";

    int managed = 0;
    const ms earliest = std::max(0ms, *firstMap - kEarliest);
    const ms latest = std::max(0ms, *firstMap - kLatest);
    for (int round = 1; round <= kRounds; ++round) {
        const ms delay = earliest + (latest - earliest) * (round - 1) / (kRounds - 1);
        const auto windows = Round(round, delay);
        managed += Managed(windows);
        // Each window as large as when the manager ran first, and a restored
        // one where it stood then (with no place of its own a window mapped
        // before the manager runs stays where X put it).
        for (const auto& expected : reference) {
            const auto same = std::find_if(windows.begin(), windows.end(),
                                           [&](const auto& w) { return w.title == expected.title && w.viewable; });
            if (same == windows.end())
                continue;
            const bool placed = !*GetParam().name || (same->rect.x == expected.rect.x && same->rect.y == expected.rect.y);
            EXPECT_TRUE(placed && same->rect.width == expected.rect.width && same->rect.height == expected.rect.height)
                << "round " << round << ", openbox " << delay.count() << " ms after kelvo: '" << expected.title
                << "' at" << Describe({*same}) << "\nwith the manager first:" << Describe({expected});
        }
    }
    std::printf("%d rounds, openbox %lld to %lld ms after kelvo (its first map: %lld ms): %d of %d windows managed\n",
                kRounds, static_cast<long long>(earliest.count()), static_cast<long long>(latest.count()),
                static_cast<long long>(firstMap->count()), managed, kRounds * Expected());
}

INSTANTIATE_TEST_SUITE_P(Layouts, SessionStartTest,
                         ::testing::Values(Layout{"", {kMainTitle}}, Layout{"floating", {kMainTitle, "History"}},
                                           Layout{"maximised", {kMainTitle}, true}),
                         [](const auto& info) {
                             return std::string(*info.param.name ? info.param.name : "first_start");
                         });

}  // namespace
