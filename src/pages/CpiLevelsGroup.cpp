/*
 * Builds and drives the CPI level controls of the advanced page. Each of the kCpiLevels levels
 * gets a name label, a current-level mark, a hidden radio, a row of step pictures, a slider, a
 * value label and a colour swatch; there is also a level-count combo box and a row of report-rate
 * pictures. applyLayout and applyTexts place and style them, and RefreshUI redraws them from the
 * vendor and user sections of the config copies. User actions are drawn first, then announced by a
 * signal so the engineer page can mirror them, then written through m_settings. The engineer
 * page's own changes come back through the show* methods, which only redraw. Level numbers n are
 * 1-based, while indexes into m_levels and value indexes are 0-based.
 */
#include "pages/CpiLevelsGroup.h"

#include "config/UserSectionFields.h"
#include "config/VendorSectionFields.h"
#include "pages/AdvancedPageStyle.h"
#include "shell/PageLayoutPass.h"
#include "widgets/ClickLabel.h"
#include "widgets/SkinImages.h"
#include "widgets/SkinSlider.h"

#include <QButtonGroup>
#include <QColorDialog>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>
#include <string>

namespace gm {

namespace {

using advanced::qColour;
using advanced::setFontColour;
using advanced::setFontFace;
using advanced::setPointSize;

// The slider has one stop per value step, so its range is 0..(steps-1)*scale and step index i sits
// at slider value i*scale; with 8 steps and a scale of 10, for instance, the range is 0..70 and
// index 3 sits at 30.
constexpr int kSliderStops = static_cast<int>(kValueSteps) - 1;
constexpr int kSliderMaximum = kSliderStops * kSliderStopScale;
// placeLevel gives every slider this height under its step row.
constexpr int kSliderHeight = 25; // the thumb picture's height
// A rate label is 2*margin wider and margin taller than its picture, and it is moved margin left
// and margin/2 up; with 4 the picture sits 4 px from the label's left and right edges and 2 px
// from its top and bottom.
constexpr int kRateLabelMargin = 4;
// Skin picture names for marked and unmarked steps, the current-level mark, and the selected or
// unselected report rate.
constexpr const char* kMarked = "Bar2_E";
constexpr const char* kUnmarked = "Bar2_D";
constexpr const char* kMarkOn = "CbS_E";
constexpr const char* kMarkOff = "CbS_D";
constexpr const char* kRateOn = "RdS_E";
constexpr const char* kRateOff = "RdS_D";

// Builds layout keys and object names, e.g. ("DPI", 3, "_Check") gives "DPI3_Check".
std::string numbered(const char* prefix, std::size_t n, const char* suffix = "") {
    return prefix + std::to_string(n) + suffix;
}

QString controlName(const char* prefix, std::size_t n, const char* suffix = "") {
    return QString::fromStdString(numbered(prefix, n, suffix));
}

// The label takes the pixmap's size, so its click area matches the picture; the swatch and colour
// label later copy the frame's size from here.
void setPicture(QLabel* label, const char* picture) {
    const QPixmap pixmap = skinPixmap(picture);
    label->setPixmap(pixmap);
    label->resize(pixmap.size());
}

// n is the 1-based level, so it reads entry n-1 of the vendor's colour fields.
QColor colourOf(const VendorSection& vendor, std::size_t n) {
    const ColourTriple colour = fieldValue(vendor, vendor::kCPICol[n - 1]);
    return QColor(colour.red, colour.green, colour.blue);
}

} // namespace

// m_chooseColour wraps QColorDialog and turns a cancelled dialog, which returns an invalid colour,
// into nullopt; colourClicked only acts on a real colour.
CpiLevelsGroup::CpiLevelsGroup(QWidget* page, PageContext context)
    : QObject(page), m_context(std::move(context)),
      m_settings(m_context.config.copies, m_context.link, m_context.bulkTransfer),
      m_chooseColour([](QWidget* parent, const QColor& initial) -> std::optional<QColor> {
          // ColorDialog1, preset to the swatch.
          const QColor chosen = QColorDialog::getColor(initial, parent);
          if (!chosen.isValid())
              return std::nullopt;
          return chosen;
      }) {
    m_count = new QComboBox(page);
    m_count->setObjectName("combox_dpi_count");
    // Item i shows the count i+1, which is how levelCountChosen reads the activated index;
    // activated fires only on user choice, not when the index is set in code.
    for (int count = 1; count <= kAdvancedLevelCountItems; ++count)
        m_count->addItem(QString::number(count));
    connect(m_count, &QComboBox::activated, this, &CpiLevelsGroup::levelCountChosen);

    // The radios are hidden and only record the current level; the group keeps just one of them
    // checked, with the 1-based level number as its id.
    auto* marks = new QButtonGroup(this);
    for (std::size_t n = 1; n <= kCpiLevels; ++n) {
        createLevel(page, n);
        marks->addButton(m_levels[n - 1].radio, static_cast<int>(n));
    }
    createReportRate(page);
    // Until the first read no level is marked and every level shows value index 0.
    drawMarks(std::nullopt);
    for (std::size_t n = 1; n <= kCpiLevels; ++n)
        drawValue(n, 0);
}

CpiLevelsGroup::~CpiLevelsGroup() = default;

void CpiLevelsGroup::createLevel(QWidget* page, std::size_t n) {
    Level& level = m_levels[n - 1];
    level.name = new QLabel(controlName("DPI", n), page);
    level.name->setObjectName(controlName("lbl_DPI", n));
    level.mark = new ClickLabel(page);
    level.mark->setObjectName(controlName("Img_DPI", n));
    connect(level.mark, &ClickLabel::clicked, this, [this, n] { markClicked(n); });
    level.radio = new QRadioButton(page);
    level.radio->setObjectName(controlName("rb_DPI", n));
    level.radio->hide();

    // Step s (1-based) reports value index s-1 through stepClicked.
    for (std::size_t s = 1; s <= kValueSteps; ++s) {
        auto* step = new ClickLabel(page);
        step->setObjectName(controlName("Img_DPI", n, ("_" + std::to_string(s)).c_str()));
        connect(step, &ClickLabel::clicked, this,
                [this, n, s] { stepClicked(n, static_cast<int>(s)); });
        level.steps[s - 1] = step;
    }
    level.slider = new SkinSlider(page);
    level.slider->setObjectName(controlName("slider_DPI", n));
    level.slider->setRange(0, kSliderMaximum);
    // A single or page step moves the thumb exactly one stop.
    level.slider->setSingleStep(kSliderStopScale);
    level.slider->setPageStep(kSliderStopScale);
    // Moving the thumb only updates the value text; the value is written on release.
    connect(level.slider, &QSlider::valueChanged, this,
            [this, n](int value) { sliderMoved(n, value); });
    connect(level.slider, &SkinSlider::released, this, [this, n](int x) { sliderReleased(n, x); });
    level.value = new QLabel(page);
    level.value->setObjectName(controlName("lbl_DPI", n, "Value"));

    // The swatch: the colour under the frame picture, the click label over both.
    level.swatch = new QFrame(page);
    level.swatch->setObjectName(controlName("cs_DPI", n, "Col"));
    level.swatch->setAutoFillBackground(true);
    level.frame = new QLabel(page);
    level.frame->setObjectName(controlName("Img_DPI", n, "Col"));
    setPicture(level.frame, "Col_F");
    // Swatch, frame and click label share one size so that placeLevel can stack all three at the
    // same point.
    level.swatch->resize(level.frame->size());
    level.colourLabel = new ClickLabel(page);
    level.colourLabel->setObjectName(controlName("lbl_DPI", n, "Col"));
    level.colourLabel->resize(level.frame->size());
    level.colourLabel->setCursor(Qt::PointingHandCursor);
    connect(level.colourLabel, &ClickLabel::clicked, this, [this, n] { colourClicked(n); });
}

void CpiLevelsGroup::createReportRate(QWidget* page) {
    auto* radios = new QButtonGroup(this);
    // r is the 1-based rate entry; the radio group keeps one rate checked, with r as its id.
    for (int r = 1; r <= kReportRateCount; ++r) {
        const auto i = static_cast<std::size_t>(r - 1);
        m_rateImages[i] = new QLabel(page);
        m_rateImages[i]->setObjectName(QString("Img_Rep%1").arg(r));
        setPicture(m_rateImages[i], kRateOff);
        m_rateLabels[i] = new ClickLabel(page);
        m_rateLabels[i]->setObjectName(QString("lbl_Rep%1").arg(r));
        m_rateLabels[i]->resize(m_rateImages[i]->size() +
                                QSize(2 * kRateLabelMargin, kRateLabelMargin));
        connect(m_rateLabels[i], &ClickLabel::clicked, this, [this, r] { reportRateClicked(r); });
        m_rateRadios[i] = new QRadioButton(page);
        m_rateRadios[i]->setObjectName(QString("rb_Rep%1").arg(r));
        m_rateRadios[i]->hide();
        radios->addButton(m_rateRadios[i], r);
    }
}

// --- layout and language ---------------------------------------------------------------------

void CpiLevelsGroup::applyLayout(const PageLayoutValues& values) {
    // The value text uses Size_D and the level name one point more.
    if (values.has("Size_D")) {
        for (Level& level : m_levels) {
            setPointSize(level.value, values.value("Size_D"));
            setPointSize(level.name, values.value("Size_D") + 1);
        }
    }
    if (const auto colour = values.colour("Color_D_Selected"))
        m_selectedColour = qColour(*colour);
    if (const auto colour = values.colour("Color_D_notSelected"))
        m_notSelectedColour = qColour(*colour);
    // Rate places are read in order and stop at the first missing Rep<r>_Y, so the rates after a
    // gap keep their old place.
    for (int r = 1; r <= kReportRateCount; ++r) {
        const std::string stem = "Rep" + std::to_string(r);
        if (!values.has(stem + "_Y"))
            break;
        const auto i = static_cast<std::size_t>(r - 1);
        const QPoint at(values.value(stem + "_X"), values.value(stem + "_Y"));
        m_rateImages[i]->move(at);
        m_rateLabels[i]->move(at - QPoint(kRateLabelMargin, kRateLabelMargin / 2));
    }
    if (values.has("DPI_Count_Y"))
        m_count->move(values.value("DPI_Count_X"), values.value("DPI_Count_Y"));
    for (std::size_t n = 1; n <= kCpiLevels; ++n)
        placeLevel(values, n);
    // The bar configuration type decides whether the step pictures, the slider, or both are
    // visible.
    const ValueRowVisibility visible = valueRowVisibility(m_context.switches.barConfigType);
    const std::optional<LayoutColour> background = values.colour("Color_BG_Slider");
    for (Level& level : m_levels) {
        for (ClickLabel* step : level.steps)
            step->setVisible(visible.steps);
        level.slider->setVisible(visible.slider);
        if (background)
            level.slider->setBackground(qColour(*background));
    }
    // Redrawn because the name colours and the step marking may both have changed in this pass.
    drawLevelCount(m_levelCount);
    for (std::size_t n = 1; n <= kCpiLevels; ++n)
        drawValue(n, m_levels[n - 1].index); // DPILED_Status is known by now
}

void CpiLevelsGroup::placeLevel(const PageLayoutValues& values, std::size_t n) {
    Level& level = m_levels[n - 1];
    const auto at = [&values, n](const char* suffix) {
        const std::string stem = numbered("DPI", n, suffix);
        return QPoint(values.value(stem + "_X"), values.value(stem + "_Y"));
    };
    // Each part is moved only if its _Y key exists; the matching _X key supplies the other
    // coordinate.
    if (values.has(numbered("DPI", n, "_Color_Y"))) {
        for (QWidget* part :
             std::initializer_list<QWidget*>{level.swatch, level.frame, level.colourLabel})
            part->move(at("_Color"));
    }
    if (values.has(numbered("DPI", n, "_Check_Y")))
        level.mark->move(at("_Check"));
    if (values.has(numbered("DPI", n, "_Y")))
        level.name->move(at(""));
    if (values.has(numbered("DPI", n, "_Value_Y")))
        level.value->move(at("_Value"));
    if (!values.has(numbered("DPI", n, "_Steps_D")))
        return;
    // The steps run across by the step-row rule, or upwards from Y.
    const QPoint origin = at("_Steps");
    // With 3 steps 10 px wide and a gap of 2, steps go at offsets 0, 12 and 24, and rowWidth is
    // 3*12-2=34, from the first step's left edge to the last step's right edge; upward rows put
    // the first step lowest.
    const int gap = values.value(numbered("DPI", n, "_Steps_D"));
    const QSize first = skinPixmap(kUnmarked).size();
    // Only the value 1 lays the steps across; any other value stacks them upwards.
    const bool across = values.value("DPI_Orientation") == 1;
    for (std::size_t i = 0; i < kValueSteps; ++i) {
        const int offset = static_cast<int>(i);
        level.steps[i]->move(across ? origin + QPoint(offset * (first.width() + gap), 0)
                                    : origin - QPoint(0, offset * (first.height() + gap)));
    }
    // The slider spans the row's width from the origin in either orientation.
    const int rowWidth = static_cast<int>(kValueSteps) * (first.width() + gap) - gap;
    level.slider->setGeometry(QRect(origin, QSize(rowWidth, kSliderHeight)));
}

void CpiLevelsGroup::applyTexts(const LanguageTexts& texts) {
    const QString face = QString::fromStdString(texts.fontName());
    for (std::size_t n = 1; n <= kCpiLevels; ++n) {
        Level& level = m_levels[n - 1];
        setFontFace(level.name, face);
        setFontFace(level.value, face);
        level.name->adjustSize();
        // shownIndex is redrawn rather than index, so a value text showing an unreleased drag
        // keeps that value in the new font.
        drawValueText(n, level.shownIndex);
    }
    setFontFace(m_count, face);
}

// --- showing ---------------------------------------------------------------------------------

void CpiLevelsGroup::RefreshUI() {
    const VendorSection& vendor = m_context.config.copies.vendor;
    const UserSection& user = m_context.config.copies.user;
    {
        // Blocked so that setting the item from the read does not send combo box signals.
        const QSignalBlocker blocker(m_count);
        m_count->setCurrentIndex(levelCountItem(vendor, kAdvancedLevelCountItems));
    }
    // The count is redrawn only when the vendor section yields one; otherwise the last drawn count
    // stays.
    if (const std::optional<int> count = cpiLevelCount(vendor))
        drawLevelCount(*count);
    for (std::size_t n = 1; n <= kCpiLevels; ++n) {
        // A hidden level (15) keeps what its controls showed before the read.
        const int index = fieldValue(vendor, vendor::kCPIValue[n - 1]);
        if (index != vendor::kHiddenCPILevel)
            drawValue(n, index);
    }
    drawReportRate(optionItem(vendor, vendor::kRepRate));
    // In the sync LED type the swatches and frames are hidden; the colour labels still follow the
    // level count.
    const bool sync = decodeLEDTypeMode(fieldValue(user, user::kLEDTypeMode)).type == LedType::Sync;
    for (std::size_t n = 1; n <= kCpiLevels; ++n) {
        m_levels[n - 1].swatch->setVisible(!sync);
        m_levels[n - 1].frame->setVisible(!sync);
        paintSwatch(n, colourOf(vendor, n));
    }
    showCpiLevel(fieldValue(user, user::kCurrentCPI));
}

// level is the 0-based current level byte; any value from kCpiLevels up clears the marks and the
// shown current level.
void CpiLevelsGroup::showCpiLevel(std::uint8_t level) {
    if (level < kCpiLevels) {
        drawMarks(level);
        m_levels[level].radio->setChecked(true);
        m_shownCurrentLevel = level;
    } else {
        drawMarks(std::nullopt);
        m_shownCurrentLevel.reset();
    }
    // Stores the raw byte, replacing what drawMarks stored, so an out-of-range byte is kept as
    // read.
    m_markedLevel = level;
}

void CpiLevelsGroup::drawMarks(std::optional<std::size_t> marked) {
    for (std::size_t i = 0; i < kCpiLevels; ++i)
        setPicture(m_levels[i].mark, marked == i ? kMarkOn : kMarkOff);
    // 0xFF stands for no marked level.
    m_markedLevel = marked ? static_cast<int>(*marked) : 0xFF;
}

void CpiLevelsGroup::drawValue(std::size_t n, int index) {
    Level& level = m_levels[n - 1];
    // Which step pictures are marked depends on the index and on the DPI LED status switch.
    const StepMarks marks = markedSteps(index, m_context.switches.dpiLedStatus);
    for (std::size_t i = 0; i < kValueSteps; ++i)
        setPicture(level.steps[i], marks[i] ? kMarked : kUnmarked);
    {
        // Blocked so that sliderMoved does not run while the thumb follows a read or a write.
        const QSignalBlocker blocker(level.slider);
        level.slider->setValue(index * kSliderStopScale);
    }
    // index is the committed value; shownIndex, set by drawValueText, may differ while the thumb
    // is dragged.
    level.index = index;
    drawValueText(n, index);
}

void CpiLevelsGroup::drawValueText(std::size_t n, int index) {
    Level& level = m_levels[n - 1];
    level.shownIndex = index;
    // The display table is looked up 1-based, hence index+1.
    level.value->setText(QString::fromStdString(GetDisplayByIndex(index + 1, m_context.text())));
    level.value->adjustSize();
}

// The level count: the marks of the levels inside it shown, the names coloured as inside or
// outside it, the value controls and colour labels of the levels inside it enabled.
void CpiLevelsGroup::drawLevelCount(int count) {
    m_levelCount = count;
    for (std::size_t n = 1; n <= kCpiLevels; ++n) {
        Level& level = m_levels[n - 1];
        // With a count of 3, levels 1 to 3 are inside and every later level is hidden or disabled.
        const bool inside = static_cast<int>(n) <= count;
        level.mark->setVisible(inside);
        level.mark->setEnabled(inside);
        setFontColour(level.name, inside ? m_selectedColour : m_notSelectedColour);
        for (ClickLabel* step : level.steps)
            advanced::setUsable(step, inside);
        advanced::setUsable(level.slider, inside);
        level.colourLabel->setVisible(inside);
        level.colourLabel->setEnabled(inside);
    }
}

void CpiLevelsGroup::drawReportRate(int entry) {
    for (int r = 1; r <= kReportRateCount; ++r) {
        const auto i = static_cast<std::size_t>(r - 1);
        const bool on = r - 1 == entry;
        setPicture(m_rateImages[i], on ? kRateOn : kRateOff);
        if (on)
            m_rateRadios[i]->setChecked(true);
    }
}

void CpiLevelsGroup::paintSwatch(std::size_t n, const QColor& colour) {
    QFrame* swatch = m_levels[n - 1].swatch;
    QPalette palette = swatch->palette();
    // The Window role is what the swatch's auto-filled background paints.
    palette.setColor(QPalette::Window, colour);
    swatch->setPalette(palette);
}

// --- the engineer page's changes -------------------------------------------------------------

void CpiLevelsGroup::showLevelValue(std::size_t level, int index) {
    // Out-of-range level or index values from the engineer page are ignored without redrawing.
    if (level >= 1 && level <= kCpiLevels && index >= 0 && index < kCpiValueCount)
        drawValue(level, index);
}

void CpiLevelsGroup::showLevelCountOfEngineer(int count) {
    // Counts outside 1..kCpiLevels are ignored; a valid count beyond the combo box's items leaves
    // the box with no item selected.
    if (count < 1 || count > static_cast<int>(kCpiLevels))
        return;
    const QSignalBlocker blocker(m_count);
    m_count->setCurrentIndex(count <= kAdvancedLevelCountItems ? count - 1 : kNoItem);
    drawLevelCount(count);
    // cb_CPIStepsChange marks the last level and leaves the current-level box without selection.
    drawMarks(static_cast<std::size_t>(count - 1));
    m_levels[0].radio->setChecked(true);
    m_shownCurrentLevel.reset();
}

void CpiLevelsGroup::showCurrentLevelOfEngineer(int levelIndex) {
    // An invalid index clears the shown current level but leaves the marks as they were.
    if (levelIndex < 0 || levelIndex >= static_cast<int>(kCpiLevels)) {
        m_shownCurrentLevel.reset();
        return;
    }
    showCpiLevel(static_cast<std::uint8_t>(levelIndex));
}

void CpiLevelsGroup::showLevelColour(std::size_t level, const QColor& colour) {
    if (level >= 1 && level <= kCpiLevels)
        paintSwatch(level, colour);
}

void CpiLevelsGroup::showReportRate(int entry) {
    if (entry >= 0 && entry < kReportRateCount)
        drawReportRate(entry);
}

// --- changing --------------------------------------------------------------------------------

void CpiLevelsGroup::setLevelValue(std::size_t n, int index) {
    // The settings write also gets the partner level's committed index and the nudge level taken
    // from the shown current level.
    const std::size_t partner = cpiPartnerLevel(n);
    const int nudge = levelNudgeLevel(m_shownCurrentLevel, m_context.config.copies.user);
    m_settings.setLevelValue(n, index, m_levels[partner - 1].index, nudge); // not examined
    drawValue(n, index);
    // Drawn before the signal, so the engineer page mirrors the value this page already shows.
    emit levelValueShown(static_cast<int>(n), index);
}

void CpiLevelsGroup::stepClicked(std::size_t n, int step) {
    // Clicks are ignored while a bulk transfer runs.
    if (m_context.bulkTransfer)
        return;
    // Sent even when the level holds this index already.
    setLevelValue(n, step - 1);
}

void CpiLevelsGroup::sliderMoved(std::size_t n, int value) {
    Level& level = m_levels[n - 1];
    // The gesture turns the raw slider value into a stop; only the text follows it, and
    // level.index stays unchanged until release.
    const int stop =
        level.gesture.drag(value, level.slider->maximum(), kSliderStops, level.shownIndex);
    if (stop != level.shownIndex)
        drawValueText(n, stop);
}

void CpiLevelsGroup::sliderReleased(std::size_t n, int x) {
    Level& level = m_levels[n - 1];
    // The release picks its stop from the thumb value and the x position of the release within the
    // slider's width.
    const SliderGesture::Release release = level.gesture.release(
        level.slider->value(), level.slider->maximum(), kSliderStops, x, level.slider->width());
    drawValueText(n, release.stop);
    {
        // The thumb settles on its stop, also after a drag.
        const QSignalBlocker blocker(level.slider);
        level.slider->setValue(release.stop * kSliderStopScale);
    }
    // Text and thumb update even during a bulk transfer, but nothing is written then, nor when the
    // stop equals the committed index.
    if (release.stop == level.index || m_context.bulkTransfer)
        return;
    setLevelValue(n, release.stop);
}

void CpiLevelsGroup::markClicked(std::size_t n) {
    if (m_context.bulkTransfer)
        return;
    // The 1-based level becomes the 0-based index used for the marks, the signal and the write.
    const int index = static_cast<int>(n - 1);
    showCpiLevel(static_cast<std::uint8_t>(index));
    emit currentLevelShown(index);
    m_settings.setCurrentLevel(index);
}

void CpiLevelsGroup::colourClicked(std::size_t n) {
    // The dialog opens preset to the swatch's current colour and is parented to the label's
    // window.
    const QColor initial = m_levels[n - 1].swatch->palette().color(QPalette::Window);
    const std::optional<QColor> chosen =
        m_chooseColour(m_levels[n - 1].colourLabel->window(), initial);
    if (!chosen)
        return; // Cancel changes nothing
    paintSwatch(n, *chosen);
    emit levelColourShown(static_cast<int>(n), *chosen);
    // The chosen colour is written as 8-bit red, green and blue components.
    m_settings.setLevelColour(n, {static_cast<std::uint8_t>(chosen->red()),
                                  static_cast<std::uint8_t>(chosen->green()),
                                  static_cast<std::uint8_t>(chosen->blue())});
}

void CpiLevelsGroup::levelCountChosen(int item) {
    // Item 2, for example, gives count 3: level 3 is marked, the radio at index 2 is checked and
    // the shown current level becomes 2.
    const int count = item + 1;
    drawLevelCount(count);
    // The last level of the new count shows as current; the mouse is not told.
    const auto last = static_cast<std::size_t>(count - 1);
    drawMarks(last);
    m_levels[last].radio->setChecked(true);
    m_shownCurrentLevel = count - 1;
    emit levelCountShown(count);
    m_settings.setLevelCount(count);
}

void CpiLevelsGroup::reportRateClicked(int entry) {
    // Entries come 1-based from the labels and are drawn, announced and written 0-based.
    if (m_context.bulkTransfer || entry < 1 || entry > kReportRateCount)
        return;
    drawReportRate(entry - 1);
    emit reportRateShown(entry - 1);
    const ReportRateChange change = m_settings.setReportRate(entry - 1);
    // A restart is requested only when the change asks for one and a restart callback is set.
    if (change.restart && m_context.restartDevice)
        m_context.restartDevice();
}

} // namespace gm
