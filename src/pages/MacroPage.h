#pragma once

#include "macros/DeviceMacroDirectory.h"
#include "macros/MacroEditing.h"
#include "macros/MacroLine.h"
#include "macros/MacroRecorder.h"
#include "pages/MacroStyle.h"
#include "pages/MacroValueDialog.h"
#include "pages/Page.h"
#include "pages/PageContext.h"
#include "platform/capture/InputCapture.h"

#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QListWidget;
class QMouseEvent;
class QPlainTextEdit;
class QWidget;

namespace gm {

class ClickLabel;
class InputCaptureSession;
class MacroDelayGroup;
class MacroInsertPanel;
class MacroLineList;
class MacroMenuPanel;
class PcMacroLibrary;
class SkinButton;

// What the macro page asks of the window besides the page context.
struct MacroPageHooks {
    // The PC macro library; null before the window has opened it.
    std::function<PcMacroLibrary*()> library;
    // The message box with a text of its own (file and transfer problems).
    std::function<void(const QString& text)> message;
    // The save and open dialogs ("SaveFile(*.bin)", "LoadFile(*.bin)"): the chosen path, empty
    // on cancel.
    std::function<QString()> chooseSaveFile;
    std::function<QString()> chooseLoadFile;
    // A yes/no question about replacing the file at `path`: true replaces it.
    std::function<bool(const QString& path)> confirmReplace;
    // The mouse's macros changed: the key menus' macro list LB_Name and the key captions follow.
    std::function<void()> deviceMacrosChanged;
    // Memory writes leave the busy popup shown for their caller to hide.
    std::function<void()> hideBusy;
};

// The macro page gbPage4: the PC macro library LB_PCMacroName with its menu Pnl_PCMacro, the
// open macro LB_macro (its script kept in the hidden mmo_wrscript), the delay and stop modes
// Gb_Delay, the mouse's macros LB_MacroName with the menu Pnl_DevMacro, the line menu
// Pnl_DevContent with the edit dialogs TForm3..TForm6 and the insert panel Gb_Insert, and the
// recorder: Btn_Start records the desktop's keys and clicks into the selected library macro,
// Btn_InsertStart inserts recorded lines beside the selected line. The library is saved after
// every change; the mouse gets its macro block at once.
class MacroPage : public QObject, public Page {
    Q_OBJECT

public:
    MacroPage(QWidget* window, QWidget* page, PageContext context, MacroPageHooks hooks);
    ~MacroPage() override;

    void applyLayout(const PageLayoutValues& values, const LayoutKeptValues& kept) override;
    // A language change ends a running recording, as its button would.
    void applyTexts(const LanguageTexts& texts) override;
    // After every whole-image read, reset and configuration load: the mouse's macros read from
    // the block (which is put in its rebuilt form) and the library listed again.
    void RefreshUI() override;

    // Btn_Macro: the delay group, or the insert panel while it is open.
    void pageOpened();
    // The mouse went away: the recording ends, the mouse's macros and the open macro are cleared.
    void deviceGone();

