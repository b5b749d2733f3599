/*
 * Drives the button page's key labels and combo-key entries, and the engineer page's buttons,
 * through one shared assignment menu. The menu is built lazily by menus(), which wires its signals
 * to this class and replays the layout and texts that were cached so far. Opening the menu records
 * who owns it (m_owner with m_selectedKey or m_engineerNumber), and menuTarget() turns that state
 * into the slot to write when a menu signal arrives later. Results from m_assignment and m_combo
 * come back as captions shown on both the key label and the engineer button. Hovering a key rolls
 * its caption, driven by an attached timer through rollTick.
 */
#include "pages/ButtonPage.h"

#include "config/FunctionCode.h"
#include "config/UserSectionFields.h"
#include "pages/AimKeyGroup.h"
#include "pages/AssignmentMenus.h"
#include "pages/KeyCombinationDialog.h"
#include "shell/DialogLayoutPass.h"
#include "shell/MenuPlacement.h"
#include "shell/PageLayoutPass.h"
#include "shell/PageNaming.h"
#include "skin/LanguageKeyIndex.h"
#include "skin/LayoutKeys.h"
#include "widgets/ClickLabel.h"
#include "widgets/SkinImages.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <algorithm>

namespace gm {

namespace {

constexpr const char* kFrameNormal = "KeyS_01";
constexpr const char* kFrameHover = "KeyS_02";
constexpr const char* kEntryTicked = "CbS_E";
constexpr const char* kEntryClear = "CbS_D";
constexpr std::string_view kLeftButtonKey = "Str210";
constexpr int kFirstEntryCaptionKey = 700; // Str700..Str707: IB_ComboKey1..8
constexpr int kMenuCaptionPrefix = 3;      // " * " before a function's name
// Only the low four bits of the user profile byte are read; profileShown maps 0..2 to profiles
// 1..3.
constexpr int kProfileMask = 0x0F;
constexpr int kComboKey8 = 8;

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// The menus are children of the window, so placement needs the widget's top-left mapped into
// window coordinates, with its own size kept.
QRect windowRect(const QWidget* widget, const QWidget* window) {
    return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
}

// Engineer buttons end in their number: btn_ComboKey001..009, btn_Key101..btn_Key312.
std::optional<int> engineerNumberOf(const QString& name) {
    // For example, "btn_Key203" gives right(3) = "203", which is 203. A name of only three
    // characters gives nullopt, as does a name whose last three characters are not a number.
    constexpr qsizetype kDigits = 3;
    bool ok = false;
    const int number = name.right(kDigits).toInt(&ok);
    return ok && name.size() > kDigits ? std::optional<int>(number) : std::nullopt;
}

// A point size of zero or less keeps the widget's current size, and a missing colour leaves the
// palette untouched.
void setFontStyle(QWidget* widget, int pointSize, const std::optional<LayoutColour>& colour) {
    QFont font = widget->font();
    if (pointSize > 0)
        font.setPointSize(pointSize);
    widget->setFont(font);
    if (colour) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::WindowText, QColor(colour->r, colour->g, colour->b));
        widget->setPalette(palette);
    }
}

} // namespace

ButtonPage::ButtonPage(QWidget* window, QWidget* page, PageContext context,
                       std::function<AimKeyGroup&()> aim)
    : QObject(window), m_window(window), m_context(std::move(context)), m_aim(std::move(aim)),
      m_assignment(m_context.config, m_context.link, m_context.bulkTransfer),
      m_combo(m_context.config, m_context.link, m_context.bulkTransfer, m_context.text()) {
    // Labels and entries exist from construction. The menus do not: menus() builds them on first
    // use.
    createKeyLabels(page);
    createComboEntries(page);
    m_maskTexts.fill("00");
}

