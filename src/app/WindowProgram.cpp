#include "app/WindowProgram.h"

#include "app/MainWindow.h"
#include "app/SingleInstance.h"

#include <QApplication>

namespace gm {

int runWindowProgram(QApplication& app, HidBackend& backend, Pacer& pacer,
                     const QString& instanceName,
                     const std::function<void(MainWindow&)>& withWindow) {
    SingleInstance instance(instanceName);
    if (!instance.tryBecomePrimary())
        return 0; // the running window was asked to come to the front

    QGuiApplication::setApplicationDisplayName("Gaming Mouse");
    MainWindow window(backend, pacer);
    QObject::connect(&instance, &SingleInstance::activationRequested, &window, [&window] {
        window.showNormal();
        window.raise();
        window.activateWindow();
    });
    window.createBusyPopup();
    window.show();
    if (withWindow)
        withWindow(window);
    return app.exec();
}

} // namespace gm
