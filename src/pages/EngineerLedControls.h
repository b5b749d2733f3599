#pragma once

#include "config/LightingModel.h"
#include "device/Pacer.h"
#include "operations/Lighting.h"
#include "pages/PageContext.h"
#include "skin/CaptionTable.h"

#include <QObject>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;

namespace gm {

// The lighting controls of the engineer page, with the Light page's operations behind them:
// in the LED parameters (suiGroupBox1) the LED type cb_LEDMode (engineer code only), the LED
// count cb_LEDNum (NT) or cb_MCULEDNum (MCU LED) and the MCU light mode cb_MCULEDCtrl; in gbLEDMode
// the mode list cb_BreMode and the MCU step cb_MCULEDStep; in gbBreathModeEn the mode-enable boxes
// cb_Mode0..cb_Mode6. A change of LED type resets the whole configuration to that type's
// defaults and restarts the mouse.
class EngineerLedControls : public QObject {
    Q_OBJECT

public:
    // `busy`: the busy popup, once the window has one; `resetToType`: TLDefaultParameter.
    EngineerLedControls(QGroupBox* parameters, QGroupBox* modes, QGroupBox* enables,
                        PageContext& context, const bool& filling,
                        std::function<BusyIndicator*()> busy, std::function<void()> resetToType);

    void refresh();
    void applyCaptions(CaptionColumn column);

signals:
    // The LED type changed what the other groups show (colours, package).
    void ledTypeShown();

private:
    // Relays the busy popup of the window, which exists only after the pages.
    class Busy final : public BusyIndicator {
    public:
        explicit Busy(std::function<BusyIndicator*()> target) : m_target(std::move(target)) {}
        void show() override;
        void hide() override;

    private:
        std::function<BusyIndicator*()> m_target;
    };

    // TLRefreshLEDTypeMode: the type's controls shown, the mode boxes named and ticked, the mode
    // list rebuilt (TLRefreshBreathParameter).
    void showType(LedType type);
    void showModeList(LedType type, const ModeChecks& checks, std::optional<int> selected);
    [[nodiscard]] ModeChecks ticked() const;
    [[nodiscard]] MCULedSettings mcuItems() const;

    // cb_LEDModeChange, cb_BreModeChange, cb_LEDNumChange, TLRefreshBreathMode,
    // cb_MCULEDNumChange.
    void typeChanged(int item);
    void modeChosen(int position);
    void ntCountChanged(int item);
    void modeTicked();
    void mcuChanged();

    PageContext& m_context;
    const bool& m_filling;
    Busy m_busy;
    LightingWriter m_writer;
    std::function<void()> m_resetToType;
    CaptionColumn m_column = CaptionColumn::English;

    QComboBox* m_type = nullptr;
    QLabel* m_typeLabel = nullptr;
    QLabel* m_countLabel = nullptr;
    QComboBox* m_ntCount = nullptr;
    QComboBox* m_mcuCount = nullptr;
    QLabel* m_lightLabel = nullptr;
    QComboBox* m_light = nullptr;
    QComboBox* m_modeList = nullptr;
    QLabel* m_stepLabel = nullptr;
    QComboBox* m_step = nullptr;
    std::array<QCheckBox*, kModeCheckBoxes> m_modeBoxes{};
    std::vector<std::pair<QLabel*, int>> m_captioned; // label, caption row
};

} // namespace gm
