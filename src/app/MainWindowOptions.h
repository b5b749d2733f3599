#pragma once

#include "files/DataFolder.h"

#include <QString>
#include <QUrl>
#include <functional>
#include <optional>

class QWidget;

namespace gm {

class Scheduler;

// What the main window asks of the world outside it. Every member has a default (the real
// dialog, timer or desktop call), so the programs pass nothing; the tests replace the ones a
// person would have to answer.
struct MainWindowOptions {
    // The program's message box (RefreshFormMessagDialog): text, the language's font face.
    std::function<void(QWidget* parent, const QString& text, const QString& fontFamily)> message;
    // The access-code prompt (dlgPass): the text on OK, nothing on Cancel.
    std::function<std::optional<QString>(QWidget* parent)> askPassword;
    // The save and open dialogs of the configuration files: the chosen path, empty on cancel.
    std::function<QString(QWidget* parent)> chooseSaveFile;
    std::function<QString(QWidget* parent)> chooseLoadFile;
    // The save dialog's overwrite prompt for the final name (".bin" appended): true replaces.
    std::function<bool(QWidget* parent, const QString& path)> confirmOverwrite;
    // The desktop's default action for the support address.
    std::function<void(const QUrl& url)> openUrl;
    // A standard error box: a layout key that does not convert ends the layout pass.
    std::function<void(QWidget* parent, const QString& text)> errorBox;

    // Runs the status handler's 200 ms waits; null: single-shot timers on the window.
    Scheduler* scheduler = nullptr;
    // Whether DevTimerFirst and DevTimer run the device search when they fire. Off in tests,
    // which call devTimerTick() themselves; the timers are still switched as the search says.
    bool timersTick = true;
    // Whether the status listener thread starts. Off in tests, which hand the reports over
    // with deliverStatusEvent().
    bool startStatusListener = true;
    // Whether the start-up steps the first picture does not need come later: the key menus, the
    // busy animation and the window and tray icons once the window is on the screen, each page
    // the window does not show first (advanced, lighting, macro, Update) when it is first opened
    // or needed. Off in tests that look for those controls right after start-up.
    bool finishStartUpAfterShow = true;
    // Where the data folder is looked for; nothing: this process's environment.
    std::optional<DataEnvironment> dataEnvironment;
};

} // namespace gm