AssignmentMenus& ButtonPage::menus() {
    // Built once. Later calls return the same object, so the connections below are made only once.
    if (m_menus)
        return *m_menus;
    m_menus = new AssignmentMenus(m_window);
    connect(m_menus, &AssignmentMenus::functionChosen, this, &ButtonPage::functionChosen);
    connect(m_menus, &AssignmentMenus::keyCombinationChosen, this,
            &ButtonPage::keyCombinationChosen);
    connect(m_menus, &AssignmentMenus::deviceMacroChosen, this, &ButtonPage::deviceMacroChosen);
    connect(m_menus, &AssignmentMenus::libraryScriptChosen, this, &ButtonPage::libraryScriptChosen);
    connect(m_menus, &AssignmentMenus::gunPageChosen, this, &ButtonPage::gunPageChosen);
    // Built after the layout pass: what the pass has given the page so far.
    if (m_layout)
        m_menus->applyLayout(*m_layout, m_kept);
    if (m_textsApplied)
        m_menus->applyTexts(m_context.texts());
    return *m_menus;
}

ButtonPage::~ButtonPage() = default;

// Each key is a frame image with a clickable label stacked over it. Key k lives at index k - 1,
// and k is captured by value in every handler.
void ButtonPage::createKeyLabels(QWidget* page) {
    const QPixmap frame = skinPixmap(kFrameNormal);
    for (int k = 1; k <= kKeys; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        auto* image = new QLabel(page);
        image->setObjectName(QString("Img_Key%1").arg(k));
        image->setPixmap(frame);
        image->setScaledContents(true);
        image->resize(frame.size());
        auto* label = new ClickLabel(page);
        label->setObjectName(QString("Key%1").arg(k));
        label->setAlignment(Qt::AlignCenter);
        // The label takes the frame's geometry so the click and hover area matches the picture.
        label->setGeometry(image->geometry());
        connect(label, &ClickLabel::clicked, this, [this, k] { keyClicked(k); });
        connect(label, &ClickLabel::entered, this, [this, k] { keyEntered(k); });
        connect(label, &ClickLabel::left, this, [this, k] { keyLeft(k); });
        m_frames[i] = image;
        m_keys[i] = label;
    }
}

void ButtonPage::createComboEntries(QWidget* page) {
    const QPixmap clear = skinPixmap(kEntryClear);
    for (int n = 1; n <= kComboEntryCount; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        auto* picture = new ClickLabel(page);
        picture->setObjectName(QString("Img_ComboKey%1").arg(n));
        picture->setPixmap(clear);
        picture->resize(clear.size());
        auto* label = new ClickLabel(page);
        label->setObjectName(QString("IB_ComboKey%1").arg(n));
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // Both the picture and the caption report the same entry, so either one toggles it.
        for (ClickLabel* target : {picture, label})
            connect(target, &ClickLabel::clicked, this, [this, n] { comboEntryClicked(n); });
        m_entryPictures[i] = picture;
        m_entryLabels[i] = label;
    }
}

void ButtonPage::attachLabelRun(QTimer* labelRun) {
    // A null timer leaves hovering without caption rolling. keyEntered and stopRolling check for
    // it.
    m_labelRun = labelRun;
    if (labelRun)
        connect(labelRun, &QTimer::timeout, this, &ButtonPage::rollTick);
}

// --- layout and language ---------------------------------------------------------------------

