#pragma once

#include "config/LightingModel.h"
#include "config/PatchLedBlockFields.h"
#include "config/SliderRuler.h"
#include "pages/PageContext.h"

#include <QObject>
#include <array>

class QLabel;
class QWidget;

namespace gm {

class ClickLabel;
class LanguageTexts;
class LightingWriter;
class PageLayoutValues;
class SkinSlider;

// The speed part of the Light page: the 10-step row Img_Fall1..10 (or slider_RGB_Speed) for
// StepTime, and for the MCU LED strip its 8-step row Img_MCULEDStep_1..8 (or slider_MCULED_Speed)
// and the two light modes Img_MCULED3Control (full) and Img_MCULED6Control (half). Both rows lie
// at the same place; the LED type shows one of them.
class LightingSpeedGroup : public QObject {
    Q_OBJECT

public:
    LightingSpeedGroup(QWidget* page, PageContext context, LightingWriter& writer);
    ~LightingSpeedGroup() override;

    void applyLayout(const PageLayoutValues& values);
    void applyTexts(const LanguageTexts& texts);

    // Shows StepTime and the MCU strip of the working copies, with the rows the type shows.
    void refresh(const LightingVisibility& shown);
    // The 10-step pictures take clicks only while enabled.
    void setSpeedEnabled(bool enabled);

    [[nodiscard]] int speedLevel() const { return m_level; }
    [[nodiscard]] const MCULedSettings& mcuItems() const { return m_items; }

signals:
    void changed();

private:
    // FallTime_OnClick, slider_RGB_SpeedMouseUp.
    void selectLevel(int level);
    void speedSliderReleased(int x);
    void showLevel(int level);
    // MCULEDStep_OnClick, lbl_MCULED3ControlClick / lbl_MCULED6ControlClick,
    // slider_MCULED_SpeedMouseUp: set one item, then cb_MCULEDNumChange.
    void mcuStepClicked(int segment);
    void lightClicked(int lightItem);
    void mcuSliderReleased(int x);
    void applyMcu();
    void showMcuSpeed(const MCULedSpeedView& view);
    void showLight(int lightItem);
    void showRows();

    PageContext m_context;
    LightingWriter& m_writer;
    LightingVisibility m_shown;
    int m_level = 1;
    MCULedSettings m_items;
    SliderGesture m_speedGesture;
    SliderGesture m_mcuGesture;

    std::array<ClickLabel*, kSpeedLevels> m_steps{};
    std::array<QLabel*, kSpeedLevels> m_stepNumbers{};
    SkinSlider* m_speedSlider = nullptr;
    std::array<ClickLabel*, kMCULedSpeedSegments> m_mcuSteps{};
    std::array<QLabel*, kMCULedSpeedSegments> m_mcuStepNumbers{};
    SkinSlider* m_mcuSlider = nullptr;
    ClickLabel* m_fullImage = nullptr; // Img_MCULED3Control
    ClickLabel* m_fullLabel = nullptr; // lbl_MCULED3Control
    ClickLabel* m_halfImage = nullptr; // Img_MCULED6Control
    ClickLabel* m_halfLabel = nullptr; // lbl_MCULED6Control
    QLabel* m_heading = nullptr;       // lbl_LED_Effect_Setting
    QLabel* m_slow = nullptr;          // lbl_LED_Effect_Slow
    QLabel* m_fast = nullptr;          // lbl_LED_Effect_Fast
    QLabel* m_lightHeading = nullptr;  // lbl_LED_Light
};

} // namespace gm
