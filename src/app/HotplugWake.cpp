/*
 * Debounces HID hotplug events into one call of the window's hotplugChanged: each event restarts a
 * single-shot settle timer, capped at kLatestMs after the burst's first event; events come from
 * the source's readable descriptor or from notify().
 */
#include "app/HotplugWake.h"

#include "app/MainWindow.h"
#include "platform/hotplug/HotplugSource.h"

#include <QSocketNotifier>
#include <algorithm>

namespace gm {

HotplugWake::HotplugWake(MainWindow& window, HotplugSource* source, int settleMs)
    : QObject(&window), m_window(window), m_source(source), m_settleMs(settleMs) {
    setObjectName("HotplugWake");
    m_settle.setSingleShot(true);
    connect(&m_settle, &QTimer::timeout, &m_window, &MainWindow::hotplugChanged);
    if (m_source && m_source->fd() >= 0) {
        m_notifier = new QSocketNotifier(m_source->fd(), QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &HotplugWake::sourceReadable);
    }
    m_window.setHotplugWatched(true);
}

void HotplugWake::notify() {
    if (!m_settle.isActive()) {
        m_burst.start();
        m_settle.start(m_settleMs);
        return;
    }
    // A later event of the same burst starts the quiet time again, up to the latest moment.
    const auto left = kLatestMs - static_cast<int>(m_burst.elapsed());
    // With a 30 ms settle time, an event 60 ms into the burst leaves 20 ms, so the search runs at
    // 80 ms; past 80, left clamps to 0.
    m_settle.start(std::clamp(left, 0, m_settleMs));
}

void HotplugWake::sourceReadable() {
    if (m_source->takeEvents() > 0)
        notify();
}

} // namespace gm
