#pragma once

#include "operations/ComboKeys.h"
#include "pages/PageContext.h"
#include "skin/CaptionTable.h"

#include <QObject>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

namespace gm {

class ButtonPage;
class EngineerFieldControls;
class FireMacroLibrary;

// The gun tab ts_Gun: the gun-script library (gbSOS), the combo masks of each button kind
// (gbComboEn), the nine combo-key buttons (gbComboKey) that open the assignment menu, the
// options of the profile-switch codes (gbProfileSetting) and the ten gun offset pairs
// (gbXYOffset).
class EngineerGunTab : public QObject {
    Q_OBJECT

public:
    EngineerGunTab(QWidget* tab, PageContext& context, EngineerFieldControls& fields,
                   ButtonPage& buttons, std::function<FireMacroLibrary*()> library,
                   const bool& filling);

    // The masks, the combo-key captions, the profile-switch options and the library list.
    void refresh();
    void applyCaptions(CaptionColumn column);
    // The library's lines in LB_ScriptName.
    void refreshLibraryList();

signals:
    // A library save failed or was refused: the text for the user.
    void libraryMessage(const QString& text);

private:
    void createLibraryGroup(QWidget* tab, QWidget* column);
    void createMaskGroup(QWidget* tab, QWidget* column);
    void createComboKeyGroup(QWidget* tab, QWidget* column);
    void createProfileSettingGroup(QWidget* tab, QWidget* column);

    // TLRefreshComboEn, the profile-switch option handlers, cb_SOSTypeChange,
    // LB_ScriptNameClick, btn_AddScriptClick, btn_DelScriptClick.
    void masksChanged();
    void profileSwitchChanged();
    void sosTypeChanged(int item);
    void scriptLineClicked(int line);
    void addScript();
    void deleteScript();

    PageContext& m_context;
    ButtonPage& m_buttons;
    std::function<FireMacroLibrary*()> m_library;
    const bool& m_filling;

    std::array<QComboBox*, kComboSelectorCount> m_masks{};
    std::array<QPushButton*, 9> m_comboKeys{};
    QComboBox* m_returnToZero = nullptr;
    QComboBox* m_adjustXY = nullptr;
    QComboBox* m_changeColour = nullptr;
    QLineEdit* m_offset = nullptr;

    QListWidget* m_scripts = nullptr;
    QComboBox* m_sosType = nullptr;
    QComboBox* m_sosColour = nullptr;
    QComboBox* m_sosKeepLeft = nullptr;
    QComboBox* m_sosStart = nullptr;
    QComboBox* m_sosNumber = nullptr;
    QLabel* m_sosColourLabel = nullptr;
    QLabel* m_sosKeepLeftLabel = nullptr;
    QLabel* m_sosStartLabel = nullptr;
    QLabel* m_sosNumberLabel = nullptr;
    QGroupBox* m_libraryGroup = nullptr;
    QGroupBox* m_offsetGroup = nullptr;
    QPushButton* m_addScript = nullptr;
    QPushButton* m_deleteScript = nullptr;
};

} // namespace gm
