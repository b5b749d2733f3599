// gaming-mouse: the configuration window on the machine's real HID devices. It reads no
// command line.
#include "app/HotplugWake.h"
#include "app/MainWindow.h"
#include "app/SingleInstance.h"
#include "app/WindowProgram.h"
#include "device/Pacer.h"
#include "device/hidapi/HidapiBackend.h"
#include "platform/hotplug/UdevHotplugMonitor.h"

#include <QApplication>

int main(int argc, char** argv) {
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
