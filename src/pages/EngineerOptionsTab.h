#pragma once

#include "pages/PageContext.h"
#include "skin/CaptionTable.h"

#include <QObject>

class QGroupBox;
class QLineEdit;
class QWidget;

namespace gm {

class EngineerFieldControls;

// The engineer tab ts_Engineer: the option bytes (gbOption0 .. gbOption7), the 31 sensor
// registers (gbSensorLiftOff), single XDATA bytes (gbXData, btn_ChangeXData), the LED
// initialisation bytes (gb_LEDInit), the LED parameters (suiGroupBox1, filled by the lighting
// controls) and the breathing values (gbLEDBreath).
class EngineerOptionsTab : public QObject {
    Q_OBJECT

public:
    EngineerOptionsTab(QWidget* tab, PageContext& context, EngineerFieldControls& fields);

    // The LED parameters: the LED type, the LED count and the MCU light mode go here.
    [[nodiscard]] QGroupBox* ledParameters() const { return m_ledParameters; }
    void applyCaptions(CaptionColumn column);

private:
    // btn_XDataReadClick, btn_XDataWriteClick, btn_ChangeXDataClick.
    void readXData();
    void writeXData();
    void changedXData();

    QGroupBox* createXDataGroup(QWidget* tab);

    PageContext& m_context;
    QLineEdit* m_address = nullptr;
    QLineEdit* m_value = nullptr;
    QGroupBox* m_ledParameters = nullptr;
    QGroupBox* m_breath = nullptr;
};

} // namespace gm
