// gaming-mouse: the configuration window on the machine's real HID devices.
//
//   gaming-mouse [--layout FILE]
//
// --layout (or the GAMING_MOUSE_LAYOUT environment variable) replaces keys of the built-in
// layouts with a layout file's, e.g. to admit the 7723B chip.
#include "app/FontConfigWarmUp.h"
#include "app/HotplugWake.h"
#include "app/MainWindow.h"
#include "app/MallocTuning.h"
#include "app/SingleInstance.h"
#include "app/WindowProgram.h"
#include "device/Pacer.h"
#include "device/hidapi/HidapiBackend.h"
#include "platform/hotplug/UdevHotplugMonitor.h"

#include <QApplication>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr const char* kUsage =
    "usage: gaming-mouse [--layout FILE]\n"
    "  --layout FILE  use the keys of a layout file in place of the built-in layout's\n"
    "                 (also from the environment variable GAMING_MOUSE_LAYOUT)\n";

struct Options {
    std::optional<std::string> layout;
    bool help = false;
};

// Our options start with "--"; anything else is left to Qt (-platform, -display, ...). Read
// before the application exists, so a bad option is reported even without a display.
std::optional<Options> parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h")
            options.help = true;
        else if (argument == "--layout" && i + 1 < argc)
            options.layout = argv[++i];
        else if (argument.starts_with("--layout="))
            options.layout = std::string(argument.substr(9));
        else if (argument.starts_with("--"))
            return std::nullopt;
    }
    return options;
}

} // namespace

int main(int argc, char** argv) {
    gm::pinMallocThresholds();
    const std::optional<Options> options = parse(argc, argv);
    if (!options) {
        std::fputs(kUsage, stderr);
        return gm::kWindowExitUsage;
    }
    if (options->help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    const gm::FontConfigWarmUp fonts;
    if (!gm::useLayoutFile(options->layout, "gaming-mouse"))
        return gm::kWindowExitBadLayout;
    QApplication app(argc, argv);
    gm::HidapiBackend backend;
    gm::SteadyPacer pacer;
    // udev's hidraw events wake the device search. Where no monitor can be opened, the window
    // counts the interfaces every 50 ms until the first read, as it always did.
    gm::UdevHotplugMonitor hotplug;
    return gm::runWindowProgram(app, backend, pacer, gm::SingleInstance::defaultServerName(),
                                [&hotplug](gm::MainWindow& window) {
                                    if (hotplug.isOpen())
                                        new gm::HotplugWake(window, &hotplug);
                                });
}
