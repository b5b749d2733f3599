/*
 * Builds and drives the macro page's delay box. A DelayChoice of three picture-radios sets the
 * recording delay mode, with its fixed-delay edit, and a two-way stop choice sets the stop mode,
 * with a cycle-count edit. A click on a picture or caption updates the picture and the hidden
 * radio, and paintFields then decides which edits look greyed. The page reads results through
 * delaySetting and stopSetting, pushes decoded macros in with showDecoded, and hears user stop
 * changes through stopModeChanged. applyLayout and applyTexts restyle the widgets without touching
 * the chosen modes.
 */
#include "pages/MacroDelayGroup.h"

#include "macros/MacroEditing.h"
#include "shell/PageLayoutPass.h"
#include "skin/LanguageTexts.h"
#include "widgets/ClickLabel.h"
#include "widgets/SkinImages.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <string>

namespace gm {

namespace {

using namespace macrostyle;

// Skin pixmap names for a chosen and an unchosen picture; every picture in the box swaps between
// these two.
constexpr const char* kChosen = "RdS_E";
constexpr const char* kNotChosen = "RdS_D";
// The box height stays fixed; applyLayout takes only its position and width from the layout
// values.
constexpr int kGroupHeight = 160;
constexpr int kEditWidth = 56;
constexpr int kEditHeight = 22;
// Maximum typed length of each edit; with the digits-only validator it caps the text at four
// digits before the limit functions apply their own range.
constexpr int kFixedDelayCharacters = 4;
constexpr int kStopCountCharacters = 4;
constexpr const char* kDefaultFixedDelay = "10";
constexpr const char* kDefaultStopCount = "1";

// Index order shared with DelayChoice::Names and with the layout stems in applyLayout: 0 recorded,
// 1 fixed, 2 none.
constexpr std::array<DelayMode, 3> kModes = {DelayMode::Recorded, DelayMode::Fixed,
                                             DelayMode::None};

// The captions inside the group, placed by the label rule: layout stem, control, text key.
struct GroupLabel {
    const char* stem;
    const char* name;
    const char* textKey;
};
// Used by both applyLayout and applyTexts, which look each control up by name under the box, so a
// name with no matching label is skipped.
constexpr std::array<GroupLabel, 6> kLabels{{
    {"Marco_Record_Delay_Lable", "lbl_Record_Delay", "Str837"},
    {"Marco_Delay_Setting_Lable", "lbl_Delay_Setting", "Str838"},
    {"Marco_No_Delay_Lable", "lbl_No_Delay", "Str839"},
    {"Marco_MS_Lable", "lbl_MS", "Str840"},
    {"Marco_Stop_Enter_Lable", "lbl_ReleaseStopEnter", "Str867"},
    {"Marco_Stop_Count_Lable", "lbl_ReleaseStopCount", "Str868"},
}};

// Starts unchosen; adjustSize fits the label to the pixmap so its clickable area matches the
// picture.
ClickLabel* pictureLabel(QWidget* parent, const char* name) {
    auto* picture = new ClickLabel(parent);
    picture->setObjectName(name);
    picture->setPixmap(skinPixmap(kNotChosen));
    picture->adjustSize();
    return picture;
}

// The validator accepts only digits, and also the empty string, so readers pass the text through a
// limit function before parsing it.
QLineEdit* numberEdit(QWidget* parent, const char* name, int characters, const char* text) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(characters);
    edit->setAlignment(Qt::AlignCenter);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
    edit->setContextMenuPolicy(Qt::NoContextMenu);
    edit->resize(kEditWidth, kEditHeight);
    edit->setText(text);
    return edit;
}

} // namespace

// --- DelayChoice -----------------------------------------------------------------------------

DelayChoice::DelayChoice(QWidget* parent, const Names& names) : QObject(parent) {
    // The button group is exclusive by default, so checking one hidden radio unchecks the other
    // two; the radios hold the state and the pictures show it.
    auto* group = new QButtonGroup(this);
    for (std::size_t i = 0; i < kModes.size(); ++i) {
        m_pictures[i] = pictureLabel(parent, names.pictures[i]);
        m_radios[i] = new QRadioButton(parent);
        m_radios[i]->setObjectName(names.radios[i]);
        m_radios[i]->hide();
        group->addButton(m_radios[i]);
        m_captions[i] = new ClickLabel(parent);
        m_captions[i]->setObjectName(names.captions[i]);
        // Picture and caption share one handler capturing index i. choose runs before chosen is
        // emitted, so listeners already read the new mode.
        for (ClickLabel* target : {m_pictures[i], m_captions[i]})
            connect(target, &ClickLabel::clicked, this, [this, i] {
                choose(kModes[i]);
                emit chosen(kModes[i]);
            });
    }
    // Paints the initial pictures; chosen is not emitted here, so no listener sees this default.
    choose(DelayMode::Recorded);
}

