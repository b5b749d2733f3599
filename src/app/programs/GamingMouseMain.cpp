// gaming-mouse: the configuration window on the machine's real HID devices. It reads no
// command line.
#include "app/SingleInstance.h"
#include "app/WindowProgram.h"
#include "device/Pacer.h"
#include "device/hidapi/HidapiBackend.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    gm::HidapiBackend backend;
    gm::SteadyPacer pacer;
    return gm::runWindowProgram(app, backend, pacer, gm::SingleInstance::defaultServerName());
}
