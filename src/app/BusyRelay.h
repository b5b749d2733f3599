#pragma once

#include "device/Pacer.h"

#include <functional>

namespace gm {

// The busy indicator the device link is built with. The busy popup is created after the main
// window (and so after the link), so the link talks to this relay, which forwards to the popup
// once it exists and tells the window when the popup comes and goes.
class BusyRelay final : public BusyIndicator {
public:
    using Observer = std::function<void(bool shown)>;

    void setTarget(BusyIndicator* target) { m_target = target; }
    void setObserver(Observer observer) { m_observer = std::move(observer); }
    [[nodiscard]] bool shown() const { return m_shown; }

    void show() override {
        m_shown = true;
        if (m_observer)
            m_observer(true);
        if (m_target)
            m_target->show();
    }
    void hide() override {
        m_shown = false;
        if (m_target)
            m_target->hide();
        if (m_observer)
            m_observer(false);
    }

private:
    BusyIndicator* m_target = nullptr;
    Observer m_observer;
    bool m_shown = false;
};

} // namespace gm