void ButtonPage::applyLayout(const PageLayoutValues& values, const LayoutKeptValues& kept) {
    // Kept even when the pass has not reached this page, because sizeKeyMenus reads these values.
    m_kept = kept;
    if (!values.has("Size_C"))
        return; // the pass stopped before this page
    const int keySize = values.value("Size_C");
    const std::optional<LayoutColour> colour = values.colour("Color_C");
    for (ClickLabel* key : m_keys)
        setFontStyle(key, keySize, colour);

    // Layout key Key<N> places the label of physical button N.
    const int keyWidth = values.value("Key_Width");
    // Stops at the first Key<N> without an _Enable key, so later keys keep their earlier geometry.
    for (int n = 1; n <= kKeys; ++n) {
        const std::string stem = "Key" + std::to_string(n);
        if (!values.has(stem + "_Enable"))
            break;
        const auto i = static_cast<std::size_t>(keyLabelForLayoutButton(n) - 1);
        const bool shown = values.enabled(stem + "_Enable");
        m_frames[i]->setVisible(shown);
        m_keys[i]->setVisible(shown);
        // A hidden key, or one without a position, keeps its old geometry.
        if (!shown || !values.has(stem + "_Y"))
            continue;
        // The width comes from the layout, and the height from the frame pixmap.
        m_frames[i]->setGeometry(values.value(stem + "_X"), values.value(stem + "_Y"), keyWidth,
                                 m_frames[i]->pixmap().height());
        m_keys[i]->setGeometry(m_frames[i]->geometry());
    }

    // The caption is placed relative to its picture: a picture at (40, 100) with offsets 20 and 2
    // puts the caption at (60, 102).
    const int xOffset = values.value("ComboxKey_X_Offset");
    const int yOffset = values.value("ComboxKey_Y_Offset");
    for (int n = 1; n <= kComboEntryCount; ++n) {
        const std::string stem = "ComboKey" + std::to_string(n);
        if (!values.has(stem + "_Enable"))
            break;
        const auto i = static_cast<std::size_t>(n - 1);
        const bool enabled = values.enabled(stem + "_Enable");
        if (enabled && values.has(stem + "_Y")) {
            const int x = values.value(stem + "_X");
            const int y = values.value(stem + "_Y");
            m_entryPictures[i]->move(x, y);
            m_entryLabels[i]->move(x + xOffset, y + yOffset);
        }
        // Entry 8 shows only on the profile 2 page with the gun display; the profile buttons
        // show and hide it.
        if (n != kComboKey8 || !enabled) {
            m_entryPictures[i]->setVisible(enabled);
            m_entryLabels[i]->setVisible(enabled);
        } else if (m_context.switches.gdEnable == 1 && m_context.shownProfile() == 2) {
            m_entryPictures[i]->show();
            m_entryLabels[i]->show();
        }
    }
    if (values.has("Combox_Font_Size")) {
        const int entrySize = values.value("Combox_Font_Size");
        for (ClickLabel* label : m_entryLabels) {
            setFontStyle(label, entrySize, colour);
            // The caption height is twice the font size: size 9 gives 18 pixels.
            label->resize(values.value("Combox_Width"), 2 * entrySize);
        }
    }
    // Cached so that menus built after this pass still receive the layout.
    m_layout = values;
    if (m_menus)
        m_menus->applyLayout(values, kept);
}

void ButtonPage::applyTexts(const LanguageTexts& texts) {
    // Restores a rolling caption before the captions change, so no half-rolled text remains on a
    // label.
    stopRolling();
    const QString face = qs(texts.fontName());
    const auto setFace = [&face](ClickLabel* label) {
        QFont font = label->font();
        font.setFamily(face);
        label->setFont(font);
    };
    // An empty font name leaves the current faces as they are.
    if (!face.isEmpty()) {
        std::for_each(m_keys.begin(), m_keys.end(), setFace);
        std::for_each(m_entryLabels.begin(), m_entryLabels.end(), setFace);
    }
    // Function names follow the language; keyboard keys and macro names keep their captions.
    for (int k = 1; k <= kKeys; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        // Before the first read the labels have no captions: the index (every language file
        // read) is built only for a caption there is.
        const QString& caption = m_captions[i];
        setKeyCaption(k, caption.isEmpty() ? caption
                                           : qs(LanguageKeyIndex::builtIn().retranslate(
                                                 caption.toStdString(), texts)));
    }
    // Entry i takes text Str(700 + i), so entry 1 reads Str700.
    for (std::size_t i = 0; i < m_entryLabels.size(); ++i)
        m_entryLabels[i]->setText(
            qs(texts.text("Str" + std::to_string(kFirstEntryCaptionKey + static_cast<int>(i)))));
    // Lets menus() apply the texts if the menus are built later.
    m_textsApplied = true;
    if (m_menus)
        m_menus->applyTexts(texts);
}

// --- captions --------------------------------------------------------------------------------

NamingContext ButtonPage::naming() const {
    return pageNamingContext(m_context.config, m_context.text(), m_context.libraryCodes());
}

SlotNames ButtonPage::slotNames() const {
    return slotNamesFromCodes(m_context.config.functionCodes, naming());
}

