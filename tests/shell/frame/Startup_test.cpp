// kelvo as a program: one instance per user, the hand-over, a crashed first
// instance, the lost hand-over, the close by signal and the settings files.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "platform/NamedFileLock.h"
#include "shell/frame/SingleInstance.h"

namespace {

using namespace std::chrono_literals;

// True whenever stat succeeds, whatever the entry is, so it also reports the socket file that a
// first instance creates when it starts listening.
bool Exists(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

// Each test points XDG_CONFIG_HOME at a fresh folder, so the settings files and the registration
// of one test never meet another's. Tests push each kelvo they start onto m_running, and pop it
// once they have reaped it themselves.
class StartupTest : public ::testing::Test {
protected:
    // Each test's programs get a settings folder of their own (the settings
    // files and the classes hive), as if each test ran in a process of its own.
    void SetUp() override
    {
        // Kept so that TearDown can put the shared value back; the per-test folder is made inside
        // it.
        m_sharedConfig = std::getenv("XDG_CONFIG_HOME");
        // mkdtemp rewrites the trailing XXXXXX in place through folder.data(), so afterwards the
        // string names the folder it created.
        std::string folder = m_sharedConfig + "/test-XXXXXX";
        ASSERT_NE(::mkdtemp(folder.data()), nullptr);
        ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
        // The registration runs after setenv, so it goes into this test's folder; it must end with
        // 0 within 20 s before any kelvo is started.
        const Child reg = Start({Bin("Ergasto"), "-RegServer"});
        ASSERT_EQ(WaitExit(reg.pid, 20s), 0);
    }

    // Starts a first instance and waits until it listens.
    Child StartFirst(std::vector<std::string> extra = {})
    {
        ::unlink(SingleInstanceSocketPath().c_str());
        // The stale socket was removed just above, so the poll below can only see a socket made by
        // this start.
        std::vector<std::string> args{Bin("kelvo")};
        args.insert(args.end(), extra.begin(), extra.end());
        Child first = Start(args);
        // Polls every 20 ms for up to 20 s; on a timeout the expectation fails and shows the
        // child's stderr.
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (!Exists(SingleInstanceSocketPath()) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(20ms);
        EXPECT_TRUE(Exists(SingleInstanceSocketPath())) << ReadText(first.stderrPath);
        // A short grace period after the socket appears, before the caller signals the process or
        // starts a second one.
        std::this_thread::sleep_for(200ms);
        return first;
    }

    // Kills only what a test left in m_running; tests that reaped their child have cleared it, so
    // no exited pid is signalled twice.
    void TearDown() override
    {
        for (pid_t pid : m_running) {
            ::kill(pid, SIGKILL);
            WaitExit(pid, 5s);
        }
        ::setenv("XDG_CONFIG_HOME", m_sharedConfig.c_str(), 1);
    }

    // Reads the variable at call time, so the path lies in the per-test folder that SetUp set.
    std::string SettingsFile(const char* name) const
    {
        return std::string(std::getenv("XDG_CONFIG_HOME")) + "/Vornel/Kelvo/" + name;
    }

    // Pids of kelvo processes still to be killed and reaped by TearDown.
    std::vector<pid_t> m_running;
    std::string m_sharedConfig;
};

// Three second starts are tried: no argument, an existing file given in quotes, and a path that
// does not exist. Each must exit 0 with nothing on stderr, so none of them reports anything
// itself.
TEST_F(StartupTest, ASecondStartHandsOverAndExitsZeroAndACloseBySignalSavesAndExitsOne)
{
    Child first = StartFirst();
    m_running.push_back(first.pid);

    const std::string file = std::string(std::getenv("XDG_RUNTIME_DIR")) + "/given.qxv7";
    // The content is not a calculation, yet the second start must still hand it over silently.
    std::ofstream(file) << "not a calculation";
    for (const std::vector<std::string>& args : {std::vector<std::string>{Bin("kelvo")},
                                                  {Bin("kelvo"), "\"" + file + "\""},
                                                  {Bin("kelvo"), file + ".missing"}}) {
        const Child second = Start(args);
        EXPECT_EQ(WaitExit(second.pid, 20s), 0) << ReadText(second.stderrPath);
        EXPECT_EQ(ReadText(second.stderrPath), "");
    }
    // With a 0 ms wait, WaitExit has no value while the process is still running.
    EXPECT_FALSE(WaitExit(first.pid, 0ms).has_value()) << "the first instance still runs";

    ::kill(first.pid, SIGTERM);
    // A close by SIGTERM must end within 30 s with exit code 1.
    const auto code = WaitExit(first.pid, 30s);
    // The process is reaped, so TearDown has nothing left to kill.
    m_running.clear();
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(*code, 1) << ReadText(first.stderrPath);

    const std::string windowFile = SettingsFile("Kelvo_Win_Settings.xml");
    const std::string configFile = SettingsFile("Kelvo_Config_Settings.xml");
    struct stat window {};
    struct stat config {};
    ASSERT_EQ(::stat(windowFile.c_str(), &window), 0);
    ASSERT_EQ(::stat(configFile.c_str(), &config), 0);
    // Turns a modification time into nanoseconds; for example 5 s and 7 ns give 5000000007. LE
    // lets both files carry the same stamp.
    const auto ns = [](const struct stat& s) { return s.st_mtim.tv_sec * 1000000000LL + s.st_mtim.tv_nsec; };
    EXPECT_LE(ns(window), ns(config)) << "window settings are written first";
    EXPECT_NE(ReadText(configFile).find("ConfigSettings"), std::string::npos);
}

// StartFirst removes the socket path, so this checks that the lock left behind by the killed
// instance does not make the next start act as a second instance.
TEST_F(StartupTest, AfterACrashTheNextStartIsAFirstInstance)
{
    Child crashed = StartFirst();
    ::kill(crashed.pid, SIGKILL);
    WaitExit(crashed.pid, 10s);

    Child next = StartFirst();
    m_running.push_back(next.pid);
    // If the next start had taken itself for a second instance it would have exited; it must still
    // be running after 500 ms.
    EXPECT_FALSE(WaitExit(next.pid, 500ms).has_value()) << ReadText(next.stderrPath);
    ::kill(next.pid, SIGINT);
    // SIGINT closes the program the same way SIGTERM does, with exit code 1.
    EXPECT_EQ(WaitExit(next.pid, 30s), 1);
    m_running.clear();
}

TEST_F(StartupTest, AHandOverThatNobodyTakesEndsWithOneLineAndAnError)
{
    // Another process holds the lock but listens nowhere.
    ::unlink(SingleInstanceSocketPath().c_str());
    // The lock is held by this test process with no socket behind it, so a second start finds the
    // lock taken and nobody to hand over to.
    CNamedFileLock holder(SingleInstanceLockPath());
    // A 0 ms wait: the lock is expected to be free in this fresh folder.
    ASSERT_EQ(holder.Acquire(0ms), CNamedFileLock::Result::Acquired);
    const Child second = Start({Bin("kelvo")});
    const auto code = WaitExit(second.pid, 30s);
    ASSERT_TRUE(code.has_value());
    EXPECT_NE(*code, 0);
    const std::string err = ReadText(second.stderrPath);
    // Exactly one newline: the failure is reported as a single line.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

TEST_F(StartupTest, ACloseBySignalReportsSaveErrorsOnStderrInsteadOfWaitingForABox)
{
    // A file where the settings folder belongs: neither settings file can be saved.
    const std::string blocker = std::string(std::getenv("XDG_CONFIG_HOME")) + "/Vornel/Kelvo";
    ::mkdir((std::string(std::getenv("XDG_CONFIG_HOME")) + "/Vornel").c_str(), 0700);
    // A regular file at the path of the settings folder makes every attempt to create the folder
    // or write into it fail.
    std::ofstream(blocker) << "not a folder";
    struct stat info {};
    ASSERT_TRUE(::stat(blocker.c_str(), &info) == 0 && S_ISREG(info.st_mode));
    Child first = StartFirst();
    m_running.push_back(first.pid);
    ::kill(first.pid, SIGTERM);
    const auto code = WaitExit(first.pid, 30s);
    ::unlink(blocker.c_str());
    ASSERT_TRUE(code.has_value()) << "the program waits for a box nobody dismisses";
    m_running.clear();
    EXPECT_EQ(*code, 1);
    const std::string err = ReadText(first.stderrPath);
    std::size_t reports = 0;
    // Each search starts one past the last hit, so every "kelvo: " prefix is counted once; two
    // reports means one for each settings file.
    for (std::size_t at = err.find("kelvo: "); at != std::string::npos; at = err.find("kelvo: ", at + 1))
        ++reports;
    EXPECT_EQ(reports, 2u) << err;
}

// What path names itself (a link is not followed).
mode_t TypeAt(const std::string& path)
{
    // lstat reports the link itself, and masking with S_IFMT keeps only the type bits, so the
    // result compares directly with S_IFIFO, S_IFDIR or S_IFLNK.
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & S_IFMT;
}

// Each case puts something other than a plain file where the layout file belongs, then starts and
// closes kelvo. A pipe or a folder is neither read nor replaced. A link stays a link: its target's
// old content is kept in layout.bad, and the new layout is written through the link into the
// target.
TEST_F(StartupTest, WhatStandsInTheLayoutFilesPlaceNeitherHangsNorIsLost)
{
    const std::string vendor = std::string(std::getenv("XDG_CONFIG_HOME")) + "/Vornel";
    const std::string layout = vendor + "/Calculator.ini";
    const std::string notes = vendor + "/notes.txt";
    ::mkdir(vendor.c_str(), 0700);
    struct Case {
        const char* name;
        std::function<void()> make;
        bool stored;  // else neither read nor replaced
        std::function<void()> check;
    } cases[] = {
        {"a named pipe", [&] { ASSERT_EQ(::mkfifo(layout.c_str(), 0600), 0); }, false,
         [&] {
             EXPECT_EQ(TypeAt(layout), S_IFIFO);
             ::unlink(layout.c_str());
         }},
        {"a folder", [&] { ASSERT_EQ(::mkdir(layout.c_str(), 0700), 0); }, false,
         [&] {
             EXPECT_EQ(TypeAt(layout), S_IFDIR);
             ::rmdir(layout.c_str());
         }},
        {"a link to a file of the user's",
         [&] {
             std::ofstream(notes) << "my notes";
             ASSERT_EQ(::symlink(notes.c_str(), layout.c_str()), 0);
         },
         true,
         [&] {
             EXPECT_EQ(TypeAt(layout), S_IFLNK);
             EXPECT_EQ(ReadText(layout + ".bad"), "my notes");
             EXPECT_EQ(ReadText(notes).rfind("[WinSettings]", 0), 0u) << ReadText(notes);
             ::unlink(layout.c_str());
             ::unlink(notes.c_str());
             ::unlink((layout + ".bad").c_str());
         }},
    };
    // The cases share one folder, so each check removes what its case made before the next case
    // runs.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::unlink(layout.c_str());  // what an earlier start stored
        c.make();
        Child first = StartFirst();
        m_running.push_back(first.pid);
        ::kill(first.pid, SIGTERM);
        const auto code = WaitExit(first.pid, 30s);
        m_running.clear();
        // m_running is already cleared, so a process that does not end is killed here; otherwise
        // it would outlive the test.
        if (!code)
            ::kill(first.pid, SIGKILL);
        ASSERT_TRUE(code.has_value()) << "kelvo does not end";
        EXPECT_EQ(*code, 1);
        const std::string err = ReadText(first.stderrPath);
        // Said at the start, and the store that could not be made at the end.
        EXPECT_NE(err.find("kelvo: the window layout file \"" + layout + "\""), std::string::npos) << err;
        // The two sides compare equal only when the save error appears exactly for the cases that
        // store nothing; a stored case must produce no save error.
        EXPECT_EQ(err.find("kelvo: Could not save the window layout") == std::string::npos, c.stored) << err;
        c.check();
    }
}

}  // namespace
