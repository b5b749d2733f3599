#pragma once

#include "device/LinkWorkQueue.h"
#include "device/Pacer.h"

#include <functional>

namespace gm {

// The busy indicator the device link is built with. The busy popup is created after the main
// window (and so after the link), so the link talks to this relay, which forwards to the popup
// once it exists and tells the window when the popup comes and goes. The popup processes
// events when it comes and goes; the relay marks that time as a pump in the link's work queue,
// so nothing handled there starts an exchange in the middle of the transfer.
class BusyRelay final : public BusyIndicator {
public:
    using Observer = std::function<void(bool shown)>;

    void setTarget(BusyIndicator* target) { m_target = target; }
    void setObserver(Observer observer) { m_observer = std::move(observer); }
    void setWorkQueue(LinkWorkQueue* queue) { m_queue = queue; }
    [[nodiscard]] bool shown() const { return m_shown; }

    void show() override {
        m_shown = true;
        if (m_observer)
            m_observer(true);
        if (m_target)
            pumping([this] { m_target->show(); });
    }
    void hide() override {
        m_shown = false;
        if (m_target)
            pumping([this] { m_target->hide(); });
        if (m_observer)
            m_observer(false);
    }

private:
    template <typename Step> void pumping(Step step) {
        if (!m_queue) {
            step();
            return;
        }
        LinkWorkQueue::PumpScope pump(*m_queue);
        step();
    }

    BusyIndicator* m_target = nullptr;
    LinkWorkQueue* m_queue = nullptr;
    Observer m_observer;
    bool m_shown = false;
};

} // namespace gm