// Repaints all three pictures but checks only the chosen radio, leaving the exclusive group to
// uncheck the rest. It does not emit chosen, so callers repaint anything else themselves.
void DelayChoice::choose(DelayMode mode) {
    m_mode = mode;
    for (std::size_t i = 0; i < kModes.size(); ++i) {
        const bool chosen = kModes[i] == mode;
        m_pictures[i]->setPixmap(skinPixmap(chosen ? kChosen : kNotChosen));
        if (chosen)
            m_radios[i]->setChecked(true);
    }
}

// --- MacroDelayGroup -------------------------------------------------------------------------

MacroDelayGroup::MacroDelayGroup(QWidget* page)
    : QObject(page), m_box(new QGroupBox(page)), m_stopGroup(new QButtonGroup(this)) {
    m_box->setObjectName("Gb_Delay");
    m_box->setFlat(true);
    m_box->setStyleSheet("QGroupBox#Gb_Delay { border: 1px solid #34343A; margin: 0; }");
    // Placeholder width until applyLayout sets the geometry from DelayTime_W.
    m_box->resize(260, kGroupHeight);
    m_delay = new DelayChoice(m_box, {{"LED_RecDelay", "LED_DelayTime", "LED_NoDelay"},
                                      {"rb_RecDelay", "rb_DelayTime", "rb_NoDelay"},
                                      {"lbl_Record_Delay", "lbl_Delay_Setting", "lbl_No_Delay"}});
    // Only user clicks emit chosen; a mode change repaints the fixed-delay edit, which is greyed
    // unless the mode is fixed.
    connect(m_delay, &DelayChoice::chosen, this, [this] { paintFields(); });
    m_fixedDelay = numberEdit(m_box, "Edt_Delay", kFixedDelayCharacters, kDefaultFixedDelay);
    connect(m_fixedDelay, &QLineEdit::textEdited, this, &MacroDelayGroup::delayEdited);
    m_ms = new QLabel(m_box);
    m_ms->setObjectName("lbl_MS");

    const std::array<const char*, 2> pictures = {"Img_ReleaseStopEnter", "Img_ReleaseStopCount"};
    const std::array<const char*, 2> radios = {"rb_ReleaseStopEnter", "rb_ReleaseStopCount"};
    const std::array<const char*, 2> captions = {"lbl_ReleaseStopEnter", "lbl_ReleaseStopCount"};
    // Index 0 is until-released and 1 is cycles, matching the picture, radio and caption arrays;
    // stopSetting and paintFields rely on this order.
    const std::array<StopMode, 2> modes = {StopMode::UntilReleased, StopMode::Cycles};
    for (std::size_t i = 0; i < 2; ++i) {
        m_stopPictures[i] = pictureLabel(m_box, pictures[i]);
        m_stopRadios[i] = new QRadioButton(m_box);
        m_stopRadios[i]->setObjectName(radios[i]);
        m_stopRadios[i]->hide();
        m_stopGroup->addButton(m_stopRadios[i]);
        m_stopCaptions[i] = new ClickLabel(m_box);
        m_stopCaptions[i]->setObjectName(captions[i]);
        for (ClickLabel* target : {m_stopPictures[i], m_stopCaptions[i]})
            connect(target, &ClickLabel::clicked, this,
                    [this, mode = modes[i]] { stopChoiceClicked(mode); });
    }
    m_stopCount = numberEdit(m_box, "Edt_StopCount", kStopCountCharacters, kDefaultStopCount);
    connect(m_stopCount, &QLineEdit::textEdited, this, &MacroDelayGroup::stopCountEdited);
    // Starts with neither stop choice shown. It must come last, because showStopMode calls
    // paintFields, which paints both edits and reads m_delay.
    showStopMode(StopMode::PlayOnce);
}

void MacroDelayGroup::applyLayout(const PageLayoutValues& values, const LayoutKeptValues& kept) {
    // Layout values without the group's width leave the box untouched, colours included.
    if (!values.has("DelayTime_W"))
        return;
    m_editColours.text = colourOf(kept.macroFont);
    m_editColours.back = colourOf(kept.macroButtonBack);
    // The border colour is optional; without it the previous border colour stays.
    if (const auto border = values.colour("Color_F_LBorder"))
        m_editColours.border = colourOf(*border);
    const int size = values.value("Size_F");
    for (QLineEdit* edit : {m_fixedDelay, m_stopCount})
        setPointSize(edit, size);
    m_box->setGeometry(values.value("DelayTime_X"), values.value("DelayTime_Y"),
                       values.value("DelayTime_W"), kGroupHeight);
    const std::array<const char*, 3> stems = {"RecDelay", "DelaySetting", "NoDelay"};
    for (std::size_t i = 0; i < stems.size(); ++i) {
        const std::string stem = stems[i];
        // A delay picture moves only when its _Y value exists; captions are placed by the label
        // rule below instead.
        if (values.has(stem + "_Y"))
            m_delay->picture(i)->move(values.value(stem + "_X"), values.value(stem + "_Y"));
    }
    m_fixedDelay->move(values.value("DelayEdit_X"), values.value("DelayEdit_Y"));
    m_stopCount->move(values.value("EditStopCount_X"), values.value("EditStopCount_Y"));
    m_stopPictures[0]->move(values.value("ReleaseStopEnter_X"), values.value("ReleaseStopEnter_Y"));
    m_stopPictures[1]->move(values.value("ReleaseStopCount_X"), values.value("ReleaseStopCount_Y"));
    for (const GroupLabel& label : kLabels) {
        if (auto* control = m_box->findChild<QLabel*>(label.name))
            applyLabelRule(control, values, label.stem);
    }
    // Repaints both edits with the colours just read.
    paintFields();
}

