/*
 * Sets up a window program's run. useLayoutFile puts a layout file in force before any window
 * exists. runWindowProgram lets only the first instance of a name through, builds the main window,
 * makes later starts raise it, then runs Qt's event loop.
 */
#include "app/WindowProgram.h"

#include "app/MainWindow.h"
#include "app/SingleInstance.h"
#include "skin/LayoutFile.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

namespace gm {

bool useLayoutFile(const std::optional<std::string>& layoutOption, const char* program) {
    const std::optional<std::string> path =
        chosenLayoutPath(layoutOption, std::getenv(kLayoutEnvironmentVariable));
    // With neither the option nor the environment variable, the built-in layouts stay in force.
    if (!path)
        return true;
    LayoutFileRead read = loadLayoutFile(*path);
    if (!read.ok()) {
        std::fprintf(stderr, "%s: %s\n", program, read.error.c_str());
        return false;
    }
    setLayoutFileInForce(std::move(read.file));
    return true;
}

int runWindowProgram(QApplication& app, HidBackend& backend, Pacer& pacer,
                     const QString& instanceName,
                     const std::function<void(MainWindow&)>& withWindow) {
    SingleInstance instance(instanceName);
    if (!instance.tryBecomePrimary()) {
        std::fprintf(stderr, "%s is already running; its window was brought to the front\n",
                     qPrintable(QCoreApplication::applicationName()));
        // A later start ends here with status 0, not an error status.
        return 0;
    }

    QGuiApplication::setApplicationDisplayName("Gaming Mouse");
    MainWindow window(backend, pacer);
    QObject::connect(&instance, &SingleInstance::activationRequested, &window, [&window] {
        window.showNormal();
        window.raise();
        window.activateWindow();
    });
    // The busy popup is created before the window shows and before withWindow runs.
    window.createBusyPopup();
    window.show();
    if (withWindow)
        withWindow(window);
    return app.exec();
}

} // namespace gm
