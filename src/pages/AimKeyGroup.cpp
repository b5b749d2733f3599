/*
 * Drives the AIM level row on the advanced page: a row of clickable step pictures and a slider,
 * with a caption and a value label. showLevel draws both controls from aimLevelView. The AimKey
 * logic object decides what a step click or slider release writes, and applied() shows its
 * outcome, resetting to level 1 or showing a message. m_level holds the level a new AIM key gets.
 * m_shownIndex holds the index whose value text is on display, so a language change can redraw it.
 */
#include "pages/AimKeyGroup.h"

#include "config/UserSectionFields.h"
#include "shell/PageLayoutPass.h"
#include "shell/PageNaming.h"
#include "widgets/ClickLabel.h"
#include "widgets/SkinImages.h"
#include "widgets/SkinSlider.h"

#include <QLabel>
#include <QSignalBlocker>
#include <QWidget>

namespace gm {

namespace {

// Each level has a slider stop at index * kSliderStopScale, so the last level sits at the maximum.
// Single and page steps move one stop at a time.
constexpr int kSliderMaximum = (kAimLevels - 1) * kSliderStopScale;
constexpr int kSliderHeight = 25; // the thumb picture's height
// Only the low four bits of the user section's profile byte select the profile.
constexpr int kProfileMask = 0x0F;
constexpr const char* kMarked = "Bar2_E";
constexpr const char* kUnmarked = "Bar2_D";

// Sets only WindowText, and only when the layout has the colour; an absent colour leaves the
// palette as it is.
void setColour(QWidget* widget, const std::optional<LayoutColour>& colour) {
    if (!colour)
        return;
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, QColor(colour->r, colour->g, colour->b));
    widget->setPalette(palette);
}

void setPointSize(QWidget* widget, int size) {
    QFont font = widget->font();
    font.setPointSize(std::max(1, size));
    widget->setFont(font);
}

} // namespace

// m_logic is built from members of m_context, so m_context must be declared before m_logic for it
// to be initialised first.
AimKeyGroup::AimKeyGroup(QWidget* page, PageContext context)
    : QObject(page), m_context(std::move(context)),
      m_logic(m_context.config, m_context.link, m_context.bulkTransfer, m_context.text()) {
    m_name = new QLabel(page);
    m_name->setObjectName("lbl_AIMDPI");
    m_value = new QLabel(page);
    m_value->setObjectName("lbl_AIMDPIValue");
    for (int step = 1; step <= kAimLevels; ++step) {
        auto* picture = new ClickLabel(page);
        picture->setObjectName(QString("Img_AIMDPI_%1").arg(step));
        m_steps[static_cast<std::size_t>(step - 1)] = picture;
        // Steps are numbered from 1, and each picture captures its own step number for
        // stepClicked.
        connect(picture, &ClickLabel::clicked, this, [this, step] { stepClicked(step); });
    }
    m_slider = new SkinSlider(page);
    m_slider->setObjectName("slider_AIM");
    m_slider->setRange(0, kSliderMaximum);
    m_slider->setSingleStep(kSliderStopScale);
    m_slider->setPageStep(kSliderStopScale);
    connect(m_slider, &QSlider::valueChanged, this, &AimKeyGroup::sliderMoved);
    connect(m_slider, &SkinSlider::released, this, &AimKeyGroup::sliderReleased);
    // Setting the pictures here gives every step a pixmap, and applyLayout measures the step size
    // from that pixmap.
    showLevel(1);
}

AimKeyGroup::~AimKeyGroup() = default;

SlotNames AimKeyGroup::slotNames() const {
    const NamingContext naming =
        pageNamingContext(m_context.config, m_context.text(), m_context.libraryCodes());
    return slotNamesFromCodes(m_context.config.functionCodes, naming);
}

// --- layout and language ---------------------------------------------------------------------

void AimKeyGroup::applyLayout(const PageLayoutValues& values) {
    // The AIMDPI_Steps_D key marks whether the pass reached this row; without it, nothing in the
    // group is moved.
    if (!values.has("AIMDPI_Steps_D"))
        return; // the pass stopped before the AIM row
    const int size = values.value("Size_D");
    setPointSize(m_value, size);
    setPointSize(m_name, size + 1);
    setColour(m_name, values.colour("Color_D_Selected"));
    setColour(m_value, values.colour("Color_D_notSelected"));
    m_name->move(values.value("AIMDPI_X"), values.value("AIMDPI_Y"));
    m_value->move(values.value("AIMDPI_Value_X"), values.value("AIMDPI_Value_Y"));

    // The steps follow the CPI rows: across by the step-row rule, or upwards from Y.
    const int x = values.value("AIMDPI_Steps_X");
    const int y = values.value("AIMDPI_Steps_Y");
    const int gap = values.value("AIMDPI_Steps_D");
    const QSize first = m_steps[0]->pixmap().size();
    // An orientation of 1 lays the steps left to right, and any other value stacks them upwards.
    // For example, with width 20 and gap 4, the third step (n = 2) goes to x + 48 across, or to y
    // - 2*(height + 4) upwards.
    const bool across = values.value("DPI_Orientation") == 1;
    for (std::size_t i = 0; i < m_steps.size(); ++i) {
        const int n = static_cast<int>(i);
        if (across)
            m_steps[i]->move(x + n * (first.width() + gap), y);
        else
            m_steps[i]->move(x, y - n * (first.height() + gap));
    }
    // The slider covers the steps' span from the first left edge to the last right edge, so a
    // release x on the slider matches a step position.
    const int rowWidth = kAimLevels * first.width() + (kAimLevels - 1) * gap;
    m_slider->setGeometry(x, y, rowWidth, kSliderHeight);
    if (const auto background = values.colour("Color_BG_Slider"))
        m_slider->setBackground(QColor(background->r, background->g, background->b));
    // Redraws the current level after the geometry changes, since the pictures and the slider
    // value are set only in showLevel.
    showLevel(m_level);
}

