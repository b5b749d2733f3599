#pragma once

#include "device/Frames.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>

namespace gm {

class DeviceLink;

// What the button-event handling changes on the window.
class StatusView {
public:
    virtual ~StatusView() = default;
    // The detection check box of a key (engineer page): checked while the key is held.
    virtual void setDetectionCheck(StatusEvent key, bool checked) = 0;
    // The CPI level read from the mouse (0..7 selects a level; anything else selects none).
    virtual void RefreshCurrentDPIStatus(std::uint8_t level) = 0;
    // The profile read from the mouse (low four bits of the profile byte; 0..2 switch pages,
    // without writing anything to the mouse).
    virtual void RefreshCurrentProfileStatus(std::uint8_t profile) = 0;
};

// Runs a function after a delay on the same (user-interface) thread: a timer in the window,
// virtual time in the tests.
class Scheduler {
public:
    virtual ~Scheduler() = default;
    virtual void after(int milliseconds, std::function<void()> task) = 0;
};

// The user-interface side of the mouse's own CPI and profile keys. Each status report marks
// its key pending (and checks its box); the release refreshes every pending key, 200 ms apart,
// CPI keys before the profile key; every report is followed by the two post-event reads.
//
// A release starts a refresh sequence. Reports that arrive before the sequence has ended are
// held and handled after it, in order: a second release does not start a second sequence, and a
// key pressed meanwhile is refreshed at its own release, not while it is still held. Reports
// and refresh steps that arrive while a transfer is in progress wait for it (LinkWorkQueue).
class StatusEventHandler {
public:
    static constexpr int kRefreshDelayMs = 200;

    StatusEventHandler(DeviceLink& link, StatusView& view, Scheduler& scheduler);

    // One status report's event code (byte 3).
    void onStatusEvent(std::uint8_t eventCode);

    bool pending(StatusEvent key) const;
    bool refreshing() const { return m_refreshing; }

    // The two reads sent after every report (one-byte setting reads at offsets 22 and 24).
    void PostEventReads();

private:
    void handleReport(std::uint8_t eventCode);
    void refreshPending(std::size_t from);
    void refreshKey(std::size_t index);
    void endSequence();

    DeviceLink& m_link;
    StatusView& m_view;
    Scheduler& m_scheduler;
    // Pending flags in refresh order: CPI, CPI up, CPI down, profile.
    std::array<bool, 4> m_pending{};
    bool m_refreshing = false;
    std::deque<std::uint8_t> m_heldReports;
};

} // namespace gm
