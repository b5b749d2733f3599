/*
 * Builds the Light page's seven mode radios, each a picture, a caption and a hidden QRadioButton,
 * and owns the LightingWriter that the speed and colour groups share. RefreshUI reads the LED type
 * and mode checks from the writer, then captions and shows the radios for that type. It marks the
 * radio of the stored mode code and hands visibility to both groups. A click on a radio's picture
 * or caption goes to modeClicked, which redraws the radios and sends the mode. The groups' changed
 * signals and a sent mode write all surface as settingsChanged.
 */
#include "pages/LightingPage.h"

#include "config/UserSectionFields.h"
#include "pages/LightingColourGroup.h"
#include "pages/LightingLayout.h"
#include "pages/LightingSpeedGroup.h"
#include "shell/PageLayoutPass.h"
#include "skin/LanguageTexts.h"
#include "widgets/ClickLabel.h"
#include "widgets/SkinImages.h"

#include <QButtonGroup>
#include <QLabel>
#include <QLocale>
#include <QRadioButton>
#include <string>

namespace gm {

namespace {

// Skin pictures for a selected and an unselected radio; the speed group uses the same pair for its
// light options.
constexpr const char* kRadioOn = "RdS_E";
constexpr const char* kRadioOff = "RdS_D";

// The mode names the language files lack come from the built-in caption table, in the column
// the engineer page shows.
CaptionColumn captionColumn() {
    // Only a system locale named exactly zh_CN picks the Chinese column; every other locale takes
    // the other one.
    return builtInCaptionColumn(QLocale::system().name() == "zh_CN");
}

} // namespace

LightingPage::LightingPage(QWidget* page, PageContext context, BusyIndicator& busy)
    : QObject(page), m_context(std::move(context)),
      m_writer(m_context.config, m_context.link, busy, m_context.bulkTransfer) {
    setObjectName("LightingPage");
    m_modeHeading = new QLabel(page);
    m_modeHeading->setObjectName("lbl_LED_Mode");
    m_radioGroup = new QButtonGroup(this);
    for (int radio = 1; radio <= kModeRadios; ++radio) {
        const auto i = static_cast<std::size_t>(radio - 1);
        auto* image = new ClickLabel(page);
        image->setObjectName(QString("Img_LED%1").arg(radio));
        image->setPixmap(skinPixmap(kRadioOff));
        image->adjustSize();
        m_modeImages[i] = image;
        auto* caption = new ClickLabel(page);
        caption->setObjectName(QString("lbl_LED%1").arg(radio));
        m_modeCaptions[i] = caption;
        auto* hidden = new QRadioButton(page);
        hidden->setObjectName(QString("rb_LED%1").arg(radio));
        hidden->hide();
        // The button id is the 1-based radio number.
        m_radioGroup->addButton(hidden, radio);
        m_modeRadios[i] = hidden;
        // The picture and the caption both forward the same radio number to modeClicked.
        for (ClickLabel* target : {image, caption})
            connect(target, &ClickLabel::clicked, this, [this, radio] { modeClicked(radio); });
    }
    // Both groups get a copy of the context and share this page's writer by reference.
    m_speed = new LightingSpeedGroup(page, m_context, m_writer);
    m_colours = new LightingColourGroup(page, m_context, m_writer);
    connect(m_speed, &LightingSpeedGroup::changed, this, &LightingPage::settingsChanged);
    connect(m_colours, &LightingColourGroup::changed, this, &LightingPage::settingsChanged);
    // Called last, because RefreshUI also refreshes the two groups, which must exist by then.
    RefreshUI();
}

LightingPage::~LightingPage() = default;

// --- layout and language ---------------------------------------------------------------------

void LightingPage::applyLayout(const PageLayoutValues& values, const LayoutKeptValues&) {
    using namespace lighting;
    // The pass read one set of mode positions: the plain keys for the 7721B product, the _7723
    // keys otherwise.
    const bool plain = values.has("LEDMode1_X");
    // All mode captions share the option colour and size; only the width comes from each radio's
    // own key.
    const auto option = values.colour("LED_Mode_Option_Lable");
    const int optionSize = values.value("LED_Mode_Option_Lable_Size");
    for (int radio = 1; radio <= kModeRadios; ++radio) {
        const auto i = static_cast<std::size_t>(radio - 1);
        const std::string number = std::to_string(radio);
        // For radio 2 the keys are LEDMode2 and LED_Mode_2_Lable, or LEDMode2_7723 and
        // LED_Mode_2_7723_Lable; the width key never takes the suffix.
        const std::string image = "LEDMode" + number + (plain ? "" : "_7723");
        if (values.has(image + "_X"))
            m_modeImages[i]->move(values.value(image + "_X"), values.value(image + "_Y"));
        const std::string caption = "LED_Mode_" + number + (plain ? "" : "_7723") + "_Lable";
        applyLabelRule(m_modeCaptions[i], values, caption, option, optionSize,
                       values.value("LED_Mode_" + number + "_Lable_Width"));
    }
    applyLabelRule(m_modeHeading, values, "LED_Mode_Lable");
    m_speed->applyLayout(values);
    m_colours->applyLayout(values);
}

void LightingPage::applyTexts(const LanguageTexts& texts) {
    lighting::setFontFace(m_modeHeading, texts);
    m_modeHeading->setText(lighting::languageText(texts, "Str821"));
    for (ClickLabel* caption : m_modeCaptions)
        lighting::setFontFace(caption, texts);
    // Captions use the type shown by the last RefreshUI, because the language can change without a
    // new read.
    captionModes(m_shownType);
    m_speed->applyTexts(texts);
    m_colours->applyTexts(texts);
}

void LightingPage::captionModes(LedType type) {
    // RGB and MCULED take their names from the language; Sync and NT from the built-in captions,
    // so that no radio stands without a name.
    const LanguageText text = m_context.text();
    // Each row names the 1-based radio of one mode; radios with no row keep the text they had.
    for (const LedModeRow& row : ledModeRows(type))
        m_modeCaptions[static_cast<std::size_t>(row.radio - 1)]->setText(
            QString::fromStdString(ledModeName(row, text, captionColumn())));
}

// --- showing ---------------------------------------------------------------------------------

void LightingPage::RefreshUI() {
    const LedType type = m_writer.ledType();
    const ModeChecks checks = m_writer.modeChecks();
    // shown decides which radios, speed rows, light options and swatches are visible.
    const LightingVisibility shown = lightingVisibility(type, checks);
    m_shownType = type;
    captionModes(type);
    for (std::size_t i = 0; i < m_modeImages.size(); ++i) {
        m_modeImages[i]->setVisible(shown.modeRadios[i]);
        m_modeCaptions[i]->setVisible(shown.modeRadios[i]);
    }
    // The heading is hidden only when the type is unknown.
    m_modeHeading->setVisible(type != LedType::Unknown);

    // The radio of the stored mode; a code the type does not have marks none.
    const std::uint8_t code = fieldValue(m_context.config.copies.user, user::kLEDModeCode);
    const std::optional<int> position = ledModeListPosition(type, code);
    // position indexes ledModeRows(type), and that row's radio is shown. With no position, radio 0
    // is used, which turns every picture off and checks no hidden radio.
    showModeRadio(position ? ledModeRows(type)[static_cast<std::size_t>(*position)].radio : 0);
    if (type == LedType::NT)
        m_speed->setSpeedEnabled(code != 0);

    // The speed group gets the whole visibility; the colour group gets only its own flag.
    m_speed->refresh(shown);
    m_colours->refresh(shown.colours);
}

void LightingPage::showModeRadio(int radio) {
    m_shownRadio = radio;
    for (int k = 1; k <= kModeRadios; ++k) {
        ClickLabel* image = m_modeImages[static_cast<std::size_t>(k - 1)];
        image->setPixmap(skinPixmap(k == radio ? kRadioOn : kRadioOff));
        image->adjustSize();
    }
    m_radioGroup->setExclusive(false); // so that no radio may be checked
    // Qt does not let the checked button of an exclusive group be unchecked, so this loop must run
    // while exclusivity is off.
    for (QRadioButton* hidden : m_modeRadios)
        hidden->setChecked(false);
    m_radioGroup->setExclusive(true);
    // A radio number outside 1..kModeRadios, including 0, leaves every hidden radio unchecked.
    if (radio >= 1 && radio <= kModeRadios)
        m_modeRadios[static_cast<std::size_t>(radio - 1)]->setChecked(true);
}

// --- choosing a mode -------------------------------------------------------------------------

void LightingPage::modeClicked(int radio) {
    // A radio whose mode the type does not have takes no click (its byte is never sent raw).
    if (!ledTypeModeOfRadio(m_writer.ledTypeMode(), radio))
        return;
    // The radios are redrawn and the speed row enabled before the write, so the screen follows the
    // click whatever chooseModeRadio returns.
    showModeRadio(radio);
    m_speed->setSpeedEnabled(speedEnabledAfterRadio(radio));
    if (m_writer.chooseModeRadio(radio) == FieldWriteResult::Sent)
        emit settingsChanged();
}

} // namespace gm
