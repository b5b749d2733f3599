#pragma once

#include "config/FunctionCode.h"
#include "operations/CpiSettings.h"
#include "pages/PageContext.h"
#include "skin/CaptionTable.h"

#include <QObject>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace gm {

class EngineerFieldControls;

// The operator tab's CPI levels (gbCPI: cb_CPISteps, cb_CurrentCPI, cb_CPI1..cb_CPI8), the report
// rate's restart (cb_RepRate) and the fire keys (gbFireMode: cb_Fire<k>Count, edt_Fire<k>Time,
// cb_Fire<k>Continue), with the advanced page's operations behind them.
class EngineerPerformanceControls : public QObject {
    Q_OBJECT

public:
    EngineerPerformanceControls(QGroupBox* cpi, QGroupBox* fireKeys, PageContext& context,
                                EngineerFieldControls& fields, const bool& filling);

    void refresh();
    void applyCaptions(CaptionColumn column);

private:
    void createCpiRows(QGroupBox* group);
    void createFireKeyRows(QGroupBox* group);
    // The controls of levels 1..count shown, the others hidden; cb_CurrentCPI lists
    // "CPI1".."CPI<count>".
    void showLevelCount(int count);

    // cb_CPIStepsChange, cb_CPI<n>Change, cb_CurrentCPIChange, cb_RepRateChange.
    void levelCountChanged(int item);
    void levelValueChanged(std::size_t level, int item);
    void currentLevelChanged(int item);
    void reportRateChanged(int item);
    // TLSettingFireKey: any change of the engineer fire-key controls.
    void fireKeysChanged();

    PageContext& m_context;
    const bool& m_filling;
    CpiSettings m_cpi;

    QComboBox* m_levelCount = nullptr;
    QComboBox* m_currentLevel = nullptr;
    std::array<QComboBox*, kCpiLevels> m_levels{};
    std::array<QLabel*, kCpiLevels> m_levelLabels{};
    std::vector<std::pair<QLabel*, int>> m_captioned; // label, caption row

    std::array<QComboBox*, kFireKeyCount> m_fireCounts{};
    std::array<QLineEdit*, kFireKeyCount> m_fireTimes{};
    std::array<QCheckBox*, kFireKeyCount> m_fireContinuous{};
};

} // namespace gm
