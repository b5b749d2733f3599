/*
 * Runs the Light page's speed controls. There is a row of clickable speed steps with numbers and
 * its slider, a second step row and slider for the MCU LED strip, and the two light options, full
 * and half. refresh reads the step time and the patch LED block from the working copies and
 * redraws both rows, their sliders and the light pictures. showRows then shows each row as steps
 * or as a slider, as the bar type switch says. Clicks and slider releases redraw first, then send
 * through the shared LightingWriter, and changed is emitted only when a write was sent.
 */
#include "pages/LightingSpeedGroup.h"

#include "config/SectionField.h"
#include "operations/Lighting.h"
#include "pages/LightingLayout.h"
#include "shell/PageLayoutPass.h"
#include "skin/LanguageTexts.h"
#include "widgets/ClickLabel.h"
#include "widgets/SkinImages.h"
#include "widgets/SkinSlider.h"

#include <QLabel>
#include <QSignalBlocker>
#include <QWidget>

namespace gm {

namespace {

// A row of N steps has N - 1 stops, so slider stop k stands for step k + 1.
constexpr int kSpeedStops = kSpeedLevels - 1;       // slider_RGB_Speed: 0..900
constexpr int kMcuStops = kMCULedSpeedSegments - 1; // slider_MCULED_Speed: 0..700
constexpr int kSliderHeight = 25;                   // the thumb picture's height
constexpr int kNumberInset = 4;                     // a step's number, right of its left edge
constexpr int kNumberDrop = 24;                     // and below its top
constexpr int kNumberWidth = 20;
constexpr int kLightLabelInsetX = 4; // light captions at (X - 4, Y - 2)
constexpr int kLightLabelInsetY = 2;
// The item values the two light options pass to lightClicked and that showLight compares against.
constexpr int kFullLight = 1;
constexpr int kHalfLight = 0;
constexpr const char* kMarked = "Bar1_E";
constexpr const char* kUnmarked = "Bar1_D";
constexpr const char* kRadioOn = "RdS_E";
constexpr const char* kRadioOff = "RdS_D";

SkinSlider* makeSlider(QWidget* page, const char* name, int stops) {
    auto* slider = new SkinSlider(page);
    slider->setObjectName(name);
    // The range is stops * kSliderStopScale, and single and page steps are one stop each, so keys
    // and page clicks move by whole stops; stop 3 is the value 3 * kSliderStopScale.
    slider->setRange(0, stops * kSliderStopScale);
    slider->setSingleStep(kSliderStopScale);
    slider->setPageStep(kSliderStopScale);
    return slider;
}

template <std::size_t N>
void drawRow(const std::array<ClickLabel*, N>& steps, const SegmentMarks<N>& marks) {
    for (std::size_t i = 0; i < N; ++i) {
        const QPixmap picture = skinPixmap(marks[i] ? kMarked : kUnmarked);
        steps[i]->setPixmap(picture);
        steps[i]->resize(picture.size());
    }
}

void setSliderValue(SkinSlider* slider, int value) {
    // Signals are blocked so that a value set from code does not reach the drag gesture connected
    // to valueChanged.
    const QSignalBlocker blocker(slider);
    slider->setValue(value);
}

} // namespace

LightingSpeedGroup::LightingSpeedGroup(QWidget* page, PageContext context, LightingWriter& writer)
    : QObject(page), m_context(std::move(context)), m_writer(writer) {
    // Makes a named label on the page, with optional text.
    const auto label = [page](const QString& name, const QString& text = {}) {
        auto* created = new QLabel(text, page);
        created->setObjectName(name);
        return created;
    };
    m_heading = label("lbl_LED_Effect_Setting");
    m_slow = label("lbl_LED_Effect_Slow");
    m_fast = label("lbl_LED_Effect_Fast");
    m_lightHeading = label("lbl_LED_Light");

    for (int level = 1; level <= kSpeedLevels; ++level) {
        auto* step = new ClickLabel(page);
        step->setObjectName(QString("Img_Fall%1").arg(level));
        // The lambda captures the 1-based level.
        connect(step, &ClickLabel::clicked, this, [this, level] { selectLevel(level); });
        m_steps[static_cast<std::size_t>(level - 1)] = step;
        m_stepNumbers[static_cast<std::size_t>(level - 1)] =
            label(QString("lbl_Fall%1").arg(level), QString::number(level));
    }
    m_speedSlider = makeSlider(page, "slider_RGB_Speed", kSpeedStops);
    connect(m_speedSlider, &QSlider::valueChanged, this, [this](int value) {
        // While dragging, the gesture gets the raw value, the range, the stop count and the stop
        // now shown (m_level - 1); the level changes only on release.
        m_speedGesture.drag(value, m_speedSlider->maximum(), kSpeedStops, m_level - 1);
    });
    connect(m_speedSlider, &SkinSlider::released, this, &LightingSpeedGroup::speedSliderReleased);

    for (int segment = 1; segment <= kMCULedSpeedSegments; ++segment) {
        auto* step = new ClickLabel(page);
        step->setObjectName(QString("Img_MCULEDStep_%1").arg(segment));
        connect(step, &ClickLabel::clicked, this, [this, segment] { mcuStepClicked(segment); });
        m_mcuSteps[static_cast<std::size_t>(segment - 1)] = step;
        m_mcuStepNumbers[static_cast<std::size_t>(segment - 1)] =
            label(QString("lbl_MCULEDStep_%1").arg(segment), QString::number(segment));
    }
    m_mcuSlider = makeSlider(page, "slider_MCULED_Speed", kMcuStops);
    connect(m_mcuSlider, &QSlider::valueChanged, this, [this](int value) {
        // The MCU drag takes the current step item as its starting stop.
        m_mcuGesture.drag(value, m_mcuSlider->maximum(), kMcuStops, m_items.stepItem);
    });
    connect(m_mcuSlider, &SkinSlider::released, this, &LightingSpeedGroup::mcuSliderReleased);

    // Builds an option's picture and caption, both sending the same light item.
    const auto light = [this, page](const char* image, const char* caption, int item) {
        auto* picture = new ClickLabel(page);
        picture->setObjectName(image);
        auto* click = new ClickLabel(page);
        click->setObjectName(caption);
        // The caption is the click area; its picture takes the same click.
        for (ClickLabel* target : {picture, click})
            connect(target, &ClickLabel::clicked, this, [this, item] { lightClicked(item); });
        return std::pair{picture, click};
    };
    std::tie(m_fullImage, m_fullLabel) = light("Img_MCULED3Control", "lbl_MCULED3Control", 1);
    std::tie(m_halfImage, m_halfLabel) = light("Img_MCULED6Control", "lbl_MCULED6Control", 0);

    // The state shown before any read: level 1, the MCU view of byte 0 and the half light option;
    // showRows then applies the current visibility.
    showLevel(1);
    showMcuSpeed(mcuLedSpeedView(0, m_context.switches.dpiLedStatus));
    showLight(kHalfLight);
    showRows();
}

LightingSpeedGroup::~LightingSpeedGroup() = default;

// --- layout and language ---------------------------------------------------------------------

void LightingSpeedGroup::applyLayout(const PageLayoutValues& values) {
    using namespace lighting;
    // StepTime_D gates the whole step block: without it the rows, numbers and sliders keep their
    // places.
    if (values.has("StepTime_D")) {
        const int size = values.value("Size_E");
        const auto colour = values.colour("Color_E");
        const int x = values.value("StepTime_X");
        const int y = values.value("StepTime_Y");
        const int gap = values.value("StepTime_D");
        // Both rows take their pitch from the MCU row's first picture.
        const int pitch = m_mcuSteps[0]->pixmap().width() + gap;
        const auto placeRow = [&](const auto& steps, const auto& numbers) {
            for (std::size_t i = 0; i < steps.size(); ++i) {
                const int left = x + static_cast<int>(i) * pitch;
                steps[i]->move(left, y);
                numbers[i]->setGeometry(left + kNumberInset, y + kNumberDrop, kNumberWidth,
                                        2 * std::max(1, size));
                setPointSize(numbers[i], size);
                setTextColour(numbers[i], colour);
            }
        };
        placeRow(m_steps, m_stepNumbers);
        placeRow(m_mcuSteps, m_mcuStepNumbers);
        const int width = values.value("StepTime_Width");
        // Both sliders take the rows' origin and the layout's width.
        m_speedSlider->setGeometry(x, y, width, kSliderHeight);
        m_mcuSlider->setGeometry(x, y, width, kSliderHeight);
    }
    const auto placeLight = [&](ClickLabel* image, ClickLabel* label, const char* stem) {
        const std::string key(stem);
        if (!values.has(key + "_X"))
            return;
        const int lx = values.value(key + "_X");
        const int ly = values.value(key + "_Y");
        image->move(lx, ly);
        // The caption box is the picture grown by 4 px on each side and 2 px at top and bottom; a
        // 16 x 16 picture at (100, 50) gets a caption at (96, 48), 24 x 20.
        label->setGeometry(lx - kLightLabelInsetX, ly - kLightLabelInsetY,
                           image->width() + 2 * kLightLabelInsetX,
                           image->height() + 2 * kLightLabelInsetY);
    };
    placeLight(m_fullImage, m_fullLabel, "LED3Control");
    placeLight(m_halfImage, m_halfLabel, "LED6Control");
    // Slider backgrounds change only when the pass read the colour keys.
    if (const auto background = values.colour("Color_BG_Slider")) {
        const QColor colour(background->r, background->g, background->b);
        m_speedSlider->setBackground(colour);
        m_mcuSlider->setBackground(colour);
    }

    // The page labels come later in the pass and place the light captions once more.
    applyLabelRule(m_heading, values, "LED_Effect_Setting_Lable");
    applyLabelRule(m_slow, values, "LED_Effect_Slow_Lable");
    applyLabelRule(m_fast, values, "LED_Effect_Fast_Lable");
    applyLabelRule(m_lightHeading, values, "LED_Light_Lable");
    // The light captions reuse the mode options' colour but keep their own size and width keys.
    const auto option = values.colour("LED_Mode_Option_Lable");
    for (const auto& [label, stem] : {std::pair{m_fullLabel, "LED_Mode_Light_All_Lable"},
                                      std::pair{m_halfLabel, "LED_Mode_Light_Half_Lable"}}) {
        const std::string key(stem);
        applyLabelRule(label, values, key, option, values.value(key + "_Size"),
                       values.value(key + "_Width"));
    }
    // Visibility is applied again from the flags stored by the last refresh.
    showRows();
}

void LightingSpeedGroup::applyTexts(const LanguageTexts& texts) {
    using namespace lighting;
    // Six labels take a language caption; the step numbers only take the font face, because their
    // text is their number.
    const std::pair<QLabel*, const char*> captions[] = {
        {m_heading, "Str812"},      {m_slow, "Str813"},      {m_fast, "Str814"},
        {m_lightHeading, "Str822"}, {m_fullLabel, "Str823"}, {m_halfLabel, "Str824"},
    };
    for (const auto& [label, key] : captions) {
        setFontFace(label, texts);
        label->setText(languageText(texts, key));
    }
    for (QLabel* number : m_stepNumbers)
        setFontFace(number, texts);
    for (QLabel* number : m_mcuStepNumbers)
        setFontFace(number, texts);
}

// --- showing ---------------------------------------------------------------------------------

void LightingSpeedGroup::refresh(const LightingVisibility& shown) {
    // Stored for showRows, which applyLayout also calls.
    m_shown = shown;
    // The level shown is derived from the stored step time.
    showLevel(speedLevelOfStepTime(fieldValue(m_context.config.copies.vendor, vendor::kStepTime)));
    const PatchLedBlock& block = m_context.config.copies.patchLed;
    // mcuLedItems gets the current items and returns the items to show.
    m_items = m_writer.mcuLedItems(m_items);
    // The MCU view comes from the stored step byte and the DPI LED status switch.
    showMcuSpeed(
        mcuLedSpeedView(fieldValue(block, patchled::kMCULedStep), m_context.switches.dpiLedStatus));
    showLight(m_items.lightItem);
    showRows();
}

void LightingSpeedGroup::setSpeedEnabled(bool enabled) {
    // Only the 10-step row is affected; its slider and the MCU row stay as they are.
    for (ClickLabel* step : m_steps)
        step->setEnabled(enabled);
}

void LightingSpeedGroup::showRows() {
    // row.steps and row.slider choose between steps and slider for both rows; step numbers show
    // only when numOrder is 0.
    const ValueRowVisibility row = valueRowVisibility(m_context.switches.barConfigType);
    const bool numbers = m_context.switches.numOrder == 0;
    for (std::size_t i = 0; i < m_steps.size(); ++i) {
        m_steps[i]->setVisible(m_shown.speedRow && row.steps);
        m_stepNumbers[i]->setVisible(m_shown.speedRow && row.steps && numbers);
    }
    m_speedSlider->setVisible(m_shown.speedRow && row.slider);
    for (std::size_t i = 0; i < m_mcuSteps.size(); ++i) {
        m_mcuSteps[i]->setVisible(m_shown.mcuSpeedRow && row.steps);
        m_mcuStepNumbers[i]->setVisible(m_shown.mcuSpeedRow && row.steps && numbers);
    }
    m_mcuSlider->setVisible(m_shown.mcuSpeedRow && row.slider);
    // The heading and the slow and fast captions show when either speed row does.
    const bool anySpeed = m_shown.speedRow || m_shown.mcuSpeedRow;
    for (QLabel* label : {m_heading, m_slow, m_fast})
        label->setVisible(anySpeed);
    for (QWidget* light : {static_cast<QWidget*>(m_fullImage), static_cast<QWidget*>(m_fullLabel),
                           static_cast<QWidget*>(m_halfImage), static_cast<QWidget*>(m_halfLabel),
                           static_cast<QWidget*>(m_lightHeading)})
        light->setVisible(m_shown.lightModes);
}

void LightingSpeedGroup::showLevel(int level) {
    m_level = level;
    // The marks depend on the level and the DPI LED status, and the slider moves to the level
    // without signals.
    drawRow(m_steps, segmentMarks<kSpeedLevels>(level, m_context.switches.dpiLedStatus));
    setSliderValue(m_speedSlider, speedSliderValue(level));
}

void LightingSpeedGroup::showMcuSpeed(const MCULedSpeedView& view) {
    drawRow(m_mcuSteps, view.marks);
    setSliderValue(m_mcuSlider, view.sliderValue);
}

void LightingSpeedGroup::showLight(int lightItem) {
    for (const auto& [image, item] :
         {std::pair{m_fullImage, kFullLight}, std::pair{m_halfImage, kHalfLight}}) {
        // The option whose item equals lightItem shows the selected picture; any other value
        // leaves both options unselected.
        const QPixmap picture = skinPixmap(lightItem == item ? kRadioOn : kRadioOff);
        image->setPixmap(picture);
        image->resize(picture.size());
    }
}

// --- the 10-step speed -----------------------------------------------------------------------

void LightingSpeedGroup::selectLevel(int level) {
    // The row is redrawn before the write, so it shows the click whatever selectSpeedLevel
    // returns.
    showLevel(level);
    if (m_writer.selectSpeedLevel(level) == FieldWriteResult::Sent)
        emit changed();
}

void LightingSpeedGroup::speedSliderReleased(int x) {
    // The gesture picks the stop from the value, the range and the release x against the slider
    // width, and the slider then snaps to that stop.
    const SliderGesture::Release release = m_speedGesture.release(
        m_speedSlider->value(), m_speedSlider->maximum(), kSpeedStops, x, m_speedSlider->width());
    setSliderValue(m_speedSlider, release.stop * kSliderStopScale);
    // The level is stop + 1; releasing on the level already shown sends nothing.
    if (release.stop + 1 != m_level)
        selectLevel(release.stop + 1);
}

// --- the MCU LED strip -----------------------------------------------------------------------

void LightingSpeedGroup::mcuStepClicked(int segment) {
    // Turns the 1-based segment into a 0-based item; applyMcu draws and sends it.
    m_items.stepItem = segment - 1;
    applyMcu();
}

void LightingSpeedGroup::lightClicked(int lightItem) {
    // The light picture and m_items change even when applyMcu then stops because the type is not
    // MCULED.
    showLight(lightItem);
    m_items.lightItem = lightItem;
    applyMcu();
}

void LightingSpeedGroup::mcuSliderReleased(int x) {
    const SliderGesture::Release release = m_mcuGesture.release(
        m_mcuSlider->value(), m_mcuSlider->maximum(), kMcuStops, x, m_mcuSlider->width());
    setSliderValue(m_mcuSlider, release.stop * kSliderStopScale);
    // Releasing on the current item sends nothing.
    if (release.stop == m_items.stepItem)
        return;
    m_items.stepItem = release.stop;
    applyMcu();
}

void LightingSpeedGroup::applyMcu() {
    // For any other LED type the items keep the change, but nothing is drawn or sent.
    if (m_writer.ledType() != LedType::MCULED)
        return;
    // Step item i is stored as 7 - i, so the row marks segment i + 1.
    showMcuSpeed(mcuLedSpeedView(static_cast<std::uint8_t>(kMcuStops - m_items.stepItem),
                                 m_context.switches.dpiLedStatus));
    showLight(m_items.lightItem);
    // All the items go out together; changed is emitted only when the write was Sent.
    if (m_writer.applyMCULed(m_items) == FieldWriteResult::Sent)
        emit changed();
}

} // namespace gm
