#pragma once

#include "operations/AimKey.h"
#include "operations/ComboKeys.h"
#include "operations/KeyAssignment.h"
#include "pages/Page.h"
#include "pages/PageContext.h"
#include "shell/PageLayoutPass.h"
#include "shell/TextRoll.h"
#include "skin/LayoutKeys.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <optional>

class QLabel;
class QTimer;
class QWidget;

namespace gm {

class AimKeyGroup;
class AssignmentMenus;
class ClickLabel;
class LanguageKeyIndex;
class LanguageTexts;
class PageLayoutValues;
struct LayoutKeptValues;

// The button assignment page gbPage1: the twelve key labels Key1..Key12 over their frames
// Img_Key1..12 on the mouse picture, the combo-key entries IB_ComboKey1..8, and the assignment
// menu they open. Choosing a function stores its code in the slot of the shown profile and
// commits the three profiles to the mouse (KeyAssignment); the entries toggle the combo-key
// switches (ComboKeys). The engineer page opens the same menu for its own buttons through
// TLShowPnlMain_OnClick.
class ButtonPage : public QObject, public Page {
    Q_OBJECT

public:
    static constexpr int kKeys = 12;

    // aim: the advanced page's AIM group, asked for only when an AIM key is assigned.
    ButtonPage(QWidget* window, QWidget* page, PageContext context,
               std::function<AimKeyGroup&()> aim);
    ~ButtonPage() override;

    // LabelRun: the window's caption-rolling timer, shared with the navigation bar.
    void attachLabelRun(QTimer* labelRun);

    // Group C (labels, frames, entries) and group G (menus) of the page layout.
    void applyLayout(const PageLayoutValues& values, const LayoutKeptValues& kept) override;
    // The language's font, the key labels re-translated, the entry and menu captions.
    void applyTexts(const LanguageTexts& texts) override;

    // RefreshProfile<P>Keys: Key1..Key12 captioned with the names of profile 1..3.
    void RefreshProfileKeys(int profile);
    // After every whole-image read: the shown profile's captions, the profile-switch options,
    // the combo-key entries and masks, and the macro lists of the menu.
    void RefreshUI() override;
    // The key menus' heights and item places for a profile page (the gun items show on
    // profile 2 only), and combo entry 8 with them.
    void sizeKeyMenus(int profile);
    void sizeKeyMenusForEngineer();
    // The engineer page is built the first time it opens; until then its key buttons are not
    // looked for.
    void engineerButtonsBuilt();
    // A hovered label stops rolling and gets its caption back.
    void stopRolling();

    // The key menus (window-wide popups), built the first time they are needed: the main window
    // asks for them once it has shown, before any key is clicked.
    AssignmentMenus& menus();
    // The menu's macro lists: LB_Name from the mouse's macro block, LB_Script from the gun library
    // (the macro page calls it when the mouse's macros change).
    void refreshMacroLists();
    // The key label the menu was last opened for (the gun page assigns its gun there).
    [[nodiscard]] int selectedKey() const { return m_selectedKey; }
    // Shows an assignment's captions: the key label (button page) and the engineer button.
    void showCaption(const AssignTarget& target, const QString& caption);
    [[nodiscard]] const ComboSwitches& comboSwitches() const { return m_switches; }
    [[nodiscard]] const ComboMaskTexts& comboMaskTexts() const { return m_maskTexts; }

    // --- what the engineer page connects ------------------------------------------------------
    // The profile-switch options of its gbProfileSetting and colour selectors: new profile codes
    // are built with them, and changing them re-applies them to every profile-switch key (a
    // colour selector only to its own profile 0..2).
    void setProfileSwitchOptions(const ProfileSwitchOptions& options);
    // The options as the last read left them or the engineer page set them.
    [[nodiscard]] const ProfileSwitchOptions& profileSwitchOptions() const {
        return m_profileSwitch;
    }
    void reapplyProfileSwitchOptions(std::optional<std::size_t> onlyProfile);
    // cb_ChangeFireFunChange, cb_IsGunFireModeClick, TLRefreshComboEn, the LED-mode combination.
    void cb_ChangeFireFun(int item);
    void cb_IsGunFireModeClick(bool ticked);
    void TLRefreshComboEn(const ComboMaskItems& items);
    void changeLedModeCombination(bool on);
    // TLRefreshProfile<P>Keys for all three profiles: btn_Key101..btn_Key312 captioned.
    void TLRefreshProfileKeys();

public slots:
    // The menu for an engineer button btn_Key101..312 or btn_ComboKey001..009, opened above it.
    void TLShowPnlMain_OnClick(QWidget* button);

private:
    enum class Owner { Main, Engineer };

    void createKeyLabels(QWidget* page);
    void createComboEntries(QWidget* page);
    // ShowPnlMain_OnClick.
    void keyClicked(int key);
    // ButtonTypeCMouseEnter / ButtonTypeCMouseLeave / LabelRunTimer.
    void keyEntered(int key);
    void keyLeft(int key);
    void rollTick();
    // KeyStatusOnClick, Key_AssemblyClick, LB_NameClick, LB_ScriptClick, Key_FireMacroClick.
    void functionChosen(int tag, const QString& caption);
    void keyCombinationChosen();
    void keyCombinationConfirmed(const QString& text, const QString& code);
    void deviceMacroChosen(int line);
    void libraryScriptChosen(int line);
    void gunPageChosen();
    // IB_ComboKey<N>Click.
    void comboEntryClicked(int entry);

    void closeMenus();
    [[nodiscard]] int profileShown() const;
    [[nodiscard]] std::optional<AssignTarget> menuTarget() const;
    [[nodiscard]] NamingContext naming() const;
    [[nodiscard]] SlotNames slotNames() const;
    [[nodiscard]] AssignmentContext assignmentContext() const;
    void setKeyCaption(int key, const QString& caption);
    void comboWritten(const ComboWriteResult& result);
    void showComboEntries();
    [[nodiscard]] QWidget* engineerButton(int slot) const;

    QWidget* m_window;
    // The engineer page's key buttons by name, found in one walk over the window.
    mutable QHash<QString, QPointer<QWidget>> m_engineerButtons;
    bool m_engineerButtonsBuilt = false;
    PageContext m_context;
    std::function<AimKeyGroup&()> m_aim;
    KeyAssignment m_assignment;
    ComboKeys m_combo;
    AssignmentMenus* m_menus = nullptr;

    std::array<QLabel*, kKeys> m_frames{};
    std::array<ClickLabel*, kKeys> m_keys{};
    std::array<QString, kKeys> m_captions; // the captions, whatever a rolling label shows
    std::array<ClickLabel*, kComboEntryCount> m_entryPictures{};
    std::array<ClickLabel*, kComboEntryCount> m_entryLabels{};

    // The menu's owner: the key label (button page) or the engineer button it was opened for.
    Owner m_owner = Owner::Main;
    int m_selectedKey = 1;
    int m_engineerNumber = 0;

    ComboSwitches m_switches;
    ComboMaskItems m_maskItems{};
    ComboMaskTexts m_maskTexts;
    ProfileSwitchOptions m_profileSwitch;
    LayoutKeptValues m_kept;
    // The last layout pass's values and whether texts came, for menus built after them.
    std::optional<PageLayoutValues> m_layout;
    bool m_textsApplied = false;

    QPointer<QTimer> m_labelRun;
    TextRoll m_roll;
    int m_hoveredKey = 0; // 0: none
};

} // namespace gm
