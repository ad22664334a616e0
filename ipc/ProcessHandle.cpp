/*
 * Wraps a Linux pidfd for one process. Open obtains the descriptor through the pidfd_open system
 * call, and the handle owns and closes it. waitForExit blocks in poll until the descriptor turns
 * readable, which marks the exit, or until the timeout runs out.
 */
#include "ipc/ProcessHandle.h"

#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace ipc {

namespace {

int pidfdOpen(int pid)
{
    return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
}

}  // namespace

std::optional<CProcessHandle> CProcessHandle::Open(int pid)
{
    if (pid <= 0)
        return std::nullopt;
    const int fd = pidfdOpen(pid);
    if (fd < 0)
        return std::nullopt;
    return CProcessHandle(fd);
}

CProcessHandle::CProcessHandle(CProcessHandle&& other) noexcept : m_fd(other.m_fd)
{
    // The moved-from handle gets -1, so only the new owner closes the descriptor and its
    // waitForExit returns Failed.
    other.m_fd = -1;
}

CProcessHandle::~CProcessHandle()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

CProcessHandle::WaitResult CProcessHandle::waitForExit(std::chrono::milliseconds timeout) const
{
    if (m_fd < 0)
        return WaitResult::Failed;
    using Clock = std::chrono::steady_clock;
    // The deadline is fixed once, so a poll interrupted by a signal (EINTR) resumes with only the
    // time left instead of the full timeout.
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd p{m_fd, POLLIN, 0};
        // A past deadline is clamped to 0, which makes poll return at once rather than blocking
        // forever on a negative timeout.
        const int n = ::poll(&p, 1, static_cast<int>(std::max<long long>(0, left.count())));
        if (n > 0)
            return (p.revents & (POLLIN | POLLHUP)) ? WaitResult::Exited : WaitResult::Failed;
        if (n == 0)
            return WaitResult::TimedOut;
        if (errno != EINTR)
            return WaitResult::Failed;
    }
}

}  // namespace ipc