void AimKeyGroup::applyTexts(const LanguageTexts& texts) {
    const QString face = QString::fromStdString(texts.fontName());
    for (QLabel* label : {m_name, m_value}) {
        QFont font = label->font();
        if (!face.isEmpty())
            font.setFamily(face);
        label->setFont(font);
    }
    m_name->setText(QString::fromStdString(texts.text("Str871")));
    m_name->adjustSize();
    // Fetches the value text again for the same index, so it changes to the new language.
    showValueOfIndex(m_shownIndex);
}

// --- showing ---------------------------------------------------------------------------------

void AimKeyGroup::showValueOfIndex(int index) {
    m_shownIndex = index;
    m_value->setText(
        QString::fromStdString(m_context.texts().text(aimLevelView(index + 1, 0, 0).valueTextKey)));
    m_value->adjustSize();
}

void AimKeyGroup::showLevel(int level) {
    const AimLevelView view =
        aimLevelView(level, m_context.switches.dpiLedStatus, m_context.switches.barConfigType);
    for (std::size_t i = 0; i < m_steps.size(); ++i) {
        const QPixmap picture = skinPixmap(view.steps[i] ? kMarked : kUnmarked);
        m_steps[i]->setPixmap(picture);
        m_steps[i]->resize(picture.size());
        m_steps[i]->setVisible(view.visible.steps);
    }
    m_slider->setVisible(view.visible.slider);
    {
        // The blocker keeps setValue from reaching sliderMoved, so drawing a level never asks the
        // logic for a change.
        const QSignalBlocker blocker(m_slider);
        m_slider->setValue(view.sliderValue);
    }
    showValueOfIndex(view.level - 1);
}

void AimKeyGroup::RefreshAIMKey() {
    // When the logic returns no level, m_level and the display stay as they were.
    const int profile = fieldValue(m_context.config.copies.user, user::kProfileByte) & kProfileMask;
    const std::optional<int> shown =
        gm::RefreshAIMKey(m_context.config.functionCodes, slotNames(), profile, m_context.text());
    if (!shown)
        return; // an AIM key without a level the row can show leaves the display as it is
    m_level = *shown;
    showLevel(m_level);
}

// --- changing --------------------------------------------------------------------------------

void AimKeyGroup::stepClicked(int step) {
    // Clicks are ignored during a bulk transfer. Otherwise the new level is drawn and mirrored to
    // the combo before SettingAIMKey writes it. If the write fails, applied() may then reset the
    // display to level 1.
    if (m_context.bulkTransfer)
        return;
    m_level = step;
    showLevel(step);
    emit comboItemShown(step - 1);
    applied(m_logic.SettingAIMKey(step, slotNames()));
}

void AimKeyGroup::sliderMoved(int value) {
    // The logic returns an index only when the value text should change; otherwise the label stays
    // put while dragging.
    if (const std::optional<int> index =
            m_logic.slider_AIMChange(value, m_slider->maximum(), m_shownIndex))
        showValueOfIndex(*index);
}

// x is the release position on the slider. The logic uses it with the slider's width and value to
// pick the stop, and may also apply the setting.
void AimKeyGroup::sliderReleased(int x) {
    const AimKey::SliderRelease release = m_logic.slider_AIMMouseUp(
        m_slider->value(), m_slider->maximum(), x, m_slider->width(), slotNames());
    showValueOfIndex(release.index);
    {
        // The thumb settles on its stop, also after a drag.
        const QSignalBlocker blocker(m_slider);
        // The snap to index * kSliderStopScale is done with signals blocked, so it does not go
        // through sliderMoved again.
        m_slider->setValue(release.index * kSliderStopScale);
    }
    if (!release.changed)
        return;
    m_level = release.index + 1;
    showLevel(m_level);
    emit comboItemShown(release.index);
    applied(release.setting);
}

void AimKeyGroup::applied(const AimSettingResult& result) {
    // A reset runs after the chosen level was drawn, so the row and the combo end at level 1
    // whatever was clicked.
    if (result.resetToLevel1) {
        m_level = 1;
        showLevel(1);
        emit comboItemShown(0);
    }
    if (result.messageKey)
        m_context.message(*result.messageKey);
}

} // namespace gm
