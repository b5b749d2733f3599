#pragma once

#include "app/MainWindow.h"
#include "device/StatusEventHandler.h"
#include "device/VirtualTime.h"
#include "device/sim/SimulatedBackend.h"
#include "device/sim/SimulatedMouse.h"
#include "device/sim/SimulatedMouseFactory.h"
#include "support/TempDir.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>
#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace gm::test {

// The status handler's waits, run when the test says so.
class ManualScheduler final : public Scheduler {
public:
    void after(int milliseconds, std::function<void()> task) override {
        m_tasks.emplace_back(milliseconds, std::move(task));
    }
    [[nodiscard]] std::size_t pending() const { return m_tasks.size(); }
    // Lets the first wait pass; returns its delay (0 when nothing waited).
    int runNext() {
        if (m_tasks.empty())
            return 0;
        auto [delay, task] = std::move(m_tasks.front());
        m_tasks.pop_front();
        task();
        return delay;
    }

private:
    std::deque<std::pair<int, std::function<void()>>> m_tasks;
};

// The main window offscreen on a simulated mouse that runs on virtual time. Nothing waits for
// real: the device search runs when the test ticks it, status reports are handed over by the
// test, and the status handler's 200 ms waits run from ManualScheduler.
struct WindowRig {
    explicit WindowRig(bool plugged = true, ChipVariant chip = ChipVariant::Chip7721B)
        : mouse(makeSimulatedMouse(time, chip)), backend(*mouse) {
        if (!plugged)
            mouse->pullOut();
    }

    // Creates the window and its busy popup, which switches the first search timer on.
    MainWindow& start() {
        MainWindowOptions options;
        options.message = [this](QWidget*, const QString& text, const QString&) {
            messages.push_back(text.toStdString());
        };
        options.askPassword = [this](QWidget*) -> std::optional<QString> {
            ++passwordPrompts;
            return passwordAnswer;
        };
        options.errorBox = [this](QWidget*, const QString& text) {
            errors.push_back(text.toStdString());
        };
        options.chooseSaveFile = [this](QWidget*) { return chosenFile; };
        options.chooseLoadFile = [this](QWidget*) { return chosenFile; };
        options.scheduler = &scheduler;
        options.timersTick = false;
        options.startStatusListener = false;
        options.finishStartUpAfterShow = startUpAfterShow;
        options.dataEnvironment = DataEnvironment{data.path().string(), ""};
        window = std::make_unique<MainWindow>(backend, time, options);
        window->createBusyPopup();
        return *window;
    }

    void tick() { window->devTimerTick(); }

    // What the listener thread does: every waiting status report's event code to the window,
    // then the queued hand-overs run.
    void deliverStatusReports() {
        std::array<std::uint8_t, 8> report{};
        while (window->link().readStatusReport(report, 0) > 0) {
            if (report[0] == kStatusReportId)
                window->deliverStatusEvent(report[kStatusEventByte]);
        }
        QCoreApplication::processEvents();
    }

    // The frames the mouse received since the last call, "40 05 00 A7 ...".
    std::vector<std::string> takeFramesSent() {
        std::vector<std::string> lines;
        for (const LoggedFrame& frame : mouse->frameLog()) {
            if (frame.direction != FrameDirection::HostToMouse)
                continue;
            lines.push_back(hex(frame.bytes));
        }
        mouse->clearFrameLog();
        return lines;
    }

    static std::string hex(const Frame& bytes) {
        static constexpr char kHex[] = "0123456789ABCDEF";
        std::string line;
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (i)
                line += ' ';
            line += kHex[bytes[i] >> 4];
            line += kHex[bytes[i] & 0x0F];
        }
        return line;
    }

    template <typename T = QWidget> T* find(const QString& name) const {
        return window->findChild<T*>(name);
    }

    VirtualTime time;
    std::unique_ptr<SimulatedMouse> mouse;
    SimulatedBackend backend;
    TempDir data{"gm-ui-test"};
    ManualScheduler scheduler;
    std::vector<std::string> messages;
    std::vector<std::string> errors;
    int passwordPrompts = 0;
    std::optional<QString> passwordAnswer;
    QString chosenFile;
    // Most tests look for every page's controls right after start-up.
    bool startUpAfterShow = false;
    std::unique_ptr<MainWindow> window;
};

// A left click as the pointer gives it: press and release inside the widget.
inline void click(QWidget* widget) {
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    const QPointF global = widget->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
}

inline void doubleClick(QWidget* widget) {
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    QMouseEvent event(QEvent::MouseButtonDblClick, at, widget->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

} // namespace gm::test
