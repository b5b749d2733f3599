#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <stop_token>
#include <thread>

namespace gm {

class DeviceLink;

// The thread that waits for the mouse's button-event reports (report 0x42) on the input handle
// and hands each event code to its owner. It only reads: everything the event leads to (check
// boxes, refresh reads, the post-event reads) runs on the user-interface thread, so transport
// exchanges and controls are touched from one thread only. While there is nothing to read (no
// mouse open, or its last read failed because it was pulled out) it sleeps until the link opens
// or forgets the mouse.
class StatusListener {
public:
    // Called on the listener thread with byte 3 of every status report.
    using EventSink = std::function<void(std::uint8_t eventCode)>;

    // How long one blocking read may wait before the loop looks at its stop request again.
    static constexpr int kReadTimeoutMs = 100;

    StatusListener(DeviceLink& link, EventSink sink);
    ~StatusListener();
    StatusListener(const StatusListener&) = delete;
    StatusListener& operator=(const StatusListener&) = delete;

    void start();
    // Ends the loop and joins the thread; returns within about one read timeout.
    void stop();
    bool running() const { return m_thread.joinable(); }
    // Whether the loop sleeps until the input handle changes.
    bool waitingForMouse() const { return m_waitingForMouse; }

private:
    void run(std::stop_token stop);

    DeviceLink& m_link;
    EventSink m_sink;
    std::atomic<bool> m_waitingForMouse{false};
    std::jthread m_thread;
};

} // namespace gm
