#pragma once

#include "config/SliderRuler.h"
#include "operations/CpiSettings.h"
#include "pages/PageContext.h"

#include <QColor>
#include <QObject>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class QComboBox;
class QFrame;
class QLabel;
class QRadioButton;
class QWidget;

namespace gm {

class ClickLabel;
class LanguageTexts;
class PageLayoutValues;
class SkinSlider;

// The CPI levels and the report rate on the advanced page (gbPage2). Per level n = 1..8: the
// name lbl_DPI<n>, the current-level mark Img_DPI<n> (hidden radio rb_DPI<n>), the value as
// twelve steps Img_DPI<n>_1..12 or the slider slider_DPI<n> (Bar_Config_Type picks one), the
// value lbl_DPI<n>Value, and the colour swatch Img_DPI<n>Col / cs_DPI<n>Col / lbl_DPI<n>Col.
// Then the level count combox_dpi_count and the report-rate radios Img_Rep1..4 with their
// click labels lbl_Rep1..4 (hidden radios rb_Rep1..4). Every change goes to the mouse at once.
class CpiLevelsGroup : public QObject {
    Q_OBJECT

public:
    // The colour dialog: the chosen colour, nothing on Cancel.
    using ColourChooser =
        std::function<std::optional<QColor>(QWidget* parent, const QColor& initial)>;

    CpiLevelsGroup(QWidget* page, PageContext context);
    ~CpiLevelsGroup() override;

    void applyLayout(const PageLayoutValues& values);
    void applyTexts(const LanguageTexts& texts);
    // Show: every control from the working copies; sends nothing.
    void RefreshUI();

    // The current-level marks (Show's last step, and the status listener when the mouse changed
    // level itself): 0..7 marks that level, any other value none.
    void showCpiLevel(std::uint8_t level);
    [[nodiscard]] int currentCpiLevel() const { return m_markedLevel; }

    void setColourChooser(ColourChooser chooser) { m_chooseColour = std::move(chooser); }

    // The engineer page's changes, shown here without writing anything: a level's value
    // (cb_CPI<n>), the level count (cb_CPIStepsChange), the current level (cb_CurrentCPI, -1
    // for none), a level's colour (edt_CPI<n>R/G/B) and the report rate (cb_RepRate).
    void showLevelValue(std::size_t level, int index);
    void showLevelCountOfEngineer(int count);
    void showCurrentLevelOfEngineer(int levelIndex);
    void showLevelColour(std::size_t level, const QColor& colour);
    void showReportRate(int entry);

    // ReportRate_OnClick: entry 1..4 (lbl_Rep<r>, and its caption).
    void reportRateClicked(int entry);

signals:
    // For the engineer page's mirror controls; each is emitted after a change made here.
    void levelValueShown(int level, int index);
    void levelCountShown(int count); // combox_dpi_countChange: the current level is `count` too
    void currentLevelShown(int levelIndex);
    void levelColourShown(int level, const QColor& colour);
    void reportRateShown(int entry);

private:
    struct Level {
        QLabel* name = nullptr;
        ClickLabel* mark = nullptr;
        QRadioButton* radio = nullptr;
        std::array<ClickLabel*, kValueSteps> steps{};
        SkinSlider* slider = nullptr;
        QLabel* value = nullptr;
        QFrame* swatch = nullptr;
        QLabel* frame = nullptr;
        ClickLabel* colourLabel = nullptr;
        int index = 0;      // the CPI value index the level's controls show
        int shownIndex = 0; // what lbl_DPI<n>Value shows, which a drag moves ahead
        SliderGesture gesture;
    };

    void createLevel(QWidget* page, std::size_t n);
    void createReportRate(QWidget* page);
    void placeLevel(const PageLayoutValues& values, std::size_t n);

    // DPI<n>Vlaue_OnClick, slider_DPI<n>Change, slider_DPI<n>MouseUp, lbl_DPI<n>ColClick,
    // CurrentDPI_OnClick, combox_dpi_countChange, ReportRate_OnClick.
    void stepClicked(std::size_t n, int step);
    void sliderMoved(std::size_t n, int value);
    void sliderReleased(std::size_t n, int x);
    void colourClicked(std::size_t n);
    void markClicked(std::size_t n);
    void levelCountChosen(int item);

    // Set level value steps 2-5 for level n and index k.
    void setLevelValue(std::size_t n, int index);

    // What the controls show; nothing is written.
    void drawValue(std::size_t n, int index);
    void drawValueText(std::size_t n, int index);
    void drawLevelCount(int count);
    void drawMarks(std::optional<std::size_t> marked);
    void drawReportRate(int entry);
    void paintSwatch(std::size_t n, const QColor& colour);

    PageContext m_context;
    CpiSettings m_settings;
    ColourChooser m_chooseColour;
    std::array<Level, kCpiLevels> m_levels;
    QComboBox* m_count = nullptr;
    std::array<QLabel*, kReportRateCount> m_rateImages{};
    std::array<ClickLabel*, kReportRateCount> m_rateLabels{};
    std::array<QRadioButton*, kReportRateCount> m_rateRadios{};
    std::optional<int> m_shownCurrentLevel; // the current-level selection, 0..7
    int m_markedLevel = 0xFF;
    int m_levelCount = static_cast<int>(kCpiLevels);
    QColor m_selectedColour{Qt::white};
    QColor m_notSelectedColour{Qt::gray};
};

} // namespace gm