// If this key is hovered, the roll restarts with the new caption so the rolling text matches it.
void ButtonPage::setKeyCaption(int key, const QString& caption) {
    const auto i = static_cast<std::size_t>(key - 1);
    m_captions[i] = caption;
    m_keys[i]->setText(caption);
    if (m_hoveredKey == key)
        m_roll.start(caption.toStdU32String());
}

void ButtonPage::RefreshProfileKeys(int profile) {
    const ProfileKeyCaptions captions =
        profileKeyCaptions(m_context.config.functionCodes, profile, naming());
    for (int k = 1; k <= kKeys; ++k)
        setKeyCaption(k, qs(captions[static_cast<std::size_t>(k - 1)]));
}

void ButtonPage::engineerButtonsBuilt() {
    // Until this is called, engineerButton answers nullptr. The cache is emptied so the next
    // lookup walks the new widgets.
    m_engineerButtonsBuilt = true;
    m_engineerButtons.clear();
}

QWidget* ButtonPage::engineerButton(int slot) const {
    if (!m_engineerButtonsBuilt)
        return nullptr;
    QString name;
    // Combo slots count on from the profile slots. A key slot splits into profile and key: slot
    // kProfileKeyCount + 3 gives "btn_Key203".
    if (slot >= kFirstComboSlot)
        name = QString("btn_ComboKey%1").arg(slot - kProfileSlotCount, 3, 10, QChar('0'));
    else
        name = QString("btn_Key%1%2")
                   .arg((slot - 1) / kProfileKeyCount + 1)
                   .arg((slot - 1) % kProfileKeyCount + 1, 2, 10, QChar('0'));
    // A refresh asks for every button: searching the window's thousands of widgets by name for
    // each one took longer than the rest of the refresh. One walk collects them all; a button
    // not there (or gone) makes the next question walk again.
    auto found = m_engineerButtons.constFind(name);
    // A missing name, or a stored pointer that has become null because the widget is gone,
    // rebuilds the whole cache.
    if (found == m_engineerButtons.constEnd() || found->isNull()) {
        m_engineerButtons.clear();
        const QList<QWidget*> widgets = m_window->findChildren<QWidget*>();
        for (QWidget* widget : widgets) {
            const QString& named = widget->objectName();
            // If two widgets share a name, the first one found is kept.
            if ((named.startsWith("btn_Key") || named.startsWith("btn_ComboKey")) &&
                !m_engineerButtons.contains(named))
                m_engineerButtons.insert(named, widget);
        }
        found = m_engineerButtons.constFind(name);
        if (found == m_engineerButtons.constEnd())
            return nullptr;
    }
    return found->data();
}

void ButtonPage::TLRefreshProfileKeys() {
    const NamingContext context = naming();
    // Every profile slot is refreshed. A slot with no engineer button is skipped.
    for (int slot = 1; slot <= kProfileSlotCount; ++slot) {
        if (QWidget* button = engineerButton(slot))
            button->setProperty(
                "text",
                qs(FunctionCodeName(
                       m_context.config.functionCodes[static_cast<std::size_t>(slot - 1)], context)
                       .name));
    }
}

void ButtonPage::showCaption(const AssignTarget& target, const QString& caption) {
    // The key label shows only keys of the profile on screen. The engineer button is updated
    // whatever the profile.
    if (!target.isComboKey() && target.profile() == profileShown())
        setKeyCaption(target.key(), caption);
    if (QWidget* button = engineerButton(target.slot))
        button->setProperty("text", caption);
}

void ButtonPage::RefreshUI() {
    // Captions come first. Then m_switches is rebuilt before showComboEntries, which draws from
    // it.
    RefreshProfileKeys(profileShown());
    TLRefreshProfileKeys();
    // New switch codes (the gaming mode's, the combo keys' profile codes) are built as the mouse
    // holds them.
    m_profileSwitch = profileSwitchOptionsAfterRead(m_context.config, naming(), m_profileSwitch);
    const FunctionCodeTable& codes = m_context.config.functionCodes;
    const SlotNames names = slotNames();
    const LanguageText text = m_context.text();
    // The previous switches are passed in and the result replaces them.
    m_switches = TLRefreshFireFun(codes, names, text, m_switches);
    m_switches.ledModeCombination = TLRefreshLEDModeFun(codes, names, text);
    showComboEntries();
    // The mask selectors are rebuilt from their previous state, and their texts later feed
    // gunMaskOf.
    const ComboMaskView masks = RefreshFireFun(codes, names, text, m_maskItems);
    m_maskItems = masks.items;
    m_maskTexts = masks.texts;
    refreshMacroLists();
}

