// gm-bench-switch: the configuration window with the simulated mouse on real pacing, as the demo
// runs it. Once the window is Ready it times page and language switches, each from the click to
// the repainted window, then how soon the window notices the mouse pulled out and plugged in at
// the simulated mouse's window, and prints "name value" lines on stdout for gm-bench.
#include "app/HotplugWake.h"
#include "app/MainWindow.h"
#include "app/SimulatedMouseWindow.h"
#include "device/Pacer.h"
#include "device/sim/SimulatedBackend.h"
#include "device/sim/SimulatedMouseFactory.h"
#include "widgets/ClickLabel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPushButton>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kRounds = 10;
// Pull-out and plug-in cycles of the simulated mouse.
constexpr int kPlugCycles = 5;
constexpr int kReadyLimitMs = 20000;

bool waitFor(const std::function<bool()>& done, int limitMs) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > limitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// The copy of a navigation button on the page that shows ("Btn_Adv_2" on gbPage2), or the first
// copy when none shows (the built-in layout hides the language buttons; their clicks still work).
gm::ClickLabel* navButton(QWidget& window, const QString& family) {
    gm::ClickLabel* first = nullptr;
    for (int copy = 1; copy <= 5; ++copy) {
        auto* label = window.findChild<gm::ClickLabel*>(QString("Btn_%1_%2").arg(family).arg(copy));
        if (label && label->isVisible())
            return label;
        if (!first)
            first = label;
    }
    return first;
}

// From the press to the window repainted on the screen.
double clickMs(QWidget& window, const QString& family) {
    gm::ClickLabel* label = navButton(window, family);
    if (!label)
        return -1;
    const QPointF at(label->width() / 2.0, label->height() / 2.0);
    const QPointF global = label->mapToGlobal(at);
    QElapsedTimer timer;
    timer.start();
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(label, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(label, &release);
    QCoreApplication::processEvents();
    window.repaint();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The median, or -1 when any value is -1 (a measurement that never finished).
double medianUnlessMissed(const std::vector<double>& values) {
    if (std::find(values.begin(), values.end(), -1.0) != values.end())
        return -1;
    return median(values);
}

// Alternates between two buttons; prints the first switch and the median of all.
void timeSwitches(QWidget& window, const char* name, const QString& a, const QString& b) {
    std::vector<double> times;
    for (int round = 0; round < kRounds; ++round) {
        times.push_back(clickMs(window, a));
        times.push_back(clickMs(window, b));
        QCoreApplication::processEvents();
    }
    std::printf("%s-first-ms %.2f\n%s-median-ms %.2f\n", name, times.front(), name, median(times));
}

// From the click on the simulated mouse's plug button until the window enters `state`. The
// window may pass through a state inside one event (the read after a plug-in runs from Busy to
// Ready in one go), so the moment is taken from the state change itself, not from polling.
double plugMs(gm::MainWindow& window, gm::SimulatedMouseWindow& mouseWindow,
              gm::WindowState state) {
    auto* plug = mouseWindow.findChild<QPushButton*>("Btn_SimPlug");
    if (!plug)
        return -1;
    QElapsedTimer timer;
    qint64 enteredNs = -1;
    const QMetaObject::Connection watch = QObject::connect(
        &window, &gm::MainWindow::uiStateChanged, &window, [&](gm::WindowState entered) {
            if (entered == state && enteredNs < 0)
                enteredNs = timer.nsecsElapsed();
        });
    timer.start();
    plug->click();
    waitFor([&] { return enteredNs >= 0; }, kReadyLimitMs);
    QObject::disconnect(watch);
    return enteredNs < 0 ? -1 : static_cast<double>(enteredNs) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    gm::SteadyClock clock;
    const auto mouse = gm::makeSimulatedMouse(clock, gm::ChipVariant::Chip7721B);
    if (!mouse)
        return 3;
    gm::SimulatedBackend backend(*mouse);
    gm::SteadyPacer pacer;
    gm::MainWindowOptions options;
    // Nobody answers message boxes here.
    options.message = [](QWidget*, const QString&, const QString&) {};
    gm::MainWindow window(backend, pacer, options);
    window.createBusyPopup();
    window.show();
    if (!waitFor([&] { return window.uiState() == gm::WindowState::Ready; }, kReadyLimitMs))
        return 3;
    waitFor([] { return false; }, 300); // let the first paint settle

    timeSwitches(window, "page-switch", "Adv", "Breath");
    timeSwitches(window, "language-switch", "Lang2", "Lang1");
    std::fflush(stdout);

    // As the demo wires it: the simulated mouse's plug events wake the search.
    gm::SimulatedMouseWindow mouseWindow(*mouse);
    auto* wake = new gm::HotplugWake(window);
    QObject::connect(&mouseWindow, &gm::SimulatedMouseWindow::interfacesChanged, wake,
                     &gm::HotplugWake::notify);
    // Several cycles, as the start-ups are run several times: one slow wake-up of this machine
    // does not decide the figure. A cycle that was never noticed makes the figure -1.
    std::vector<double> pullOuts;
    std::vector<double> plugIns;
    for (int cycle = 0; cycle < kPlugCycles; ++cycle) {
        pullOuts.push_back(plugMs(window, mouseWindow, gm::WindowState::NoDevice));
        // Noticed once the search has found the mouse and starts reading it.
        plugIns.push_back(plugMs(window, mouseWindow, gm::WindowState::Busy));
        waitFor([&] { return window.uiState() == gm::WindowState::Ready; }, kReadyLimitMs);
    }
    std::printf("pull-out-noticed-ms %.2f\n", medianUnlessMissed(pullOuts));
    std::printf("plug-in-noticed-ms %.2f\n", medianUnlessMissed(plugIns));
    std::fflush(stdout);
    return 0;
}
