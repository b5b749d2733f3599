/*
 * Handles the mouse's key status reports on the user-interface thread. Each report goes through
 * the link's work queue to handleReport. A key press sets its pending flag. A release starts a
 * chain in which refreshPending finds the next pending key and schedules refreshKey 200 ms later,
 * again through the work queue. refreshKey reads the value and calls refreshPending for the keys
 * after it. When none are left, the post-event reads run and endSequence replays the reports held
 * meanwhile.
 */
#include "device/StatusEventHandler.h"

#include "config/UserSectionFields.h"
#include "device/DeviceLink.h"

namespace gm {

namespace {

// The keys in the order their refreshes run after a release.
constexpr std::array<StatusEvent, 4> kKeysInRefreshOrder = {
    StatusEvent::CpiKey, StatusEvent::CpiUpKey, StatusEvent::CpiDownKey, StatusEvent::ProfileKey};

// Setting offsets of the two one-byte reads sent after each report.
constexpr std::uint8_t kPostEventReadOffsets[] = {22, 24};

// Gives a code's position in refresh order, for example ProfileKey (8) gives 3. Released (0) and
// unknown codes give nullopt.
std::optional<std::size_t> keyIndex(std::uint8_t eventCode) {
    for (std::size_t i = 0; i < kKeysInRefreshOrder.size(); ++i)
        if (static_cast<std::uint8_t>(kKeysInRefreshOrder[i]) == eventCode)
            return i;
    return std::nullopt;
}

} // namespace

StatusEventHandler::StatusEventHandler(DeviceLink& link, StatusView& view, Scheduler& scheduler)
    : m_link(link), m_view(view), m_scheduler(scheduler) {}

bool StatusEventHandler::pending(StatusEvent key) const {
    const auto index = keyIndex(static_cast<std::uint8_t>(key));
    return index && m_pending[*index];
}

void StatusEventHandler::onStatusEvent(std::uint8_t eventCode) {
    m_link.workQueue().runOrDefer([this, eventCode] { handleReport(eventCode); });
}

void StatusEventHandler::handleReport(std::uint8_t eventCode) {
    if (m_refreshing) {
        m_heldReports.push_back(eventCode);
        return;
    }
    if (eventCode == static_cast<std::uint8_t>(StatusEvent::Released)) {
        // The refreshes follow one another 200 ms apart; the post-event reads come last.
        m_refreshing = true;
        refreshPending(0);
        return;
    }
    // Unknown codes mark no key but still get the post-event reads.
    if (const auto index = keyIndex(eventCode)) {
        m_pending[*index] = true;
        m_view.setDetectionCheck(kKeysInRefreshOrder[*index], true);
    }
    PostEventReads();
}

// Example: flags {false, true, false, true} from 0 schedule index 1. Its refreshKey then calls
// refreshPending(2), which schedules index 3.
void StatusEventHandler::refreshPending(std::size_t from) {
    std::size_t next = from;
    while (next < m_pending.size() && !m_pending[next])
        ++next;
    if (next == m_pending.size()) {
        PostEventReads();
        endSequence();
        return;
    }
    // The delay runs first, then the work queue, so a refresh that falls due during a transfer
    // waits for it.
    m_scheduler.after(kRefreshDelayMs, [this, next] {
        m_link.workQueue().runOrDefer([this, next] { refreshKey(next); });
    });
}

void StatusEventHandler::refreshKey(std::size_t index) {
    // A flag cleared meanwhile (the mouse was forgotten) has nothing left to refresh.
    if (m_pending[index]) {
        const StatusEvent key = kKeysInRefreshOrder[index];
        std::array<std::uint8_t, 1> value{};
        if (key == StatusEvent::ProfileKey) {
            m_link.ReadMemory(static_cast<std::uint16_t>(imageOffset(user::kProfileByte)), value);
            m_view.RefreshCurrentProfileStatus(value[0] & user::kProfile.mask());
        } else {
            m_link.ReadMemory(static_cast<std::uint16_t>(imageOffset(user::kCurrentCPI)), value);
            m_view.RefreshCurrentDPIStatus(value[0]);
        }
        m_pending[index] = false;
        m_view.setDetectionCheck(key, false);
    }
    // The chain goes on even when this flag was already cleared, so the sequence still ends.
    refreshPending(index + 1);
}

void StatusEventHandler::endSequence() {
    m_refreshing = false;
    // Reports held during the sequence, in order, until one starts the next sequence.
    while (!m_heldReports.empty() && !m_refreshing) {
        const std::uint8_t eventCode = m_heldReports.front();
        m_heldReports.pop_front();
        handleReport(eventCode);
    }
}

void StatusEventHandler::PostEventReads() {
    for (const std::uint8_t offset : kPostEventReadOffsets) {
        // When the command fails, no data frame is read for it.
        if (m_link.SendCommand(Command::ReadSettingBlock, 0, offset, 0, 1))
            m_link.ReceiveData();
    }
}

} // namespace gm
