#pragma once
// A handle on another process by its id, on a pidfd, so that a process that
// is not our child (the bus starts the worker) can be waited for without
// polling and without the races of reused ids. Process ids of 0 or below are
// refused: they name process groups or every process, never one worker.

#include <chrono>
#include <optional>

namespace ipc {

class CProcessHandle {
public:
    enum class WaitResult { Exited, TimedOut, Failed };

    // Opens the process; nothing when pid <= 0 or the process is already gone
    // (or cannot be opened).
    static std::optional<CProcessHandle> Open(int pid);

    CProcessHandle(CProcessHandle&& other) noexcept;
    CProcessHandle(const CProcessHandle&) = delete;
    CProcessHandle& operator=(const CProcessHandle&) = delete;
    ~CProcessHandle();

    WaitResult waitForExit(std::chrono::milliseconds timeout) const;

private:
    explicit CProcessHandle(int fd) : m_fd(fd) {}
    int m_fd = -1;
};

}  // namespace ipc
