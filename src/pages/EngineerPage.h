#pragma once

#include "device/Frames.h"
#include "pages/Page.h"
#include "pages/PageContext.h"
#include "skin/CaptionTable.h"

#include <QObject>
#include <QSize>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace gm {

class AimKeyGroup;
class ButtonPage;
class ClickLabel;
class ConfigReset;
class EngineerFieldControls;
class EngineerGunTab;
class EngineerLedControls;
class EngineerOperatorTab;
class EngineerOptionsTab;
class EngineerPerformanceControls;
class FireMacroLibrary;
struct DeviceSession;

// What the engineer page's own operations take from the window once it has found its device
// search and opened its libraries.
struct EngineerServices {
    DeviceSession* session = nullptr;
    ConfigReset* reset = nullptr;
    FireMacroLibrary* fireLibrary = nullptr;
    // OpenDialog2: a file to load ("LoadFile(*.bin)"); empty on Cancel.
    std::function<QString()> chooseFile;
    // A message box with a text of its own (a file that could not be taken).
    std::function<void(const QString&)> showText;
};

// The engineer page gbPage7 (1256 x 680, no skin picture): the banner Img_Logo4 (its double
// clicks are the access-code gesture), the page's own navigation, file and import buttons, the
// patch checksum, Btn_Close, and the three tabs of Pg_Parameter: ts_Operator (always there),
// ts_Engineer and ts_Gun (shown once the engineer code is entered). Every control shows a field
// of the working copies after each read and sends its change at once.
class EngineerPage : public QObject, public Page {
    Q_OBJECT

public:
    static constexpr QSize kSize{1256, 680};

    EngineerPage(QGroupBox* page, PageContext context, ButtonPage& buttons, AimKeyGroup& aim);
    ~EngineerPage() override;

    // Given once the window has its device search and libraries.
    void attach(EngineerServices services);

    void applyLayout(const PageLayoutValues& values, const LayoutKeptValues& kept) override;
    void applyTexts(const LanguageTexts& texts) override;
    void RefreshUI() override;
    // Btn_Engineer_0Click: the key tables, the gun offsets and every other field shown anew.
    void pageOpened() override;

    // The captions that follow the system locale, from the built-in caption table.
    void applyCaptionTable(CaptionColumn column);
    // The detection check box of a key.
    void setDetectionCheck(StatusEvent key, bool checked);
    // The page's buttons, disabled while the coded defaults are written.
    void setButtonsEnabled(bool enabled);

signals:
    void bannerDoubleClicked();
    // A press on the page's background or banner: menus away, then the window follows the
    // pointer.
    void backgroundPressed();
    void moveRequested();
    void closeRequested();
    // Btn_Main_6 .. Btn_Engineer_6: the page button of radio 1..8.
    void navigationRequested(int radio);
    // Btn_Save_6, Btn_Load_6: the configuration files.
    void saveRequested();
    void loadRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createTopButtons();
    void createDetectionGroup();
    // The caption table's face on every control of the page.
    void applyCaptionFont();
    // Btn_DefaultClick, Btn_ImportBaseMacroClick, Btn_ImportGunMacroClick, Btn_PatchCodeClick.
    void defaultClicked();
    void importBaseMacro();
    void importGunMacro();
    void loadPatchCode();
    [[nodiscard]] QString chosenFile();
    void showText(const std::string& text);

    QGroupBox* m_page;
    PageContext m_context;
    ButtonPage& m_buttons;
    EngineerServices m_services;
    bool m_filling = false;

    ClickLabel* m_logo = nullptr;
    std::vector<std::pair<QPushButton*, int>> m_topButtons; // button, caption row
    QLineEdit* m_patchChecksum = nullptr;
    QTabWidget* m_tabs = nullptr;
    QGroupBox* m_test = nullptr;
    std::array<QCheckBox*, 4> m_detectionChecks{};

    EngineerFieldControls* m_fields = nullptr;
    EngineerOperatorTab* m_operator = nullptr;
    EngineerOptionsTab* m_options = nullptr;
    EngineerGunTab* m_gun = nullptr;
    EngineerPerformanceControls* m_performance = nullptr;
    EngineerLedControls* m_lighting = nullptr;
};

} // namespace gm
