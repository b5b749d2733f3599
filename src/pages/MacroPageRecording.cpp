// The macro page's recordings: a new recording into the selected library macro (Btn_Start) and
// an insert recording beside the selected line (Btn_InsertStart). Input comes from the capture
// session; a recording ends by its button, by running out of room, on a language change, when
// the mouse goes away and when the window closes. Ending it adds the releases of the keys and
// buttons still held, so no recorded macro leaves a key down.
#include "macros/PcMacroLibrary.h"
#include "pages/InputCaptureSession.h"
#include "pages/MacroDelayGroup.h"
#include "pages/MacroInsertPanel.h"
#include "pages/MacroLineList.h"
#include "pages/MacroPage.h"
#include "widgets/ClickLabel.h"
#include "widgets/SkinButton.h"

#include <QListWidget>
#include <algorithm>
#include <iterator>

namespace gm {

namespace {

constexpr const char* kRecordKey = "Str400";
constexpr const char* kStopKey = "Str401";

// The room a library macro's events have: the store less its end byte and, when the page wraps
// the macro in a repeat, less the wrap.
std::size_t libraryRoom(const StopSetting& stop) {
    return eventRoom(kLibraryScriptStore, stop.mode != StopMode::PlayOnce);
}

} // namespace

void MacroPage::Btn_StartClick() {
    if (m_recorder.mode() == RecordingMode::New)
        stopRecording(StopReason::Button);
    else if (!m_recorder.Recording())
        startNewRecording();
}

void MacroPage::Btn_InsertStartClick() {
    if (m_recorder.mode() == RecordingMode::Insert)
        stopRecording(StopReason::Button);
    else if (!m_recorder.Recording())
        startInsertRecording();
}

void MacroPage::startNewRecording() {
    ClearMacro();
    const std::optional<std::size_t> line = selectedLibraryLine();
    if (!line || m_insertMode) {
        m_hooks.message("Choose the library macro to record into first (or make one with New "
                        "Macro).");
        return;
    }
    if (!m_recorder.startNew(m_delay->delaySetting(), libraryRoom(m_delay->stopSetting())))
        return;
    if (!m_capture->start()) {
        (void)m_recorder.stop();
        m_hooks.message("Recording cannot start: no input can be read here.");
        clearOpenMacro();
        return;
    }
    m_feed = std::make_unique<RecorderFeed>(m_recorder);
    m_recordingLine = static_cast<int>(*line);
    m_source = OpenSource::Library;
    // The recording replaces the macro.
    library()->slot(*line)->script.fill(0);
    m_start->label()->setText(text(kStopKey));
    m_delay->setRecording(true);
    setRecordingControls(true);
    showLines();
    // Keys typed into this window go nowhere while they are recorded.
    m_window->setFocus();
}

void MacroPage::startInsertRecording() {
    const int item = m_insert->item();
    if (!m_insertMode || m_list.selectedRow() < 0 ||
        (item != MacroInsertPanel::KeyFront && item != MacroInsertPanel::KeyBack))
        return;
    if (m_recorder.MacroBytes() >= MacroRecorder::kRecordCapacity) {
        m_hooks.message(QString("The mouse's macros use %1 bytes: an insert recording starts "
                                "only below %2.")
                            .arg(m_recorder.MacroBytes())
                            .arg(MacroRecorder::kRecordCapacity));
        return;
    }
    if (!m_recorder.startInsert(insertSideForItem(item), m_insert->insertDelay(),
                                libraryRoom(m_delay->stopSetting())))
        return;
    if (!m_capture->start()) {
        (void)m_recorder.stop();
        m_hooks.message("Recording cannot start: no input can be read here.");
        return;
    }
    m_feed = std::make_unique<RecorderFeed>(m_recorder);
    m_insert->setRecording(true, text(kStopKey));
    m_window->setFocus();
}

void MacroPage::captured(const InputEvent& event) {
    if (!m_recorder.Recording() || !m_feed)
        return;
    // A click read from the desktop can come before the button's enter event: the pointer's
    // place decides then, so the click on "Stop" stays out of the macro.
    if (!event.isKey() && pointerOverRecorderButton())
        m_recorder.setPointerOverRecorderButton(true);
    const RecordEventResult result = (*m_feed)(event);
    if (result.recorded)
        showLines();
    if (result.stop)
        stopRecording(StopReason::Full);
}

bool MacroPage::pointerOverRecorderButton() const {
    const SkinButton* buttons[] = {m_new.get(),      m_start.get(),       m_delete.get(),
                                   m_addMouse.get(), m_deleteMouse.get(), &m_insert->startButton()};
    return std::any_of(std::begin(buttons), std::end(buttons),
                       [](const SkinButton* button) { return button->label()->pointerIsOver(); });
}

void MacroPage::stopRecording(StopReason reason) {
    m_capture->stop();
    const std::uint32_t last = m_feed ? m_feed->lastTime() : 0;
    m_feed.reset();
    const RecordingMode mode = m_recorder.stopReleasingHeld(last);
    if (mode == RecordingMode::New) {
        m_start->label()->setText(text(kRecordKey));
        m_delay->setRecording(false);
        setRecordingControls(false);
        if (m_recordingLine >= 0 && selectedLibraryLine() &&
            static_cast<int>(*selectedLibraryLine()) == m_recordingLine && encodeIntoLibrary())
            saveLibrary();
        m_recordingLine = -1;
    } else if (mode == RecordingMode::Insert) {
        // The inserted lines wait in the list for OK or Cancel.
        m_insert->setRecording(false, text(kRecordKey));
    }
    showLines();
    if (reason == StopReason::Full)
        m_hooks.message("The macro is full, so the recording stopped. Keys and buttons still held "
                        "were released at its end.");
}

void MacroPage::setRecordingControls(bool recording) {
    for (QWidget* list : {static_cast<QWidget*>(m_pcList), static_cast<QWidget*>(m_deviceList),
                          static_cast<QWidget*>(m_lines)})
        list->setEnabled(!recording);
    for (SkinButton* button : {m_new.get(), m_addMouse.get(), m_delete.get()})
        button->label()->setEnabled(!recording);
    if (!recording && library())
        m_new->label()->setEnabled(library()->canAddMacro());
}

} // namespace gm