void MacroDelayGroup::applyTexts(const LanguageTexts& texts) {
    const QString face = QString::fromStdString(texts.fontName());
    for (const GroupLabel& label : kLabels) {
        if (auto* control = m_box->findChild<QLabel*>(label.name)) {
            control->setText(QString::fromStdString(texts.text(label.textKey)));
            setFace(control, face);
        }
    }
}

DelaySetting MacroDelayGroup::delaySetting() const {
    DelaySetting setting;
    setting.mode = m_delay->mode();
    // limitDelayText bounds the typed text before conversion.
    setting.fixedDelay =
        static_cast<unsigned>(std::stoul(limitDelayText(m_fixedDelay->text().toStdString())));
    return setting;
}

StopSetting MacroDelayGroup::stopSetting() const {
    StopSetting setting;
    // When neither radio is checked, which is the play-once case, mode keeps StopSetting's default
    // value.
    if (m_stopRadios[0]->isChecked())
        setting.mode = StopMode::UntilReleased;
    else if (m_stopRadios[1]->isChecked())
        setting.mode = StopMode::Cycles;
    setting.count = std::stoi(limitStopCountText(m_stopCount->text().toStdString()));
    return setting;
}

void MacroDelayGroup::chooseDelayMode(DelayMode mode) {
    m_delay->choose(mode);
    paintFields();
}

void MacroDelayGroup::showDecoded(const DecodeResult& decoded) {
    // Only a fixed-delay header carries a delay to show; for other modes the edit keeps its
    // previous text.
    if (decoded.delayMode == DelayMode::Fixed)
        m_fixedDelay->setText(QString::number(decoded.fixedDelay));
    chooseDelayMode(decoded.delayMode);
    switch (decoded.stop) {
    case StopChoice::None:
        showStopMode(StopMode::PlayOnce);
        break;
    case StopChoice::UntilReleased:
        showStopMode(StopMode::UntilReleased);
        break;
    // The count is written before the mode is shown, so the edit already holds the decoded cycles
    // when it is painted active.
    case StopChoice::Cycles:
        m_stopCount->setText(QString::number(decoded.stopCount));
        showStopMode(StopMode::Cycles);
        break;
    // Unchanged leaves both the stop choice and the count as they were.
    case StopChoice::Unchanged:
        break;
    }
}

void MacroDelayGroup::showStopMode(StopMode mode) {
    const bool enter = mode == StopMode::UntilReleased;
    const bool count = mode == StopMode::Cycles;
    m_stopPictures[0]->setPixmap(skinPixmap(enter ? kChosen : kNotChosen));
    m_stopPictures[1]->setPixmap(skinPixmap(count ? kChosen : kNotChosen));
    // Play once checks neither radio: the group lets go of its checked button for a moment.
    m_stopGroup->setExclusive(false);
    m_stopRadios[0]->setChecked(enter);
    m_stopRadios[1]->setChecked(count);
    // Restores exclusivity so later clicks keep at most one radio checked.
    m_stopGroup->setExclusive(true);
    paintFields();
}

void MacroDelayGroup::stopChoiceClicked(StopMode mode) {
    // showStopMode does not emit, so only user clicks reach the page as a change.
    showStopMode(mode);
    emit stopModeChanged();
}

// textEdited fires only for user typing, so the setText below does not call this again. The signal
// is emitted even when the text was kept, since a new count is a stop change.
void MacroDelayGroup::stopCountEdited() {
    const std::string typed = m_stopCount->text().toStdString();
    const std::string kept = limitStopCountText(typed);
    if (kept != typed)
        m_stopCount->setText(QString::fromStdString(kept));
    emit stopModeChanged();
}

// Rewrites the text only when limitDelayText changed it. No signal is sent because the fixed delay
// is read on demand through delaySetting.
void MacroDelayGroup::delayEdited() {
    const std::string typed = m_fixedDelay->text().toStdString();
    const std::string kept = limitDelayText(typed);
    if (kept != typed)
        m_fixedDelay->setText(QString::fromStdString(kept));
}

void MacroDelayGroup::setRecording(bool recording) {
    m_recording = recording;
    // Disabling the box blocks clicks on every picture, caption and edit inside it during a
    // recording.
    m_box->setEnabled(!recording);
    paintFields();
}

void MacroDelayGroup::paintFields() {
    // The fixed-delay edit is greyed while recording or whenever the mode is not fixed; the cycle
    // count is greyed unless the cycles radio is checked.
    paintEdit(m_fixedDelay, m_editColours, m_recording || m_delay->mode() != DelayMode::Fixed);
    paintEdit(m_stopCount, m_editColours, !m_stopRadios[1]->isChecked());
}

} // namespace gm
