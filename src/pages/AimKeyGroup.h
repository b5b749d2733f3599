#pragma once

#include "operations/AimKey.h"
#include "operations/ComboKeys.h"
#include "operations/KeyAssignment.h"
#include "pages/PageContext.h"

#include <QObject>
#include <array>

class QLabel;
class QWidget;

namespace gm {

class ClickLabel;
class LanguageTexts;
class PageLayoutValues;
class SkinSlider;

// The AIM level on the advanced page (gbPage2): the name lbl_AIMDPI, the row of twelve steps
// Img_AIMDPI_1..12 or the slider slider_AIM (Bar_Config_Type picks one), and the CPI value
// lbl_AIMDPIValue. A step click or a slider release sets the level of every AIM key
// (SettingAIMKey); without an AIM key the row returns to level 1 and Str105 is shown.
class AimKeyGroup : public QObject {
    Q_OBJECT

public:
    AimKeyGroup(QWidget* page, PageContext context);
    ~AimKeyGroup() override;

    void applyLayout(const PageLayoutValues& values);
    void applyTexts(const LanguageTexts& texts);

    // RefreshAIMKey: the level of the current profile's AIM key (level 1 without one).
    void RefreshAIMKey();

    // The AIM level text: the level a newly assigned AIM key gets.
    [[nodiscard]] int level() const { return m_level; }

signals:
    // cb_AIM is to show this item (level - 1); the engineer page mirrors it without applying.
    void comboItemShown(int item);

private:
    // AIMDPIVlaue_OnClick.
    void stepClicked(int step);
    // slider_AIMChange / slider_AIMMouseUp.
    void sliderMoved(int value);
    void sliderReleased(int x);
    // Draws the row, the slider and the value for level 1..12; writes nothing.
    void showLevel(int level);
    void showValueOfIndex(int index);
    void applied(const AimSettingResult& result);
    [[nodiscard]] SlotNames slotNames() const;

    PageContext m_context;
    AimKey m_logic;
    int m_level = 1;
    int m_shownIndex = 0; // the CPI value lbl_AIMDPIValue shows, by table index
    QLabel* m_name = nullptr;
    QLabel* m_value = nullptr;
    std::array<ClickLabel*, kAimLevels> m_steps{};
    SkinSlider* m_slider = nullptr;
};

} // namespace gm
