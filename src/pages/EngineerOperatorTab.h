#pragma once

#include "config/UserSectionFields.h"
#include "operations/AimKey.h"
#include "pages/PageContext.h"
#include "skin/CaptionTable.h"

#include <QObject>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace gm {

class ButtonPage;
class EngineerFieldControls;

// The operator tab ts_Operator: the report rate, sensor rotation, factory codes, button flash,
// AIM level, profile colours, current profile and the combination switches (ungrouped), the
// VID/PID and product string (gbUSBDesc), the key detection (gbTest), the CPI levels and their
// colours (gbCPI, gbCPIColor), the LED modes and colours (gbLEDMode, gbBreathModeEn,
// gbLEDColor), the fire keys (gbFireMode) and the key tables of the three profiles
// (gbProfile1..3, btn_Key101..btn_Key312), whose buttons open the assignment menu.
class EngineerOperatorTab : public QObject {
    Q_OBJECT

public:
    EngineerOperatorTab(QWidget* tab, PageContext& context, EngineerFieldControls& fields,
                        ButtonPage& buttons, const bool& filling, QGroupBox* detection);

    void refresh();
    void applyCaptions(CaptionColumn column);
    // AimKeyGroup::comboItemShown: cb_AIM follows the advanced page without applying.
    void showAimItem(int item);

    // What cb_Profile / cb_ProfileColor write besides their own items.
    [[nodiscard]] EngineerProfileChange profileChange() const;

    // The groups the CPI, lighting and fire-key controls fill.
    [[nodiscard]] QGroupBox* cpiGroup() const { return m_cpi; }
    [[nodiscard]] QGroupBox* ledModeGroup() const { return m_ledMode; }
    [[nodiscard]] QGroupBox* modeEnableGroup() const { return m_modeEnable; }
    [[nodiscard]] QGroupBox* fireKeyGroup() const { return m_fireKeys; }

private:
    void createSettings(QWidget* tab, QVBoxLayout* column, EngineerFieldControls& fields);
    void createKeyTables(QWidget* tab, QVBoxLayout* column);
    // cb_AIMChange, cb_Profile<N>ColorChange, cb_ChangeFireFunChange, cb_IsGunFireModeClick,
    // the LED-mode combination.
    void aimChanged(int item);
    void profileColourChanged(std::size_t profile, int item);
    void gamingModeChanged(int item);
    void gunKeySwitchClicked(bool ticked);
    void ledModeCombinationChanged(int item);
    // The combination switches as the button page now holds them.
    void showSwitches();
    // Rows Key10..Key12 show with the RGB package only.
    void showKeyRows();

    PageContext& m_context;
    EngineerFieldControls& m_fields;
    ButtonPage& m_buttons;
    const bool& m_filling;
    AimKey m_aim;
    int m_keptAimItem = 0;

    QComboBox* m_aimCombo = nullptr;
    std::array<QComboBox*, user::kProfileCount> m_profileColours{};
    std::array<QLabel*, user::kProfileCount> m_profileColourLabels{};
    QComboBox* m_gamingMode = nullptr;
    QCheckBox* m_gunKeySwitch = nullptr;
    QComboBox* m_ledModeCombination = nullptr;
    std::vector<std::pair<QLabel*, int>> m_captionedLabels;      // label, caption row
    std::array<std::array<QWidget*, 2>, 3 * 3> m_extraKeyRows{}; // Key10..12 of each profile

    QGroupBox* m_cpi = nullptr;
    QGroupBox* m_cpiColour = nullptr;
    QGroupBox* m_ledMode = nullptr;
    QGroupBox* m_modeEnable = nullptr;
    QGroupBox* m_ledColour = nullptr;
    QGroupBox* m_usb = nullptr;
    QGroupBox* m_fireKeys = nullptr;
    std::array<QGroupBox*, user::kProfileCount> m_profiles{};
};

} // namespace gm
