#pragma once

#include <deque>
#include <functional>

namespace gm {

// Keeps exchanges with the mouse from nesting. Transfers run on the user-interface thread and
// let the window process events between frames (the busy popup, the search's pauses); a status
// report, a timer or a refresh handled there must not start an exchange of its own, because the
// mouse drops a transfer that a new command interrupts. Such work waits here and runs once the
// thread is back at its event loop's top level, in the order it arrived.
//
// Used from the user-interface thread only.
class LinkWorkQueue {
public:
    using Work = std::function<void()>;
    // Asked to arrange a later call of runWaiting() from the event loop's top level.
    using WakeUp = std::function<void()>;

    // Marks the time the thread processes events in the middle of a transfer.
    class PumpScope {
    public:
        explicit PumpScope(LinkWorkQueue& queue);
        ~PumpScope();
        PumpScope(const PumpScope&) = delete;
        PumpScope& operator=(const PumpScope&) = delete;

    private:
        LinkWorkQueue& m_queue;
    };

    void setWakeUp(WakeUp wakeUp) { m_wakeUp = std::move(wakeUp); }

    // Whether events are being processed from inside a transfer (or a modal wait within one).
    [[nodiscard]] bool pumping() const { return m_pumpDepth > 0; }

    // Runs the work now when no transfer is in progress, else queues it.
    void runOrDefer(Work work);

    // Runs the waiting work in order, including work it queues itself. Does nothing while
    // pumping: a transfer is still in progress further up the stack.
    void runWaiting();

    [[nodiscard]] std::size_t waiting() const { return m_waiting.size(); }

private:
    void requestWakeUp();

    int m_pumpDepth = 0;
    bool m_running = false;
    std::deque<Work> m_waiting;
    WakeUp m_wakeUp;
};

} // namespace gm
