#pragma once

#include "config/MouseConfig.h"
#include "macros/MacroLine.h"
#include "macros/MacroRecorder.h"
#include "pages/PageContext.h"
#include "platform/capture/InputCapture.h"

#include <QColor>
#include <QObject>
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QWidget;

namespace gm {

class ClickLabel;
class FireInsertPanel;
class FireMacroList;
class InputCaptureSession;
class LanguageTexts;
class MenuPanel;
class PageLayoutValues;
struct LayoutKeptValues;

// The fire-macro editor of the gun page, shown only while the access code is entered: the
// record list LB_FireMacroName (the ten fire-macro records), the open record's lines in
// LB_FireMacro with their menu (delete, insert), the insert panel, the fire recorder
// Btn_FireStart (left button only) and its delay modes in GB_FireDelay. Every change is encoded
// at once into the record's script bytes (its first 24); nothing is sent: the gun page's
// Confirm writes the fire-macro area.
//
// The recorder takes the left button's presses and releases from the recording input
// (InputCaptureSession: the desktop's where it can be read, else this program's windows).
class FireMacroEditor : public QObject {
    Q_OBJECT

public:
    // `showText` shows a fixed, untranslated text in the window's message box.
    FireMacroEditor(QWidget* window, QWidget* page, PageContext& context,
                    std::function<void(const QString&)> showText);
    ~FireMacroEditor() override;

    // The page layout's font size (Size_J) and the kept macro-list colours and row height.
    void applyLayout(const PageLayoutValues& values, const LayoutKeptValues& kept);
    void applyTexts(const LanguageTexts& texts);
    // After every whole-image read: the record names, an empty line list.
    void RefreshUI();

    // Btn_FireStart, Img_FireStart, LB_FireMacroName, LB_FireMacro, GB_FireDelay and
    // Img_FireDelay shown exactly when `unlocked`.
    void setUnlocked(bool unlocked);
    // What Confirm and Cancel do to the editor: a running recording is stopped and encoded, the
    // menus and the insert panel close, the controls hide. `clearLines` empties the line list.
    void closeForExit(bool clearLines);

    // LB_FireMacroNameClick.
    void openRecord(std::size_t record);
    [[nodiscard]] std::optional<std::size_t> openRecordIndex() const { return m_record; }
    [[nodiscard]] const MacroWorkingList& lines() const { return m_list; }
    [[nodiscard]] bool recording() const { return m_recorder.Recording(); }
    // Where the fire recorder's input comes from.
    [[nodiscard]] InputCaptureSession& capture() const { return *m_capture; }

signals:
    // A record's script bytes changed (the gun page shows it again if it is one of its columns).
    void recordChanged(std::size_t record);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createLists(QWidget* page);
    void createMenus(QWidget* page);
    void createRecorder(QWidget* page);
    void createDelayGroup(QWidget* page);
    void refreshRecordNames();
    // Encodes the working list into the open record; false (nothing written) when the script
    // does not fit its 24 bytes.
    bool encode();
    void showLineMenu(QPoint globalAt);
    void showRecordMenu(QPoint globalAt);
    void deleteLine();
    void openInsertPanel();
    void closeInsertPanel();
    void insertDone();
    void insertCancelled();
    void renameRecord();
    // Btn_FireStartClick.
    void toggleRecording();
    void startRecording();
    void stopRecording();
    void captured(const InputEvent& event);
    // IB_FireRecDelayClick, IB_FireDelayTimeClick, IB_FireNoDelayClick.
    void chooseDelayMode(DelayMode mode);
    [[nodiscard]] DelaySetting delaySetting() const;
    void setFireDelayGrey(bool grey);

    QWidget* m_window;
    PageContext& m_context;
    std::function<void(const QString&)> m_showText;
    MacroWorkingList m_list;
    MacroRecorder m_recorder{m_list};
    InputCaptureSession* m_capture = nullptr;
    std::unique_ptr<RecorderFeed> m_feed;
    std::optional<std::size_t> m_record;
    std::size_t m_fireLength = 0;
    bool m_unlocked = false;
    DelayMode m_delayMode = DelayMode::Recorded;
    int m_savedTop = 0;
    int m_savedSelection = -1;

    QListWidget* m_names = nullptr;
    FireMacroList* m_lines = nullptr;
    MenuPanel* m_lineMenu = nullptr;
    MenuPanel* m_recordMenu = nullptr;
    FireInsertPanel* m_insert = nullptr;
    QLabel* m_startImage = nullptr;
    ClickLabel* m_start = nullptr;
    QLabel* m_delayPicture = nullptr;
    QWidget* m_delayGroup = nullptr;
    std::array<QRadioButton*, 3> m_delayRadios{};
    std::array<QLabel*, 3> m_delayMarks{};
    std::array<ClickLabel*, 3> m_delayLabels{};
    QLineEdit* m_fireDelay = nullptr;
    QColor m_editColour{230, 230, 230};
    std::string m_recordText{"Record"};
    std::string m_stopText{"Stop"};
};

} // namespace gm
