/*
 * Drives the main window's navigation and language. navigationClicked routes a clicked family, by
 * its kind, to the page, file, language, reset, window or web handlers. A language change takes
 * the built-in page layout and texts and applies them in order: pictures, navigation buttons, page
 * layouts, then texts. A layout read that fails stops before the texts. A page change needs an
 * open link, and for a profile page it writes the profile selection to the mouse before the keys
 * are refreshed. Two double-click gestures go through m_access: one unlocks the gun page editor,
 * the other shows the engineer extras.
 */
#include "app/MainWindow.h"
#include "app/MainWindowShared.h"
#include "app/NavigationBar.h"
#include "operations/FieldWriter.h"
#include "pages/AdvancedPage.h"
#include "pages/AimKeyGroup.h"
#include "pages/ButtonPage.h"
#include "pages/EngineerPage.h"
#include "pages/GunPage.h"
#include "pages/MacroPage.h"
#include "pages/UpdatePage.h"
#include "shell/PageLayoutPass.h"
#include "shell/ProfileButtonWrites.h"
#include "widgets/BackgroundLabel.h"
#include "widgets/ClickLabel.h"
#include "widgets/SkinImages.h"
#include "widgets/SkinPicture.h"

#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QUrl>

namespace gm {

using namespace window;

namespace {

// The engineer extras the banner gesture shows and hides, and the two it enables.
constexpr const char* kEngineerExtraNames[] = {
    "ts_Gun",       "ts_Engineer", "Btn_Default", "Btn_ImportBaseMacro", "Btn_ImportGunMacro",
    "Btn_PatchCode"};
// These are only enabled or disabled by the banner gesture, never hidden, so they are kept apart
// from kEngineerExtraNames.
constexpr const char* kEngineerExtraEnabledNames[] = {"lbl_LEDMode", "cb_LEDMode"};

} // namespace

// --- layout and language, navigation, access-code gestures ------------------------------------

MainWindow::LanguageReads MainWindow::readLanguage(int language, IcConfigType icConfigType) {
    // Reads all a language needs without touching any widget, so applyLanguageReads can apply it
    // separately. A language with no built-in texts gets an empty LanguageTexts.
    const IniFile layout = builtInPageLayout(language);
    const std::string section = layoutSectionName(language);
    return {readPageLayout(layout, section, icConfigType),
            readLayoutKeptValues(layout, section).values,
            LanguageTexts::builtIn(language).value_or(LanguageTexts{})};
}

bool MainWindow::applyLayoutAndLanguage(int language) {
    return applyLanguageReads(language, readLanguage(language, m_switches.icConfigType));
}

bool MainWindow::applyLanguageReads(int language, const LanguageReads& reads) {
    // The pictures of this language.
    const QString lang = QString("L%1_").arg(language);
    const TiledPicture background = backgroundPicture();
    for (BackgroundLabel* base : m_backgrounds)
        base->setPicture(background);
    for (std::size_t i = 0; i < m_pagePictures.size(); ++i) {
        if (i == 4)
            continue; // the update picture is the same in every language
        // Img_P1..Img_P4 show Back1..Back4, the gun page's Img_P6 shows Back5; each is decoded
        // once its page shows.
        m_pagePictures[i]->setPicture(lang + QString("Back%1").arg(i == 5 ? 5 : i + 1));
    }

    // The page layout's keys.
    const PageLayoutRead& read = reads.layout;
    const PageLayoutValues& values = read.values;
    // The navigation keeps these values, so a copy of the buttons built later is placed the same
    // way.
    m_nav->applyLayout(values, m_switches.webX, m_switches.webY);
    for (std::size_t i = 0; i < m_pagePictures.size(); ++i) {
        // Appended rather than "P" + ...: GCC 12 warns falsely (-Wrestrict) on that form here.
        std::string stem = "P";
        stem += std::to_string(i + 1);
        // Only pictures whose P<n>_Y key was read are moved. For example, index 0 looks for P1_Y
        // and moves to (P1_X, P1_Y).
        if (values.has(stem + "_Y"))
            m_pagePictures[i]->move(values.value(stem + "_X"), values.value(stem + "_Y"));
    }
    // The kept values, the layout and the applied flag are stored before the read is checked. The
    // pages therefore get whatever part of the layout was read before a failure.
    m_kept = reads.kept;
    m_layout = values;
    m_layoutApplied = true;
    for (Page* page : m_pageObjects)
        page->applyLayout(values, m_kept);
    // A failed read returns before the texts, so m_texts keeps the previous language's texts, and
    // selectLanguage stops before the title and the AP page refresh.
    if (!read.ok()) {
        m_options.errorBox(this, QString::fromStdString(read.error->message()));
        return false;
    }

    // The language's texts.
    m_texts = reads.texts;
    m_textsApplied = true;
    m_nav->applyTexts(m_texts);
    for (Page* page : m_pageObjects)
        page->applyTexts(m_texts);
    return true;
}

bool MainWindow::selectLanguage(int language, bool runLayoutPass) {
    if (const auto family = languageFamilyIndex(language)) {
        // Button states change only for a language that has a navigation family. The radio and
        // m_languageIndex change for any value, and checkLanguage ignores values outside 1..3.
        for (int other = 1; other <= 3; ++other)
            m_nav->setState(*languageFamilyIndex(other), ButtonState::Normal);
        m_nav->setState(*family, ButtonState::Selected);
    }
    m_nav->checkLanguage(language);
    m_languageIndex = language;
    // With runLayoutPass false, nothing is read, and the title is taken from the texts already
    // held.
    if (runLayoutPass && !applyLayoutAndLanguage(language))
        return false;
    // The other language's pictures are shown nowhere now.
    releaseUnusedSkinPixmaps();
    const QString title = QString::fromStdString(m_texts.title());
    QGuiApplication::setApplicationDisplayName(title);
    setWindowTitle(title);
    if (m_tray)
        m_tray->setToolTip(title);
    RefreshAPPage();
    return true;
}

void MainWindow::navigationClicked(int family, int copy) {
    (void)copy;
    // family is the index into kNavFamilies that the bar's clicked signal sends. The action
    // depends only on the family, not on which copy was clicked.
    const NavFamily& clicked = kNavFamilies[static_cast<std::size_t>(family)];
    switch (clicked.kind) {
    case NavKind::Page:
        pageButtonClicked(clicked.number);
        break;
    case NavKind::Save:
        saveButtonClicked();
        break;
    case NavKind::Load:
        loadButtonClicked();
        break;
    case NavKind::Language:
        selectLanguage(clicked.number);
        break;
    case NavKind::Reset:
        resetButtonClicked(clicked.number);
        break;
    case NavKind::Exit:
        m_nav->setState(static_cast<std::size_t>(family), ButtonState::Selected);
        close();
        break;
    case NavKind::Minimize:
        m_nav->setState(static_cast<std::size_t>(family), ButtonState::Selected);
        showMinimized();
        break;
    case NavKind::Web:
        webButtonClicked();
        break;
    }
}

void MainWindow::resetNavigationImages() {
    m_nav->setAllNormal();
    // Clearing m_errorState here lets later page clicks through. pageButtonClicked tests the flag
    // before it reaches this call.
    m_errorState = false;
}

void MainWindow::loadPagePicture(int radio) {
    const PagePicture picture = pagePictureOfRadio(radio, m_languageIndex);
    // A radio with no picture for this language changes nothing, and so does a picture name that
    // matches no SkinPicture.
    if (picture.image.empty())
        return;
    if (auto* image = findChild<SkinPicture*>(qs(picture.image)))
        image->setPicture(qs(picture.picture));
}

void MainWindow::pageButtonClicked(int radio) {
    if (!m_link.isOpen()) {
        showMessage(kMsgNoDevice);
        return;
    }
    const int profile = profileOfRadio(radio);
    // Every click is ignored while the window is in its error state. Profile pages are also
    // ignored while a bulk transfer runs, for example during a configuration load.
    if (m_errorState || (profile != 0 && m_bulkTransfer))
        return;
    // Leaving the engineer page: the other pages show what it changed in the working copies.
    if (radio != kPageRadioCount && !m_pages[kEngineerPage - 1]->isHidden())
        refreshPagesAfterEngineer();
    HideAllMenu();
    resetNavigationImages();
    // Order matters here. Menus hide and the buttons go back to normal before the radio is checked
    // and the page is shown. The engineer page is prepared before it is shown and is sized with
    // its own size.
    m_nav->checkPage(radio);
    if (radio == kPageRadioCount)
        engineerPage();
    showPage(pageOfRadio(radio));
    if (radio == kPageRadioCount)
        ApplyEngineerSize();
    else
        ApplyPageSize();

    // For a profile page, the combo moves to profile - 1 without emitting its change signal. The
    // selection is written to the mouse before the keys are refreshed. Radios 6, 7 and
    // kPageRadioCount open the macro, Update and engineer pages.
    if (profile != 0) {
        if (auto* combo = findChild<QComboBox*>("cb_Profile")) {
            const QSignalBlocker blocker(combo);
            combo->setCurrentIndex(profile - 1);
        }
        m_buttonPage->sizeKeyMenus(profile);
        ProfileButtonContext context;
        context.profile = profile;
        const auto* effect = findChild<QComboBox*>("cb_BtnEFT");
        // The effect item comes from the cb_BtnEFT combo when it exists, otherwise from the user
        // copy's button-effect field.
        context.buttonEffectItem =
            effect ? effect->currentIndex()
                   : buttonFlashItem(fieldValue(m_config.copies.user, user::kButtonEffect));
        context.beEnable = m_switches.beEnable == 1;
        context.gdEnable = m_switches.gdEnable == 1;
        context.fireMacroRecordLength = m_config.table.fireMacroRecordLength;
        // A failed write leaves the window as it is; the navigation does not report it.
        (void)m_writer->writeProfileSelection(profileButtonSelection(context));
        m_buttonPage->RefreshProfileKeys(profile);
        refreshAimKey();
    } else if (radio == 6) {
        macroPage().pageOpened();
    } else if (radio == 7) {
        updatePage().pageOpened();
    } else if (radio == kPageRadioCount) {
        m_buttonPage->sizeKeyMenusForEngineer();
        engineerPage().pageOpened();
    }

    // resetNavigationImages cleared every state above, so only this page's family ends up
    // selected.
    if (const auto family = pageFamilyIndex(radio))
        m_nav->setState(*family, ButtonState::Selected);
    loadPagePicture(radio);
}

void MainWindow::refreshPagesAfterEngineer() {
    // The pages whose controls show fields the engineer page edits; the gun page reads the mouse
    // again when it opens, the macro and Update pages show nothing of them.
    const bool bulk = m_bulkTransfer;
    // Bulk transfer is forced on for the refresh and then set back to its earlier value, so a
    // refresh during a load leaves it on.
    setBulkTransfer(true);
    for (Page* page : m_pageObjects) {
        if (page != m_engineer && page != m_macroPage && page != m_gunPage && page != m_update)
            page->RefreshUI();
    }
    setBulkTransfer(bulk);
}

void MainWindow::showProfilePage(int profile) {
    // Takes the same steps as a profile click, without the link check, the profile write or the
    // engineer refresh. Every profile shows page 1.
    loadPagePicture(profile);
    m_nav->setAllNormal();
    if (const auto family = pageFamilyIndex(profile))
        m_nav->setState(*family, ButtonState::Selected);
    m_nav->checkPage(profile);
    m_buttonPage->sizeKeyMenus(profile);
    showPage(1);
    ApplyPageSize();
    m_buttonPage->RefreshProfileKeys(profile);
    refreshAimKey();
}

void MainWindow::webButtonClicked() {
    m_nav->setState(familyIndex("Web"), ButtonState::Selected);
    // The button is selected either way, but the address opens only when the web switch is 1.
    if (m_switches.webEnable == 1)
        m_options.openUrl(QUrl::fromUserInput(QString::fromStdString(m_switches.web)));
}

void MainWindow::fireMacroBackgroundDoubleClicked() {
    // Only the knock that asks for a code opens the prompt, and a cancelled prompt enters nothing.
    // The gun editor then follows m_access's unlocked state, whatever the knock was.
    if (m_access.doubleClick() == AccessCodes::Knock::AskCode) {
        if (const std::optional<QString> code = m_options.askPassword(this))
            m_access.enterFireMacroCode(code->toStdString());
    }
    if (m_gunPage)
        m_gunPage->setEditorUnlocked(m_access.unlocked());
}

void MainWindow::engineerBannerDoubleClicked() {
    switch (m_access.doubleClick()) {
    // Relocked hides the extras, a correct banner code shows them, and Counted changes nothing.
    case AccessCodes::Knock::Relocked:
        setEngineerExtrasVisible(false);
        break;
    case AccessCodes::Knock::AskCode:
        if (const std::optional<QString> code = m_options.askPassword(this)) {
            if (m_access.enterBannerCode(code->toStdString()))
                setEngineerExtrasVisible(true);
        }
        break;
    case AccessCodes::Knock::Counted:
        break;
    }
}

void MainWindow::setEngineerExtrasVisible(bool visible) {
    for (const char* name : kEngineerExtraNames) {
        auto* widget = findChild<QWidget*>(name);
        // Names with no matching widget are skipped.
        if (!widget)
            continue;
        // A tab shows and hides through its tab widget.
        auto* stack = qobject_cast<QStackedWidget*>(widget->parentWidget());
        // A widget whose parent is a stack inside a tab widget is a tab page. Hiding the page
        // alone would leave its tab showing.
        auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
        if (tabs)
            tabs->setTabVisible(tabs->indexOf(widget), visible);
        else
            widget->setVisible(visible);
    }
    // These two follow visible as their enabled state: showing the extras enables them, and hiding
    // the extras disables them.
    for (const char* name : kEngineerExtraEnabledNames) {
        if (auto* widget = findChild<QWidget*>(name))
            widget->setEnabled(visible);
    }
}

} // namespace gm