void ButtonPage::refreshMacroLists() {
    QStringList macros;
    for (const DeviceMacroListing& macro :
         deviceMacroListingsOf(m_context.config.copies.macro7790)) {
        // Macros that are not present are left out, so the list's lines count only present macros.
        if (macro.present)
            macros.push_back(qs(macro.name));
    }
    // This builds the menus if they do not exist yet.
    menus().setDeviceMacroNames(macros);
    QStringList scripts;
    for (const GunScriptEntry& entry : m_context.libraryEntries())
        scripts.push_back(qs(entry.name));
    menus().setLibraryScriptNames(scripts);
}

// --- hover -----------------------------------------------------------------------------------

void ButtonPage::keyEntered(int key) {
    // Moving straight from one key to another restores the old key before the new one is
    // highlighted.
    if (m_hoveredKey != 0 && m_hoveredKey != key)
        stopRolling();
    const auto i = static_cast<std::size_t>(key - 1);
    m_frames[i]->setPixmap(skinPixmap(kFrameHover));
    m_hoveredKey = key;
    m_roll.start(m_captions[i].toStdU32String());
    // The roll is always started, but the timer only runs with the switch on, the label enabled
    // and a timer attached.
    if (m_context.switches.trEnable == 1 && m_keys[i]->isEnabled() && m_labelRun)
        m_labelRun->start();
}

void ButtonPage::keyLeft(int key) {
    // A late leave from a key that is no longer hovered does nothing.
    if (m_hoveredKey == key)
        stopRolling();
}

void ButtonPage::stopRolling() {
    // The timer is stopped even when no key is hovered.
    if (m_labelRun)
        m_labelRun->stop();
    if (m_hoveredKey == 0)
        return;
    const auto i = static_cast<std::size_t>(m_hoveredKey - 1);
    m_frames[i]->setPixmap(skinPixmap(kFrameNormal));
    m_keys[i]->setText(m_captions[i]);
    m_hoveredKey = 0;
}

void ButtonPage::rollTick() {
    // The switch is checked on every tick as well, so turning it off freezes the text at its
    // current step.
    if (m_hoveredKey == 0 || m_context.switches.trEnable != 1)
        return;
    m_keys[static_cast<std::size_t>(m_hoveredKey - 1)]->setText(
        QString::fromStdU32String(m_roll.tick()));
}

// --- opening the menu ------------------------------------------------------------------------

void ButtonPage::closeMenus() {
    m_context.hideAllMenus();
}

// Profile pages 1..3 answer directly. Otherwise the device's byte decides: 0x21 masks to 1, giving
// profile 2, and 0x05 masks to 5, giving profile 1.
int ButtonPage::profileShown() const {
    const int shown = m_context.shownProfile();
    if (shown >= 1 && shown <= 3)
        return shown;
    // Another page is current: the profile the mouse is in.
    const int byte = fieldValue(m_context.config.copies.user, user::kProfileByte) & kProfileMask;
    return byte <= 2 ? byte + 1 : 1;
}

void ButtonPage::keyClicked(int key) {
    // Owner and key are recorded before the menu opens, because the menu's signals carry no
    // target.
    m_owner = Owner::Main;
    stopRolling();
    m_selectedKey = key;
    closeMenus();
    // The macro and script lists are refreshed before opening so their lines match what
    // menuTarget's handlers index.
    refreshMacroLists();
    // The key's rectangle in window coordinates, the menu size and the window size decide where
    // the menu opens.
    const QRect label = windowRect(m_keys[static_cast<std::size_t>(key - 1)], m_window);
    const QSize menu = menus().mainSize();
    const MenuPoint at =
        mainMenuPosition({label.x(), label.y(), label.width(), label.height()},
                         {menu.width(), menu.height()}, {m_window->width(), m_window->height()});
    menus().openMain(QPoint(at.x, at.y), false);
}

