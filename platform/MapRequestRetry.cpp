#include "platform/MapRequestRetry.h"

namespace {

// The first wait lets a running manager answer a request before it is made
// again; the later ones outlast a manager's start.
constexpr std::chrono::milliseconds kDelays[CMapRequestRetry::kLooks] = {
    std::chrono::milliseconds(300),  std::chrono::milliseconds(600),  std::chrono::milliseconds(1200),
    std::chrono::milliseconds(2400), std::chrono::milliseconds(4800), std::chrono::milliseconds(9600)};

}  // namespace

std::optional<std::chrono::milliseconds> CMapRequestRetry::NextDelay() const
{
    if (m_look >= kLooks)
        return std::nullopt;
    return kDelays[m_look];
}

bool CMapRequestRetry::IsLost(const Window& window)
{
    return !window.overrideRedirect && window.unmapped && !window.hasWmState;
}

std::vector<std::uint32_t> CMapRequestRetry::Look(const std::vector<Window>& windows)
{
    std::vector<std::uint32_t> lost;
    if (m_look >= kLooks)
        return lost;
    for (const Window& window : windows)
        if (IsLost(window))
            lost.push_back(window.id);
    m_look = lost.empty() ? kLooks : m_look + 1;
    return lost;
}
