#pragma once
// The programs of the build run as child processes of a test: started with
// the test's environment, their stderr kept in a file of the test's runtime
// folder, waited for with a time-out.

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

// A program of the build (QUILLIX_BIN_DIR, set by ctest).
inline std::string Bin(const char* name)
{
    const char* dir = std::getenv("QUILLIX_BIN_DIR");
    return std::string(dir ? dir : ".") + "/" + name;
}

struct Child {
    pid_t pid = -1;
    std::string stderrPath;
};

// Starts args[0] (a path, or a name looked up in PATH).
inline Child Start(const std::vector<std::string>& args)
{
    static int counter = 0;
    Child child;
    child.stderrPath = std::string(std::getenv("XDG_RUNTIME_DIR")) + "/stderr-" + std::to_string(++counter);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, child.stderrPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    if (posix_spawnp(&child.pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        child.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return child;
}

// The exit code (128 + the signal for a killed child), or nothing when the
// child still runs after the wait.
inline std::optional<int> WaitExit(pid_t pid, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        int status = 0;
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        if (r < 0 || std::chrono::steady_clock::now() > deadline)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

inline std::string ReadText(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
