#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace gm {

class DeviceLink;

// The thread that waits for the mouse's button-event reports (report 0x42) on the input handle
// and hands each event code to its owner. It only reads: everything the event leads to (check
// boxes, refresh reads, the post-event reads) runs on the user-interface thread, so transport
// exchanges and controls are touched from one thread only.
class StatusListener {
public:
    // Called on the listener thread with byte 3 of every status report.
    using EventSink = std::function<void(std::uint8_t eventCode)>;

    // How long one blocking read may wait before the loop looks at its stop flag again, and
    // how long it rests while no input handle is open (so it never spins).
    static constexpr int kReadTimeoutMs = 100;
    static constexpr int kNoDeviceRetryMs = 50;

    StatusListener(DeviceLink& link, EventSink sink);
    ~StatusListener();
    StatusListener(const StatusListener&) = delete;
    StatusListener& operator=(const StatusListener&) = delete;

    void start();
    // Ends the loop and joins the thread; returns within about one read timeout.
    void stop();
    bool running() const { return m_thread.joinable(); }

private:
    void run();

    DeviceLink& m_link;
    EventSink m_sink;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::mutex m_waitMutex;
    std::condition_variable m_wake;
};

} // namespace gm