    // Where recordings take their input from (tests give it a scripted source).
    [[nodiscard]] InputCaptureSession& capture() const { return *m_capture; }
    [[nodiscard]] MacroPageHooks& hooks() { return m_hooks; }
    [[nodiscard]] const MacroWorkingList& workingList() const { return m_list; }
    [[nodiscard]] const MacroRecorder& recorder() const { return m_recorder; }
    [[nodiscard]] const DeviceMacroDirectory& directory() const { return m_directory; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class NameMode { None, New, Rename };
    enum class OpenSource { None, Library, Device };
    enum class StopReason { Button, Full, Closing };

    // --- MacroPage.cpp: controls, layout, texts, list gestures
    // ------------------------------------
    void createButtons(QWidget* page);
    void createLists(QWidget* page);
    void createMenus(QWidget* page);
    void connectRecorderHover(SkinButton& button);
    [[nodiscard]] bool pointerOverRecorderButton() const;
    void listPressed(QListWidget* list, QMouseEvent* event);
    void listReleased(QListWidget* list, QMouseEvent* event);
    // ClearMacro: the three list menus closed.
    void ClearMacro();
    void showLines();
    void clearOpenMacro();
    void showDelayOrInsert();
    [[nodiscard]] QString text(std::string_view key) const;
    void setEditingEnabled(bool enabled);

    // --- MacroPageLibrary.cpp: the PC macro library ---------------------------------------------
    [[nodiscard]] PcMacroLibrary* library() const;
    [[nodiscard]] std::optional<std::size_t> selectedLibraryLine() const;
    void RefreshPCMacroName(std::optional<std::size_t> select);
    void LB_PCMacroNameClick(int line);
    void Btn_NewClick();
    void Btn_NewMacroClick();
    void Btn_NewNameClick();
    void openNameDialog(NameMode mode);
    void ApplyMacroName(const QString& name);
    void Btn_DelPCMacroClick();
    void Btn_ImportOneClick();
    void Btn_ImportClick();
    void Btn_ExportOneClick();
    void Btn_ExportClick();
    void stopModeChanged();
    // RefreshPCMacro with its problems told: a failed save, a damaged file kept (the user may
    // replace it).
    void saveLibrary();
    void reportSave(const DataFileSave& save);
    // EncodeMacro into the selected library macro; false (told, the macro reopened as it was)
    // when the script would not fit.
    bool encodeIntoLibrary();

    // --- MacroPageDevice.cpp: the mouse's macros -----------------------------------------------
    void RefreshMacroName7790(std::optional<int> select);
    void LB_MacroNameClick(int line);
    void Btn_AddMacroClick();
    void Btn_DelMacroClick();
    void Btn_DevExportClick();
    void Btn_DevImportClick();
    // After a transfer: the busy popup away, the window's key menus and the recorder's count
    // follow; a mouse that went away during the transfer is told.
    void macrosWritten(bool sent, const char* what);

    // --- MacroPageEditing.cpp: lines, dialogs, insert panel ------------------------------------
    void Btn_EditClick();
    void Btn_DelClick();
    void Btn_InsertClick();
    void dialogConfirmed(MacroValueDialog* dialog);
    void Btn_OKClick();
    void Btn_CancelClick();
    void closeInsertPanel();
    MacroValueDialog* openDialog(MacroValueDialog::Kind kind);
    // An edit of the working list done: encode into the library macro and save it.
    void editDone();

    // --- MacroPageRecording.cpp: recordings ----------------------------------------------------
    void Btn_StartClick();
    void Btn_InsertStartClick();
    void startNewRecording();
    void startInsertRecording();
    void stopRecording(StopReason reason);
    void captured(const InputEvent& event);
    void setRecordingControls(bool recording);

    QWidget* m_window;
    PageContext m_context;
    MacroPageHooks m_hooks;
    LayoutKeptValues m_kept;
    MacroWorkingList m_list;
    MacroRecorder m_recorder{m_list};
    std::unique_ptr<RecorderFeed> m_feed;
    DeviceMacroDirectory m_directory;
    InputCaptureSession* m_capture;

    QListWidget* m_pcList = nullptr;
    QListWidget* m_deviceList = nullptr;
    MacroLineList* m_lines = nullptr;
    QPlainTextEdit* m_script = nullptr;
    std::array<QLabel*, 3> m_listCaptions{};
    QLabel* m_captureNote = nullptr;
    std::unique_ptr<SkinButton> m_new;
    std::unique_ptr<SkinButton> m_start;
    std::unique_ptr<SkinButton> m_delete;
    std::unique_ptr<SkinButton> m_addMouse;
    std::unique_ptr<SkinButton> m_deleteMouse;
    MacroDelayGroup* m_delay = nullptr;
    MacroInsertPanel* m_insert = nullptr;
    MacroMenuPanel* m_pcMenu = nullptr;
    MacroMenuPanel* m_deviceMenu = nullptr;
    MacroMenuPanel* m_lineMenu = nullptr;
    ClickLabel* m_newMacroItem = nullptr;

    OpenSource m_source = OpenSource::None;
    NameMode m_nameMode = NameMode::None;
    std::optional<EditTarget> m_edited;
    bool m_insertMode = false;
    int m_savedTop = 0;
    int m_savedSelection = -1;
    int m_recordingLine = -1; // the library line a new recording fills
};

} // namespace gm
