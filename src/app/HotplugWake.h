#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

class QSocketNotifier;

namespace gm {

class HotplugSource;
class MainWindow;

// Runs the window's device search soon after HID interfaces come or go, so that the window need
// not count them every 50 ms. The events of one plug-in or pull-out come in a burst (a mouse
// brings several interfaces, udev reports each): the search runs once the burst has been quiet
// for a moment, so it sees all of them at once, and at the latest kLatestMs after the burst's
// first event. The events come from a source watched on the event loop (udev) or from whoever
// calls notify() (the simulated mouse's window).
class HotplugWake : public QObject {
    Q_OBJECT

public:
    static constexpr int kSettleMs = 30;
    static constexpr int kLatestMs = 80;

    // A child of the window; tells the window that events now wake its search. `source` may be
    // null (only notify() wakes it) and must outlive the window.
    explicit HotplugWake(MainWindow& window, HotplugSource* source = nullptr,
                         int settleMs = kSettleMs);

public slots:
    // HID interfaces came or went.
    void notify();

private:
    void sourceReadable();

    MainWindow& m_window;
    HotplugSource* m_source;
    QSocketNotifier* m_notifier = nullptr;
    int m_settleMs;
    QTimer m_settle;
    QElapsedTimer m_burst; // since the burst's first event
};

} // namespace gm
