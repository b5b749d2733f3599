// gaming-mouse-demo: the configuration window with the simulated mouse plugged in, and a small
// window to play the user at that mouse.
//
//   gaming-mouse-demo [--chip 7721B|7723B] [--layout FILE] [--trace]
//
// --trace prints every frame on stderr as the command-line tool does, and the window's state
// changes (Starting, No device, Busy, Ready) in the same format; frames are written in batches
// (TraceOutput), state changes at once.
//
// --layout (or the GAMING_MOUSE_LAYOUT environment variable) replaces keys of the built-in
// layouts with a layout file's, e.g. to admit the 7723B chip.
#include "app/FontConfigWarmUp.h"
#include "app/HotplugWake.h"
#include "app/MainWindow.h"
#include "app/MallocTuning.h"
#include "app/SimulatedMouseWindow.h"
#include "app/SingleInstance.h"
#include "app/StateTrace.h"
#include "app/TraceOutput.h"
#include "app/WindowProgram.h"
#include "device/Pacer.h"
#include "device/TracingBackend.h"
#include "device/sim/SimulatedBackend.h"
#include "device/sim/SimulatedMouseFactory.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QScreen>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr int kExitNoImages = 1;
constexpr const char* kUsage =
    "usage: gaming-mouse-demo [--chip 7721B|7723B] [--layout FILE] [--trace]\n";

struct DemoOptions {
    gm::ChipVariant chip = gm::ChipVariant::Chip7721B;
    bool trace = false;
    std::optional<std::string> layout;
    bool help = false;
};

std::optional<gm::ChipVariant> chipNamed(std::string_view name) {
    if (name == "7721B" || name == "7721b")
        return gm::ChipVariant::Chip7721B;
    if (name == "7723B" || name == "7723b")
        return gm::ChipVariant::Chip7723B;
    return std::nullopt;
}

// Our options start with "--"; anything else is left to Qt (-platform, -display, ...). Read
// before the application exists, so a bad option is reported even without a display.
std::optional<DemoOptions> parse(int argc, char** argv) {
    DemoOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        std::string_view chip;
        if (argument == "--trace") {
            options.trace = true;
            continue;
        }
        if (argument == "--help" || argument == "-h") {
            options.help = true;
            continue;
        }
        if (argument == "--layout" && i + 1 < argc) {
            options.layout = argv[++i];
            continue;
        }
        if (argument.starts_with("--layout=")) {
            options.layout = std::string(argument.substr(9));
            continue;
        }
        if (argument == "--chip" && i + 1 < argc)
            chip = argv[++i];
        else if (argument.starts_with("--chip="))
            chip = argument.substr(7);
        else if (argument.starts_with("--"))
            return std::nullopt;
        else
            continue;
        const auto variant = chipNamed(chip);
        if (!variant)
            return std::nullopt;
        options.chip = *variant;
    }
    return options;
}

// Right of the main window when the screen has room, else over the main window's lower right,
// which the button page leaves empty.
void placeBeside(QWidget& mouseWindow, const QWidget& window) {
    mouseWindow.adjustSize();
    const QScreen* screen = window.screen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    const QRect main = window.frameGeometry();
    constexpr int kGap = 16;
    constexpr int kLowerRight = 470;
    if (area.isEmpty() || main.right() + kGap + mouseWindow.width() <= area.right())
        mouseWindow.move(main.right() + kGap, main.top());
    else
        mouseWindow.move(area.right() - mouseWindow.width() - kGap, main.top() + kLowerRight);
}

} // namespace

int main(int argc, char** argv) {
    gm::pinMallocThresholds();
    const std::optional<DemoOptions> options = parse(argc, argv);
    if (!options) {
        std::fputs(kUsage, stderr);
        return gm::kWindowExitUsage;
    }
    if (options->help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    const gm::FontConfigWarmUp fonts;
    if (!gm::useLayoutFile(options->layout, "gaming-mouse-demo"))
        return gm::kWindowExitBadLayout;
    QApplication app(argc, argv);

    // The simulated mouse runs on real time here: the window paces it as it would a real one.
    gm::SteadyClock clock;
    const std::unique_ptr<gm::SimulatedMouse> mouse = gm::makeSimulatedMouse(clock, options->chip);
    if (!mouse) {
        std::fputs("gaming-mouse-demo: this build has no built-in configuration images\n", stderr);
        return kExitNoImages;
    }
    gm::SimulatedBackend simulated(*mouse);
    gm::TraceOutput traceOutput(clock);
    gm::TracingBackend tracing(simulated, [&traceOutput](gm::TraceDirection direction,
                                                         std::span<const std::uint8_t> bytes,
                                                         bool ok) {
        traceOutput.gather(gm::formatTraceLine(gm::processUptime(), direction, bytes, ok) + '\n');
    });
    gm::HidBackend& backend = options->trace ? static_cast<gm::HidBackend&>(tracing) : simulated;
    gm::SteadyPacer pacer;

    gm::StateTrace trace(options->trace,
                         [&traceOutput](std::string_view line) { traceOutput.writeNow(line); });
    if (options->trace) {
        QObject::connect(QAbstractEventDispatcher::instance(),
                         &QAbstractEventDispatcher::aboutToBlock, &app,
                         [&traceOutput] { traceOutput.flush(); });
    }
    std::unique_ptr<gm::SimulatedMouseWindow> mouseWindow;
    return gm::runWindowProgram(
        app, backend, pacer, gm::SingleInstance::defaultServerName() + "-demo",
        [&](gm::MainWindow& window) {
            trace.enter(window.uiState());
            QObject::connect(&window, &gm::MainWindow::uiStateChanged, &window,
                             [&trace](gm::WindowState state) { trace.enter(state); });
            // The simulated machine has no udev: its window's plug events wake the search.
            auto* wake = new gm::HotplugWake(window);
            // The mouse's window comes once the configuration window has shown, so the demo
            // starts as the real program does.
            QObject::connect(&window, &gm::MainWindow::startUpFinished, &window, [&, wake] {
                mouseWindow = std::make_unique<gm::SimulatedMouseWindow>(*mouse);
                QObject::connect(mouseWindow.get(), &gm::SimulatedMouseWindow::interfacesChanged,
                                 wake, &gm::HotplugWake::notify);
                placeBeside(*mouseWindow, window);
                mouseWindow->show();
            });
        });
}
