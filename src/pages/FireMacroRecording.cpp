// The fire recorder of the fire-macro editor and its delay modes (FireMacroEditor, continued).

#include "macros/FireMacroCodec.h"
#include "pages/FireMacroEditor.h"
#include "pages/FireMacroList.h"
#include "pages/InputCaptureSession.h"
#include "widgets/ClickLabel.h"
#include "widgets/SkinImages.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>

namespace gm {

namespace {

constexpr QRgb kGreyText = 0x727171;
constexpr DelayMode kDelayModes[] = {DelayMode::Recorded, DelayMode::Fixed, DelayMode::None};

} // namespace

// Btn_FireStartClick: records into the record chosen in LB_FireMacroName, or stops.
void FireMacroEditor::toggleRecording() {
    if (recording())
        stopRecording();
    else
        startRecording();
}

void FireMacroEditor::startRecording() {
    if (!m_record)
        return;
    std::vector<std::uint8_t>& record = m_context.config.copies.fireMacros[*m_record];
    // The recording replaces the script part of the record: room for its events and the end
    // byte.
    const std::size_t script = std::min(record.size(), kFireScriptBytes);
    if (!m_recorder.startFire(delaySetting(), eventRoom(script, false)))
        return;
    if (!m_capture->start()) {
        (void)m_recorder.stop();
        m_showText("Recording cannot start: no input can be read here.");
        openRecord(*m_record);
        return;
    }
    m_feed = std::make_unique<RecorderFeed>(m_recorder);
    std::fill_n(record.begin(), script, std::uint8_t{0});
    m_list.setScriptTrace({});
    m_lines->sync();
    m_start->setText(QString::fromStdString(m_stopText));
    m_delayGroup->setEnabled(false);
    setFireDelayGrey(true);
    m_names->setEnabled(false);
    emit recordChanged(*m_record);
}

void FireMacroEditor::stopRecording() {
    m_capture->stop();
    const std::uint32_t last = m_feed ? m_feed->lastTime() : 0;
    m_feed.reset();
    // A press still held gets its release, so the mouse never plays a button left down.
    (void)m_recorder.stopReleasingHeld(last);
    m_start->setText(QString::fromStdString(m_recordText));
    m_delayGroup->setEnabled(true);
    setFireDelayGrey(m_delayMode != DelayMode::Fixed);
    m_names->setEnabled(true);
    (void)encode(); // the recorder keeps the script inside the record
    m_lines->sync();
}

// Only the left button is taken: the recorder drops keys and other buttons in a fire
// recording, and the click on Stop itself while the pointer is over the button.
void FireMacroEditor::captured(const InputEvent& event) {
    if (!recording() || !m_feed)
        return;
    // A click read from the desktop can come before the button's enter event.
    if (!event.isKey() && m_start->pointerIsOver())
        m_recorder.setPointerOverRecorderButton(true);
    const RecordEventResult result = (*m_feed)(event);
    if (result.recorded)
        m_lines->sync();
    if (result.stop)
        stopRecording();
}

void FireMacroEditor::chooseDelayMode(DelayMode mode) {
    m_delayMode = mode;
    for (std::size_t i = 0; i < m_delayMarks.size(); ++i) {
        const bool chosen = kDelayModes[i] == mode;
        m_delayMarks[i]->setPixmap(skinPixmap(chosen ? "RdS_E" : "RdS_D"));
        m_delayMarks[i]->adjustSize();
        if (chosen)
            m_delayRadios[i]->setChecked(true);
    }
    m_fireDelay->setReadOnly(mode != DelayMode::Fixed);
    setFireDelayGrey(mode != DelayMode::Fixed);
}

void FireMacroEditor::setFireDelayGrey(bool grey) {
    const QColor colour = grey ? QColor::fromRgb(kGreyText) : m_editColour;
    m_fireDelay->setStyleSheet(QString("QLineEdit { color: %1; }").arg(colour.name()));
}

DelaySetting FireMacroEditor::delaySetting() const {
    DelaySetting setting;
    setting.mode = m_delayMode;
    setting.fixedDelay = m_fireDelay->text().toUInt();
    return setting;
}

} // namespace gm