void ButtonPage::TLShowPnlMain_OnClick(QWidget* button) {
    const std::optional<int> number = engineerNumberOf(button->objectName());
    // Buttons without a number, or whose number has no target, leave the owner state untouched.
    if (!number || !engineerTarget(*number))
        return;
    m_owner = Owner::Engineer;
    m_engineerNumber = *number;
    closeMenus();
    refreshMacroLists();
    const QRect at = windowRect(button, m_window);
    // Placement is bounded by the parameter area's width, or by the window's width when that area
    // is absent.
    const QWidget* area = m_window->findChild<QWidget*>("Pg_Parameter");
    const QSize menu = menus().mainSize();
    const MenuPoint position = engineerMenuPosition({at.x(), at.y(), at.width(), at.height()},
                                                    {menu.width(), menu.height()},
                                                    area ? area->width() : m_window->width());
    menus().openMain(QPoint(position.x, position.y), true);
}

// --- assigning -------------------------------------------------------------------------------

std::optional<AssignTarget> ButtonPage::menuTarget() const {
    // The target is recomputed at each call, so it follows the owner state at the moment a signal
    // arrives.
    return m_owner == Owner::Main ? mainPageTarget(profileShown(), m_selectedKey)
                                  : engineerTarget(m_engineerNumber);
}

AssignmentContext ButtonPage::assignmentContext() const {
    AssignmentContext context;
    context.naming = naming();
    // A configuration without a chip variant is treated as Chip7721B.
    context.codes.chip = m_context.config.chip.value_or(ChipVariant::Chip7721B);
    context.codes.fireKeys = menuFireKeySettings(m_context.config, context.naming);
    // The aim level is read through the callback at each assignment, not cached.
    context.codes.aimLevel = m_aim().level();
    context.codes.comboMasks = comboMasksFromSelectors(m_maskItems);
    context.codes.profileSwitch = m_profileSwitch;
    for (std::size_t i = 0; i < m_captions.size(); ++i)
        context.keyCaptions[i] = m_captions[i].toStdString();
    context.gunMask = gunMaskOf(m_maskTexts);
    return context;
}

void ButtonPage::functionChosen(int tag, const QString& caption) {
    closeMenus();
    const std::optional<AssignTarget> target = menuTarget();
    if (!target)
        return;
    const AssignmentOutcome outcome =
        m_assignment.KeyStatusOnClick(*target, tag, assignmentContext());
    // Nothing is shown unless a code was stored or the left button was kept.
    if (!outcome.storedCode && !outcome.keptLeftButton)
        return;
    showCaption(*target,
                outcome.caption.empty() ? caption.mid(kMenuCaptionPrefix) : qs(outcome.caption));
}

void ButtonPage::keyCombinationChosen() {
    closeMenus();
    const int profile = profileShown();
    ProfileKeyCaptions captions;
    for (std::size_t i = 0; i < m_captions.size(); ++i)
        captions[i] = m_captions[i].toStdString();
    // The check receives the current captions and the left-button text, and may refuse the dialog.
    if (!keyCombinationAllowed(profile, m_selectedKey, captions,
                               m_context.texts().text(kLeftButtonKey)))
        return;
    // Only profile 1 puts up the page cover. It is removed on the error path below, or when the
    // dialog finishes.
    const bool cover = profile == 1;
    if (cover)
        m_context.setPageCover(true);

    // The dialog reads its layout keys each time it opens.
    const int language = std::max(1, m_context.texts().language());
    const PageLayoutRead layout =
        readDialogLayout(builtInPageLayout(language), layoutSectionName(language), LayoutGroup::K);
    if (!layout.ok()) {
        m_context.errorBox(qs(layout.error->message()));
        if (cover)
            m_context.setPageCover(false);
        return;
    }
    auto* dialog = new KeyCombinationDialog(m_window, layout.values, m_context.texts());
    connect(dialog, &KeyCombinationDialog::confirmed, this, &ButtonPage::keyCombinationConfirmed);
    // The cover is removed however the dialog closes, whether confirmed or cancelled.
    connect(dialog, &QDialog::finished, this, [this, cover] {
        if (cover)
            m_context.setPageCover(false);
    });
    dialog->open();
}

