#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <string>

class QApplication;

namespace gm {

class HidBackend;
class MainWindow;
class Pacer;

// The program entry both programs share: one window per user (a later start brings the first
// to the front and ends), the main window, then the busy popup, then the event loop.
// `withWindow` runs once the window shows, so a program can add to it (the demo's trace and
// its simulated-mouse window).
// Exit statuses of the window programs besides a normal end (0).
inline constexpr int kWindowExitUsage = 2;     // a bad command line
inline constexpr int kWindowExitBadLayout = 3; // the layout file is refused

// Puts the run's layout file in force before the window exists: `layoutOption` (--layout FILE)
// or else the GAMING_MOUSE_LAYOUT environment variable. False, after one line on stderr naming
// the program and what is wrong with the file, when the file is refused; nothing of it is used.
bool useLayoutFile(const std::optional<std::string>& layoutOption, const char* program);

int runWindowProgram(QApplication& app, HidBackend& backend, Pacer& pacer,
                     const QString& instanceName,
                     const std::function<void(MainWindow&)>& withWindow = {});

} // namespace gm
