/*
 * Shows and changes the desktop's pointer speed, double-click speed and wheel lines, plus the
 * enhance-precision and one-screen-at-a-time checks, through a PointerSettings store. readStore
 * copies the store's levels into m_levels, draws the bars, sliders and checks, and enables only
 * the controls whose setting the store can write. Clicks and slider releases change m_levels
 * through choose or a toggle, then apply writes the whole set back and shows either the write
 * error or the read hint. Without a store at construction, the group waits for the page's first
 * Show and creates one then. The layout and language passes only place and style the controls.
 */
#include "pages/PointerSettingsGroup.h"

#include "config/SliderRuler.h"
#include "pages/AdvancedPageStyle.h"
#include "shell/PageLayoutPass.h"
#include "widgets/ClickLabel.h"
#include "widgets/SkinImages.h"
#include "widgets/SkinSlider.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <string>

namespace gm {

namespace {

constexpr const char* kMarked = "Bar1_E";
constexpr const char* kUnmarked = "Bar1_D";
constexpr const char* kCheckOn = "CbS_E";
constexpr const char* kCheckOff = "CbS_D";
// Also the slider's height, and it is added once to the width below. With a ruler step of 26, the
// slider is 10 × 26 + 25 = 285 pixels wide.
constexpr int kSliderHeight = 25; // the thumb picture's height
// The ruler of a mouse-up gives the stops 26 pixels apart from 6 on; a 25-pixel thumb puts
// its centre on each of them at this width.
constexpr int kSliderWidth = 10 * static_cast<int>(kPointerSliderRulerStep) + kSliderHeight;
// Offset of each level number from the top-left of its step picture.
constexpr int kNumberOffsetX = 4;
constexpr int kNumberOffsetY = 24;
// Extra pixels around a check picture that enlarge its clickable label.
constexpr int kCheckMargin = 2;
constexpr int kPrecisionLabelLeft = 8; // its label starts further left than the check rule's
constexpr QPoint kHintOffset{-8, 28};  // under "Scroll one screen at a time"
constexpr int kHintWidth = 320;

constexpr std::array<PointerSetting, 3> kRowSettings{
    PointerSetting::Speed, PointerSetting::DoubleClick, PointerSetting::WheelLines};
// Indexed by row number in applyLayout and readStore, in parallel with m_rows.
constexpr std::array<const char*, 3> kRowStems{"Spd", "DbSpd", "ScrSpd"};

bool writable(const PointerSettings& store, PointerSetting setting) {
    // Any access other than ReadWrite leaves the setting's controls taking no clicks.
    return store.access(setting) == PointerAccess::ReadWrite;
}

void setPicture(QLabel* label, const char* picture) {
    const QPixmap pixmap = skinPixmap(picture);
    label->setPixmap(pixmap);
    // Resizing makes the label's clickable area match the picture.
    label->resize(pixmap.size());
}

} // namespace

PointerSettingsGroup::PointerSettingsGroup(QWidget* page, PageContext context,
                                           std::unique_ptr<PointerSettings> store)
    : QObject(page), m_context(std::move(context)), m_store(std::move(store)) {
    createRow(page, SpeedRow, "Spd", "slider_Spd");
    createRow(page, DoubleClickRow, "DbSpd", "slider_DbSpd");
    createRow(page, WheelRow, "ScrSpd", "slider_SrcSpd");
    m_precision = createCheck(page, "IsControl");
    connect(m_precision.label, &ClickLabel::clicked, this, &PointerSettingsGroup::precisionClicked);
    m_oneScreen = createCheck(page, "IsScreen");
    connect(m_oneScreen.label, &ClickLabel::clicked, this, &PointerSettingsGroup::oneScreenClicked);
    m_hint = new QLabel(page);
    m_hint->setObjectName("lbl_PointerHint");
    m_hint->setWordWrap(true);
    m_hint->setFixedWidth(kHintWidth);
    // Without a store, the page is watched until it is first shown, and the store is created
    // there.
    if (m_store)
        readStore();
    else
        page->installEventFilter(this);
}

bool PointerSettingsGroup::eventFilter(QObject* watched, QEvent* event) {
    // This runs only on the first Show with no store. The filter is removed first, so the store is
    // made once; the event still passes on.
    if (event->type() == QEvent::Show && !m_store) {
        watched->removeEventFilter(this);
        // setStore replaces a null result with NoPointerSettings, so m_store is never null after
        // this.
        setStore(makePointerSettings());
    }
    return QObject::eventFilter(watched, event);
}

PointerSettingsGroup::~PointerSettingsGroup() = default;

void PointerSettingsGroup::createRow(QWidget* page, Row row, const char* stem,
                                     const char* sliderName) {
    BarRow& bar = m_rows[row];
    for (int level = 1; level <= kPointerLevelCount; ++level) {
        // Levels count from 1 in the object names, numbers and clicks, while the arrays count from
        // 0.
        const auto i = static_cast<std::size_t>(level - 1);
        bar.steps[i] = new ClickLabel(page);
        bar.steps[i]->setObjectName(QString("Img_%1%2").arg(stem).arg(level));
        connect(bar.steps[i], &ClickLabel::clicked, this,
                [this, row, level] { barClicked(row, level); });
        bar.numbers[i] = new QLabel(QString::number(level), page);
        bar.numbers[i]->setObjectName(QString("lbl_%1%2").arg(stem).arg(level));
    }
    bar.slider = new SkinSlider(page);
    bar.slider->setObjectName(sliderName);
    bar.slider->setRange(0, kPointerSliderMaximum);
    // Arrow and page keys move the slider one stop. A level is chosen only on release.
    bar.slider->setSingleStep(kSliderStopScale);
    bar.slider->setPageStep(kSliderStopScale);
    bar.slider->resize(kSliderWidth, kSliderHeight);
    // Only the release is handled, so dragging changes nothing until the thumb is let go.
    connect(bar.slider, &SkinSlider::released, this,
            [this, row](int x) { sliderReleased(row, x); });
}

PointerSettingsGroup::Check PointerSettingsGroup::createCheck(QWidget* page, const char* stem) {
    Check check;
    check.image = new QLabel(page);
    check.image->setObjectName(QString("Img_%1").arg(stem));
    setPicture(check.image, kCheckOff);
    check.label = new ClickLabel(page);
    check.label->setObjectName(QString("lbl_%1").arg(stem));
    // The label is larger by the margin on every side, so a 16×16 picture gives a 20×20 label.
    check.label->resize(check.image->size() + QSize(2 * kCheckMargin, 2 * kCheckMargin));
    check.box = new QCheckBox(page);
    check.box->setObjectName(QString("cb_%1").arg(stem));
    // The hidden check box only holds the checked state; the picture shows it.
    check.box->hide();
    return check;
}

// --- layout and language ---------------------------------------------------------------------

void PointerSettingsGroup::applyLayout(const PageLayoutValues& values) {
    const std::optional<LayoutColour> numbers = values.colour("Color_D_notSelected");
    const std::optional<LayoutColour> background = values.colour("Color_BG_Slider");
    // The product's bar configuration type decides whether the steps, the slider or both are
    // shown.
    const ValueRowVisibility visible = valueRowVisibility(m_context.switches.barConfigType);
    for (std::size_t row = 0; row < RowCount; ++row) {
        BarRow& bar = m_rows[row];
        for (QLabel* number : bar.numbers) {
            if (values.has("Size_D"))
                advanced::setPointSize(number, values.value("Size_D"));
            advanced::setFontColour(number, numbers);
            number->adjustSize();
        }
        for (ClickLabel* step : bar.steps)
            step->setVisible(visible.steps);
        bar.slider->setVisible(visible.slider);
        if (background)
            bar.slider->setBackground(advanced::qColour(*background));
        placeRow(values, static_cast<Row>(row), kRowStems[row]);
        drawBar(static_cast<Row>(row)); // DPILED_Status is known by now
    }
    // Each check is placed only when its _Y key was read. The precision label starts 8 pixels left
    // of its picture, the one-screen label 2 pixels left.
    if (values.has("IsControl_Y")) {
        const QPoint at(values.value("IsControl_X"), values.value("IsControl_Y"));
        m_precision.image->move(at);
        m_precision.label->move(at - QPoint(kPrecisionLabelLeft, 0));
    }
    if (values.has("IsScreen_Y")) {
        const QPoint at(values.value("IsScreen_X"), values.value("IsScreen_Y"));
        m_oneScreen.image->move(at);
        m_oneScreen.label->move(at - QPoint(kCheckMargin, 0));
        m_hint->move(at + kHintOffset);
    }
    advanced::setFontColour(m_hint, numbers);
}

void PointerSettingsGroup::placeRow(const PageLayoutValues& values, Row row, const char* stem) {
    const std::string key = stem;
    if (!values.has(key + "_D"))
        return;
    BarRow& bar = m_rows[row];
    const QPoint origin(values.value(key + "_X"), values.value(key + "_Y"));
    // Pitch is the step picture's width plus the gap _D. A 20-pixel picture with _D of 6 puts the
    // steps at X, X+26, X+52 and so on.
    const int pitch = skinPixmap(kUnmarked).width() + values.value(key + "_D");
    for (std::size_t i = 0; i < bar.steps.size(); ++i) {
        const QPoint at = origin + QPoint(static_cast<int>(i) * pitch, 0);
        bar.steps[i]->move(at);
        bar.numbers[i]->move(at + QPoint(kNumberOffsetX, kNumberOffsetY));
    }
    // The slider shares the row's origin with the first step.
    bar.slider->move(origin);
}

void PointerSettingsGroup::applyTexts(const LanguageTexts& texts) {
    const QString face = QString::fromStdString(texts.fontName());
    for (BarRow& bar : m_rows) {
        for (QLabel* number : bar.numbers) {
            // Only the level numbers carry text here; adjustSize refits them to the new face.
            advanced::setFontFace(number, face);
            number->adjustSize();
        }
    }
}

// --- showing ---------------------------------------------------------------------------------

void PointerSettingsGroup::setStore(std::unique_ptr<PointerSettings> store) {
    m_store = store ? std::move(store) : std::make_unique<NoPointerSettings>();
    readStore();
}

void PointerSettingsGroup::readStore() {
    const PointerReadResult read = m_store->read();
    // The levels are taken even when the read reports an error.
    m_levels = read.levels;
    for (std::size_t row = 0; row < RowCount; ++row) {
        m_rows[row].writable = writable(*m_store, kRowSettings[row]);
        drawBar(static_cast<Row>(row));
        moveSlider(static_cast<Row>(row));
    }
    m_precision.writable = writable(*m_store, PointerSetting::EnhancePrecision);
    // One-screen can be changed only when the wheel row can be changed too.
    m_oneScreen.writable =
        m_rows[WheelRow].writable && writable(*m_store, PointerSetting::ScrollOneScreen);
    drawChecks();
    enableControls();

    // One line under the controls says why some of them take no clicks.
    if (m_store->backend() == PointerBackend::None) {
        m_readHint = std::string(kNoPointerStoreHint);
    } else if (!read.error.empty()) {
        m_readHint = read.error;
    } else {
        std::string missing;
        for (PointerSetting setting :
             {PointerSetting::Speed, PointerSetting::EnhancePrecision, PointerSetting::DoubleClick,
              PointerSetting::WheelLines, PointerSetting::ScrollOneScreen}) {
            if (m_store->access(setting) == PointerAccess::ReadWrite)
                continue;
            missing += (missing.empty() ? "" : ", ") + std::string(pointerSettingName(setting));
        }
        m_readHint = missing.empty() ? "" : "Not kept by this desktop: " + missing + ".";
    }
    // m_readHint is kept so that apply can restore it after a successful write.
    showHint(m_readHint);
}

int PointerSettingsGroup::levelOf(Row row) const {
    switch (row) {
    case SpeedRow:
        return m_levels.speedLevel;
    case DoubleClickRow:
        return m_levels.doubleClickLevel;
    case WheelRow:
    case RowCount:
        break;
    }
    // While one-screen is on, the wheel row shows the remembered level instead of the current
    // wheel level. RowCount falls through to the wheel case.
    return m_levels.scrollOneScreen() ? m_levels.rememberedWheelLevel : m_levels.wheelLevel;
}

void PointerSettingsGroup::drawBar(Row row) {
    // Which steps are marked depends on both the level and the product's DPI LED status.
    const PointerBarMarks marks = pointerBarMarks(levelOf(row), m_context.switches.dpiLedStatus);
    for (std::size_t i = 0; i < marks.size(); ++i)
        setPicture(m_rows[row].steps[i], marks[i] ? kMarked : kUnmarked);
}

void PointerSettingsGroup::moveSlider(Row row) {
    // Blocking signals keeps this programmatic move from reporting a change.
    const QSignalBlocker blocker(m_rows[row].slider);
    m_rows[row].slider->setValue(sliderValueOfPointerLevel(levelOf(row)));
}

void PointerSettingsGroup::drawChecks() {
    m_precision.box->setChecked(m_levels.enhancePrecision());
    setPicture(m_precision.image, m_levels.enhancePrecision() ? kCheckOn : kCheckOff);
    m_oneScreen.box->setChecked(m_levels.scrollOneScreen());
    setPicture(m_oneScreen.image, m_levels.scrollOneScreen() ? kCheckOn : kCheckOff);
}

// Controls of a setting the store cannot change take no clicks; with "one screen at a time" on
// the wheel row takes none either.
void PointerSettingsGroup::enableControls() {
    for (std::size_t row = 0; row < RowCount; ++row) {
        BarRow& bar = m_rows[row];
        // The wheel row is also disabled while one-screen is on.
        const bool enabled = bar.writable && (row != WheelRow || !m_levels.scrollOneScreen());
        for (std::size_t i = 0; i < bar.steps.size(); ++i) {
            advanced::setUsable(bar.steps[i], enabled);
            advanced::setUsable(bar.numbers[i], enabled);
        }
        advanced::setUsable(bar.slider, enabled);
    }
    m_precision.label->setEnabled(m_precision.writable);
    advanced::setUsable(m_precision.image, m_precision.writable);
    m_oneScreen.label->setEnabled(m_oneScreen.writable);
    advanced::setUsable(m_oneScreen.image, m_oneScreen.writable);
}

void PointerSettingsGroup::showHint(const std::string& text) {
    m_hint->setText(QString::fromStdString(text));
    m_hint->adjustSize();
    // The hint line is hidden when there is nothing to say.
    m_hint->setVisible(!text.empty());
}

// --- changing --------------------------------------------------------------------------------

void PointerSettingsGroup::choose(Row row, int level) {
    switch (row) {
    case SpeedRow:
        m_levels.chooseSpeed(level);
        break;
    case DoubleClickRow:
        m_levels.chooseDoubleClick(level);
        break;
    case WheelRow:
    case RowCount:
        m_levels.chooseWheel(level); // the level to return to from "one screen" too
        break;
    }
}

void PointerSettingsGroup::barClicked(Row row, int level) {
    if (!m_rows[row].writable)
        return;
    choose(row, level);
    drawBar(row); // the slider stays where it is
    apply();
}

void PointerSettingsGroup::sliderReleased(Row row, int x) {
    if (!m_rows[row].writable)
        return;
    // The release position is turned into a level, and the thumb snaps to that level's stop.
    const int level = pointerLevelOfSliderX(x);
    {
        const QSignalBlocker blocker(m_rows[row].slider);
        m_rows[row].slider->setValue(sliderValueOfPointerLevel(level));
    }
    choose(row, level); // the bar is not redrawn
    apply();
}

void PointerSettingsGroup::precisionClicked() {
    if (!m_precision.writable)
        return;
    m_levels.toggleEnhancePrecision();
    drawChecks();
    apply();
}

void PointerSettingsGroup::oneScreenClicked() {
    if (!m_oneScreen.writable)
        return;
    m_levels.toggleScrollOneScreen();
    drawChecks();
    // Re-enabling is needed because the wheel row's state depends on one-screen.
    enableControls();
    apply();
}

void PointerSettingsGroup::apply() {
    if (!m_store)
        return; // nothing shown yet, nothing to apply
    // The whole set of levels is written at once. m_levels keeps the new choice even when the
    // write fails.
    const PointerWriteResult result = m_store->apply(m_levels);
    // A failed write shows its error; a successful one puts the read hint back.
    showHint(result.ok() ? m_readHint : result.error);
}

} // namespace gm