void ButtonPage::keyCombinationConfirmed(const QString& text, const QString& code) {
    // The target comes from the owner state when the user confirms, not when the dialog opened.
    const std::optional<AssignTarget> target = menuTarget();
    if (!target)
        return;
    const AssignmentOutcome outcome =
        m_assignment.assignKeyCombination(*target, text.toStdString(), code.toStdString());
    if (outcome.storedCode)
        showCaption(*target, text);
}

void ButtonPage::deviceMacroChosen(int line) {
    closeMenus();
    const std::optional<AssignTarget> target = menuTarget();
    // A negative line, such as one with no selection, is ignored.
    if (!target || line < 0)
        return;
    const AssignmentOutcome outcome =
        m_assignment.LB_NameClick(*target, static_cast<std::size_t>(line), assignmentContext());
    if (outcome.storedCode)
        showCaption(*target, qs(outcome.caption));
}

void ButtonPage::libraryScriptChosen(int line) {
    closeMenus();
    const std::vector<GunScriptEntry> entries = m_context.libraryEntries();
    const std::optional<AssignTarget> target = menuTarget();
    // Lines beyond the current library list are ignored. The list is read once, so the index and
    // the entry come from the same list.
    if (!target || line < 0 || static_cast<std::size_t>(line) >= entries.size())
        return;
    const GunScriptEntry& entry = entries[static_cast<std::size_t>(line)];
    const AssignmentOutcome outcome =
        m_assignment.LB_ScriptClick(*target, entry.name, entry.code, assignmentContext());
    if (outcome.storedCode)
        showCaption(*target, qs(outcome.caption));
}

void ButtonPage::gunPageChosen() {
    closeMenus();
    m_context.showGunPage();
}

// --- combo keys ------------------------------------------------------------------------------

void ButtonPage::comboEntryClicked(int entry) {
    closeMenus();
    const std::optional<ComboWriteResult> result = m_combo.IB_ComboKeyClick(
        entry, profileShown(), m_switches, m_profileSwitch.offset, slotNames());
    // An empty result leaves the entries as they were.
    if (result)
        comboWritten(*result);
}

void ButtonPage::comboWritten(const ComboWriteResult& result) {
    if (result.gunMask)
        m_maskTexts[kGunSelector] = hexText(*result.gunMask, 2);
    showComboEntries();
}

void ButtonPage::showComboEntries() {
    const ComboEntryTicks ticks = comboEntryTicks(m_switches);
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        const QPixmap picture = skinPixmap(ticks[i] ? kEntryTicked : kEntryClear);
        m_entryPictures[i]->setPixmap(picture);
    }
}

void ButtonPage::cb_ChangeFireFun(int item) {
    closeMenus();
    comboWritten(m_combo.cb_ChangeFireFun(m_switches, item, m_profileSwitch.offset, slotNames()));
}

void ButtonPage::cb_IsGunFireModeClick(bool ticked) {
    comboWritten(m_combo.cb_IsGunFireMode(m_switches, ticked, ComboKeys::GunKeyScope::AllProfiles,
                                          slotNames()));
}

void ButtonPage::TLRefreshComboEn(const ComboMaskItems& items) {
    m_maskItems = items;
    comboWritten(m_combo.TLRefreshComboEn(items, slotNames()));
}

void ButtonPage::changeLedModeCombination(bool on) {
    comboWritten(
        m_combo.changeLedModeCombination(m_switches, on, m_profileSwitch.offset, slotNames()));
}

// --- profile-switch options ------------------------------------------------------------------

void ButtonPage::setProfileSwitchOptions(const ProfileSwitchOptions& options) {
    m_profileSwitch = options;
}

void ButtonPage::reapplyProfileSwitchOptions(std::optional<std::size_t> onlyProfile) {
    // Nothing is reapplied during a bulk transfer, and the outcome is discarded.
    if (m_context.bulkTransfer)
        return;
    closeMenus();
    (void)m_assignment.reapplyProfileSwitchOptions(m_profileSwitch, onlyProfile, slotNames(),
                                                   m_context.text());
}

