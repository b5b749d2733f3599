#pragma once

#include <QString>
#include <functional>

class QApplication;

namespace gm {

class HidBackend;
class MainWindow;
class Pacer;

// The program entry both programs share: one window per user (a later start brings the first
// to the front and ends), the main window, then the busy popup, then the event loop.
// `withWindow` runs once the window shows, so a program can add to it (the demo's trace and
// its simulated-mouse window).
int runWindowProgram(QApplication& app, HidBackend& backend, Pacer& pacer,
                     const QString& instanceName,
                     const std::function<void(MainWindow&)>& withWindow = {});

} // namespace gm