// --- key menu sizes --------------------------------------------------------------------------

namespace {

// Key-menu sizes of the profile pages, in pixels.
constexpr int kMainMenuHeight = 170;
constexpr int kMainMenuHeightGun = 194;
constexpr int kSpecialMenuHeight = 218;
constexpr int kSpecialMenuHeightEffect = 242;
constexpr int kSpecialMenuHeightGun = 290;
constexpr int kSpecialMenuHeightGunEffect = 314;
constexpr int kProfileMenuHeightTwo = 50;
constexpr int kProfileMenuHeightThree = 98;
// These two tops swap places for Key_BtnEFT and Key_FireMacroKey between the gun layout and the
// button-effect layout.
constexpr int kItemTopUpper = 217;
constexpr int kItemTopLower = 289;

} // namespace

void ButtonPage::sizeKeyMenus(int profile) {
    (void)menus(); // they are looked for by name
    // Panels and items are found by name in the window. A missing name is skipped.
    const auto setHeight = [this](const char* name, int height) {
        if (auto* widget = m_window->findChild<QWidget*>(name))
            widget->resize(widget->width(), height);
    };
    const auto setTop = [this](const char* name, int top) {
        if (auto* widget = m_window->findChild<QWidget*>(name))
            widget->move(widget->x(), top);
    };
    const auto setComboKey8Visible = [this](bool visible) {
        const auto i = static_cast<std::size_t>(kComboKey8 - 1);
        m_entryPictures[i]->setVisible(visible);
        m_entryLabels[i]->setVisible(visible);
    };
    const bool buttonEffect = m_context.switches.beEnable == 1;
    // Profile 2 with the gun display uses the taller gun heights, and the button effect adds to
    // Pnl_Special.
    if (profile == 2 && m_context.switches.gdEnable == 1) {
        setHeight("Pnl_Main", kMainMenuHeightGun);
        setHeight("Pnl_Special",
                  buttonEffect ? kSpecialMenuHeightGunEffect : kSpecialMenuHeightGun);
        setTop("Key_BtnEFT", kItemTopLower);
        setTop("Key_FireMacroKey", kItemTopUpper);
        // Entry 8 is shown only when the kept layout enabled it. It is never hidden in this
        // branch.
        if (m_kept.comboKey8Enabled)
            setComboKey8Visible(true);
    } else {
        setHeight("Pnl_Main", kMainMenuHeight);
        if (buttonEffect) {
            setHeight("Pnl_Special", kSpecialMenuHeightEffect);
            setTop("Key_BtnEFT", kItemTopUpper);
            setTop("Key_FireMacroKey", kItemTopLower);
        } else {
            setHeight("Pnl_Special", kSpecialMenuHeight);
        }
        // Outside profile 2 with the gun display, entry 8 is always hidden.
        setComboKey8Visible(false);
    }
    // Pnl_Profile keeps its height on profile 3. Profile 1 with the profile 2 button hidden
    // collapses it to zero.
    if (profile != 3) {
        int height = m_kept.profile3ButtonShown ? kProfileMenuHeightThree : kProfileMenuHeightTwo;
        if (profile == 1 && !m_kept.profile2ButtonShown)
            height = 0;
        setHeight("Pnl_Profile", height);
    }
}

// The engineer page opens the menus with the gun items and all three profiles.
void ButtonPage::sizeKeyMenusForEngineer() {
    (void)menus(); // they are looked for by name
    // The engineer page always uses the largest heights: the gun items with the effect, and all
    // three profiles.
    for (const auto& [name, height] : {std::pair{"Pnl_Main", kMainMenuHeightGun},
                                       std::pair{"Pnl_Special", kSpecialMenuHeightGunEffect},
                                       std::pair{"Pnl_Profile", kProfileMenuHeightThree}}) {
        if (auto* menu = m_window->findChild<QWidget*>(name))
            menu->resize(menu->width(), height);
    }
}

} // namespace gm
