/*
 * Builds the engineer page's gun tab in three columns. The columns hold the fire-macro library
 * list with its SOS selectors and add/delete buttons, the profile-switch options, the combo mask
 * selectors, the combo-key buttons, and the X/Y offset rows that come from the shared field
 * controls. refresh fills the controls from the config, the ButtonPage and the library entries,
 * with signals blocked. The mask and profile handlers return while `filling` is set. Mask and
 * profile-switch changes go to the ButtonPage. Library edits go to the FireMacroLibrary returned
 * by the callback, and each library handler does nothing when that returns null.
 */
#include "pages/EngineerGunTab.h"

#include "config/MenuTag.h"
#include "macros/FireMacroLibrary.h"
#include "pages/ButtonPage.h"
#include "pages/EngineerFieldControls.h"
#include "shell/PageNaming.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace gm {

namespace {

// Caption-table rows of this tab.
constexpr int kRowGunOffsets = 148;
constexpr int kRowLibrary = 149;
constexpr int kRowKeepLeft = 150;
constexpr int kRowStart = 151;
constexpr int kRowNumber = 152;
constexpr int kRowAdd = 153;
constexpr int kRowDelete = 154;
// applyCaptions gives the first kRecordItems colour items the consecutive caption rows starting
// here.
constexpr int kRowFirstColourItem = 126; // "Color 1" .. "Color 10"

constexpr int kComboKeys = 9;
// Matches the offset edit's validator, which accepts at most three hex digits.
constexpr int kOffsetDigits = 3; // 0 .. 0xFFF
constexpr int kOffsetEditWidth = 40;
constexpr int kListHeight = 96;
constexpr int kListWidth = 110;
// The number of numbered colour entries before "User Color", and the item count of the start and
// number combos.
constexpr int kRecordItems = 10;

// The mask selectors in ComboKind order, then the gun keys'.
constexpr std::array<std::pair<const char*, const char*>, kComboSelectorCount> kMaskSelectors{{
    {"cb_MidCom", "Middle:"},
    {"cb_BackCom", "Backward:"},
    {"cb_ForwardCom", "Forward:"},
    {"cb_CPICom", "CPI Loop:"},
    {"cb_CPIICom", "CPI +:"},
    {"cb_CPIDCom", "CPI -:"},
    {"cb_GunCom", "Gun Key:"},
}};

// Builds a combo box that resizes to fit its items.
QComboBox* combo(QWidget* parent, const char* name, const QStringList& items) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    box->addItems(items);
    return box;
}

QLabel* label(QWidget* parent, const QString& name, const QString& text) {
    auto* caption = new QLabel(text, parent);
    caption->setObjectName(name);
    return caption;
}

// numberItems(1, 10) gives "1" to "10".
QStringList numberItems(int first, int count) {
    QStringList items;
    for (int i = 0; i < count; ++i)
        items << QString::number(first + i);
    return items;
}

// "0x00" followed by one single-bit entry per remaining item, padded to two hex digits: "0x01",
// "0x02", "0x04", and so on, kComboMaskItemCount items in all.
QStringList maskItems() {
    QStringList items{"0x00"};
    for (int bit = 0; bit < kComboMaskItemCount - 1; ++bit)
        items << QString("0x%1").arg(1 << bit, 2, 16, QChar('0'));
    return items;
}

// An item outside the box's range clears the selection to -1. Signals are blocked, so showing a
// value does not start a change handler.
void setItem(QComboBox* box, int item) {
    const QSignalBlocker blocker(box);
    box->setCurrentIndex(item >= 0 && item < box->count() ? item : -1);
}

} // namespace

// Each column gets its vertical layout before the create* calls, because those calls add their
// groups through column->layout().
EngineerGunTab::EngineerGunTab(QWidget* tab, PageContext& context, EngineerFieldControls& fields,
                               ButtonPage& buttons, std::function<FireMacroLibrary*()> library,
                               const bool& filling)
    : QObject(tab), m_context(context), m_buttons(buttons), m_library(std::move(library)),
      m_filling(filling) {
    auto* columns = new QHBoxLayout(tab);
    columns->setContentsMargins(6, 6, 6, 6);
    columns->setSpacing(6);
    auto* first = new QWidget(tab);
    auto* second = new QWidget(tab);
    auto* third = new QWidget(tab);
    for (QWidget* column : {first, second, third}) {
        auto* stack = new QVBoxLayout(column);
        stack->setContentsMargins(0, 0, 0, 0);
        columns->addWidget(column, 0, Qt::AlignTop);
    }
    // The trailing stretch keeps the three columns packed to the left.
    columns->addStretch();

    createLibraryGroup(tab, first);
    createProfileSettingGroup(tab, first);
    createMaskGroup(tab, second);
    createComboKeyGroup(tab, second);

    m_offsetGroup = engineerGroup(tab, "gbXYOffset",
                                  engineerCaption({kRowGunOffsets, {}}, CaptionColumn::English));
    // X offsets in the first column pair, Y offsets in the second.
    fields.addRows(m_offsetGroup, gridOf(m_offsetGroup), "gbXYOffset", 2);
    third->layout()->addWidget(m_offsetGroup);
    // The stretch goes in after every group, so the groups stay at the top of their columns.
    for (QWidget* column : {first, second, third})
        qobject_cast<QVBoxLayout*>(column->layout())->addStretch();
}

// The group title stays empty until applyCaptions sets it. The list spans grid rows 0..4, and the
// button row below spans all three columns.
void EngineerGunTab::createLibraryGroup(QWidget* tab, QWidget* column) {
    QGroupBox* group = engineerGroup(tab, "gbSOS", "");
    m_libraryGroup = group;
    QGridLayout* grid = gridOf(group);
    m_scripts = new QListWidget(group);
    m_scripts->setObjectName("LB_ScriptName");
    m_scripts->setFixedSize(kListWidth, kListHeight);
    grid->addWidget(m_scripts, 0, 0, 5, 1);

    // "Color 1" to "Color 10", then "User Color". applyCaptions renames only the numbered ten.
    QStringList colours;
    for (int i = 0; i < kRecordItems; ++i)
        colours << QString("Color %1").arg(i + 1);
    colours << "User Color";
    m_sosType = combo(group, "cb_SOSType", {"Disable", "Enable"});
    m_sosColour = combo(group, "cb_SOSColor", colours);
    m_sosKeepLeft = combo(group, "cb_SOSLB", {"Disable", "Enable"});
    m_sosStart = combo(group, "cb_SOSStartIndex", numberItems(1, kRecordItems));
    m_sosNumber = combo(group, "cb_SOSNumber", numberItems(1, kRecordItems));
    m_sosColourLabel = label(group, "lbl_SOSColor", "Color:");
    m_sosKeepLeftLabel = label(group, "lbl_SOSLB", "");
    m_sosStartLabel = label(group, "lbl_SOSStartIndex", "");
    m_sosNumberLabel = label(group, "lbl_SOSNumber", "");
    m_sosType->hide(); // shown by nothing: a colour entry only sets it
    m_sosColour->hide();
    m_sosColourLabel->hide();
    grid->addWidget(m_sosKeepLeftLabel, 0, 1);
    grid->addWidget(m_sosKeepLeft, 0, 2);
    grid->addWidget(m_sosStartLabel, 1, 1);
    grid->addWidget(m_sosStart, 1, 2);
    grid->addWidget(m_sosNumberLabel, 2, 1);
    grid->addWidget(m_sosNumber, 2, 2);
    grid->addWidget(m_sosColourLabel, 3, 1);
    grid->addWidget(m_sosColour, 3, 2);
    m_addScript = new QPushButton(group);
    m_addScript->setObjectName("btn_AddScript");
    m_deleteScript = new QPushButton(group);
    m_deleteScript->setObjectName("btn_DelScript");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_addScript);
    buttons->addWidget(m_deleteScript);
    grid->addLayout(buttons, 5, 0, 1, 3);
    column->layout()->addWidget(group);

    // This fires when scriptLineClicked changes the hidden type combo. It does not check
    // `filling`, and it only changes what is visible.
    connect(m_sosType, &QComboBox::currentIndexChanged, this, &EngineerGunTab::sosTypeChanged);
    // refreshLibraryList blocks the list's signals, so reloading the list does not start this
    // handler.
    connect(m_scripts, &QListWidget::currentRowChanged, this, &EngineerGunTab::scriptLineClicked);
    connect(m_addScript, &QPushButton::clicked, this, &EngineerGunTab::addScript);
    connect(m_deleteScript, &QPushButton::clicked, this, &EngineerGunTab::deleteScript);
}

// Row i holds the selector for ComboKind i. The label name takes the part after "cb_": "cb_MidCom"
// gives "lbl_MidCom". Each combo's change sends the whole set through masksChanged.
void EngineerGunTab::createMaskGroup(QWidget* tab, QWidget* column) {
    QGroupBox* group = engineerGroup(tab, "gbComboEn", "Combo Enable");
    QGridLayout* grid = gridOf(group);
    for (std::size_t i = 0; i < kMaskSelectors.size(); ++i) {
        const auto& [name, caption] = kMaskSelectors[i];
        m_masks[i] = combo(group, name, maskItems());
        const QString labelName = QString("lbl_") + QString(name).mid(3);
        grid->addWidget(label(group, labelName, caption), static_cast<int>(i), 0);
        grid->addWidget(m_masks[i], static_cast<int>(i), 1);
        connect(m_masks[i], &QComboBox::currentIndexChanged, this, &EngineerGunTab::masksChanged);
    }
    column->layout()->addWidget(group);
}

// Keys are numbered with three zero-padded digits: n = 1 gives "btn_ComboKey001". A click passes
// the button itself to the ButtonPage's main-panel handler.
void EngineerGunTab::createComboKeyGroup(QWidget* tab, QWidget* column) {
    QGroupBox* group = engineerGroup(tab, "gbComboKey", "Combo Key");
    QGridLayout* grid = gridOf(group);
    for (int n = 1; n <= kComboKeys; ++n) {
        const QString number = QString("%1").arg(n, 3, 10, QChar('0'));
        auto* button = new QPushButton(group);
        button->setObjectName("btn_ComboKey" + number);
        grid->addWidget(label(group, "lbl_ComboKey" + number, QString("Combo Key %1:").arg(n)),
                        n - 1, 0);
        grid->addWidget(button, n - 1, 1);
        connect(button, &QPushButton::clicked, this,
                [this, button] { m_buttons.TLShowPnlMain_OnClick(button); });
        m_comboKeys[static_cast<std::size_t>(n - 1)] = button;
    }
    column->layout()->addWidget(group);
}

// The offset edit accepts zero to three hex digits.
void EngineerGunTab::createProfileSettingGroup(QWidget* tab, QWidget* column) {
    QGroupBox* group = engineerGroup(tab, "gbProfileSetting", "Profile Setting");
    QGridLayout* grid = gridOf(group);
    m_returnToZero = combo(group, "cb_RTZ", {"Disable", "Enable"});
    m_adjustXY = combo(group, "cb_AXY", {"Disable", "Enable"});
    m_changeColour = combo(group, "cb_CC", {"Disable", "Enable"});
    m_offset = new QLineEdit(group);
    m_offset->setObjectName("edt_OffSet");
    m_offset->setMaxLength(kOffsetDigits);
    m_offset->setFixedWidth(kOffsetEditWidth);
    m_offset->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[0-9A-Fa-f]{0,3}"), m_offset));
    const std::array<std::pair<const char*, QWidget*>, 4> rows{{
        {"Return To Zero:", m_returnToZero},
        {"Adjust XY:", m_adjustXY},
        {"Change Color:", m_changeColour},
        {"OffSet:", m_offset},
    }};
    const char* labelNames[] = {"lbl_RTZ", "lbl_AXY", "lbl_CC", "lbl_OffSet"};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        grid->addWidget(label(group, labelNames[i], rows[i].first), static_cast<int>(i), 0);
        grid->addWidget(rows[i].second, static_cast<int>(i), 1, Qt::AlignLeft);
    }
    // All four controls share one handler, which reads all of them each time.
    for (QComboBox* box : {m_returnToZero, m_adjustXY, m_changeColour})
        connect(box, &QComboBox::currentIndexChanged, this, &EngineerGunTab::profileSwitchChanged);
    connect(m_offset, &QLineEdit::textEdited, this, &EngineerGunTab::profileSwitchChanged);
    column->layout()->addWidget(group);
}

// --- showing -----------------------------------------------------------------------------------

void EngineerGunTab::refresh() {
    // Combo key n takes its caption from names[kProfileSlotCount + n - 1], the slots after the
    // profile slots.
    const MouseConfig& config = m_context.config;
    const NamingContext naming =
        pageNamingContext(config, m_context.text(), m_context.libraryCodes());
    const SlotNames names = slotNamesFromCodes(config.functionCodes, naming);

    // The current selections go into RefreshFireFun together with the codes.
    ComboMaskItems current{};
    for (std::size_t i = 0; i < m_masks.size(); ++i)
        current[i] = m_masks[i]->currentIndex();
    const ComboMaskView masks =
        RefreshFireFun(config.functionCodes, names, m_context.text(), current);
    for (std::size_t i = 0; i < m_masks.size(); ++i)
        setItem(m_masks[i], masks.items[i]);

    for (int n = 1; n <= kComboKeys; ++n)
        m_comboKeys[static_cast<std::size_t>(n - 1)]->setText(
            QString::fromStdString(names[static_cast<std::size_t>(kProfileSlotCount + n - 1)]));

    const ProfileSwitchOptions& options = m_buttons.profileSwitchOptions();
    setItem(m_returnToZero, options.returnToZero ? 1 : 0);
    setItem(m_adjustXY, options.adjustXY ? 1 : 0);
    setItem(m_changeColour, options.changeColour ? 1 : 0);
    {
        const QSignalBlocker blocker(m_offset);
        // Shown as uppercase hex without padding: 26 shows as "1A".
        m_offset->setText(QString::number(options.offset, 16).toUpper());
    }
    refreshLibraryList();
}

// The selected row is kept if it still exists after the reload. Otherwise the list is left with
// nothing selected.
void EngineerGunTab::refreshLibraryList() {
    const QSignalBlocker blocker(m_scripts);
    const int selected = m_scripts->currentRow();
    m_scripts->clear();
    for (const GunScriptEntry& entry : m_context.libraryEntries())
        m_scripts->addItem(QString::fromStdString(entry.name));
    if (selected >= 0 && selected < m_scripts->count())
        m_scripts->setCurrentRow(selected);
}

// Only captions that come from the table are switched. The mask, combo-key and profile labels keep
// their fixed English text.
void EngineerGunTab::applyCaptions(CaptionColumn column) {
    const auto caption = [column](int row) { return engineerCaption({row, {}}, column); };
    m_libraryGroup->setTitle(caption(kRowLibrary));
    m_offsetGroup->setTitle(caption(kRowGunOffsets));
    m_sosKeepLeftLabel->setText(caption(kRowKeepLeft));
    m_sosStartLabel->setText(caption(kRowStart));
    m_sosNumberLabel->setText(caption(kRowNumber));
    m_addScript->setText(caption(kRowAdd));
    m_deleteScript->setText(caption(kRowDelete));
    for (int i = 0; i < kRecordItems; ++i)
        m_sosColour->setItemText(i, caption(kRowFirstColourItem + i));
}

// --- changing ----------------------------------------------------------------------------------

void EngineerGunTab::masksChanged() {
    if (m_filling)
        return;
    ComboMaskItems items{};
    for (std::size_t i = 0; i < m_masks.size(); ++i)
        items[i] = m_masks[i]->currentIndex();
    m_buttons.TLRefreshComboEn(items);
}

// Also skipped during a bulk transfer. The stored options are read first, so fields these controls
// do not set keep their values. The offset is parsed as hex ("1A" gives 26), and empty or
// unparsable text gives 0.
void EngineerGunTab::profileSwitchChanged() {
    if (m_filling || m_context.bulkTransfer)
        return;
    ProfileSwitchOptions options = m_buttons.profileSwitchOptions();
    options.returnToZero = m_returnToZero->currentIndex() == 1;
    options.adjustXY = m_adjustXY->currentIndex() == 1;
    options.changeColour = m_changeColour->currentIndex() == 1;
    bool ok = false;
    const int offset = m_offset->text().toInt(&ok, 16);
    options.offset = ok ? offset : 0;
    m_buttons.setProfileSwitchOptions(options);
    m_buttons.reapplyProfileSwitchOptions(std::nullopt);
}

// Type item 0 shows the keep-left, start and number rows. Any other item shows the colour row
// instead.
void EngineerGunTab::sosTypeChanged(int item) {
    const bool gun = item == 0;
    for (QWidget* widget :
         std::initializer_list<QWidget*>{m_sosKeepLeft, m_sosStart, m_sosNumber, m_sosKeepLeftLabel,
                                         m_sosStartLabel, m_sosNumberLabel})
        widget->setVisible(gun);
    m_sosColour->setVisible(!gun);
    m_sosColourLabel->setVisible(!gun);
}

// Line is -1 when the selection is cleared.
void EngineerGunTab::scriptLineClicked(int line) {
    FireMacroLibrary* library = m_library();
    if (!library || line < 0)
        return;
    const std::optional<FunctionCodeBytes> code = library->code(static_cast<std::size_t>(line));
    if (!code)
        return;
    const gunlibrary::SosControls controls = gunlibrary::sosControlsFor(*code);
    // Items the entry does not give keep what they show.
    const auto set = [](QComboBox* box, int item) {
        if (item != kNoItem)
            box->setCurrentIndex(item);
    };
    set(m_sosType, controls.type);
    set(m_sosColour, controls.colour);
    set(m_sosKeepLeft, controls.keepLeft);
    set(m_sosStart, controls.startIndex);
    set(m_sosNumber, controls.number);
}

// Reads the five SOS combos as they stand. Selecting the new line with signals active starts
// scriptLineClicked, so the combos then show that entry. A failed save is reported through
// libraryMessage.
void EngineerGunTab::addScript() {
    FireMacroLibrary* library = m_library();
    if (!library)
        return;
    gunlibrary::SosControls controls;
    controls.type = m_sosType->currentIndex();
    controls.keepLeft = m_sosKeepLeft->currentIndex();
    controls.startIndex = m_sosStart->currentIndex();
    controls.number = m_sosNumber->currentIndex();
    controls.colour = m_sosColour->currentIndex();
    const GunScriptEdit edit = library->addScript(controls);
    refreshLibraryList();
    if (edit.select) {
        m_scripts->setCurrentRow(static_cast<int>(*edit.select));
        m_scripts->scrollToBottom();
    }
    if (edit.save && !edit.save->ok())
        emit libraryMessage(QString::fromStdString(edit.save->message));
}

// The selection is cleared silently first, so refreshLibraryList reads -1 and does not restore the
// old row number. The row the edit returns is then selected with signals active, which starts
// scriptLineClicked.
void EngineerGunTab::deleteScript() {
    FireMacroLibrary* library = m_library();
    const int line = m_scripts->currentRow();
    if (!library || line < 0)
        return;
    const GunScriptEdit edit = library->deleteScript(static_cast<std::size_t>(line));
    {
        const QSignalBlocker blocker(m_scripts);
        m_scripts->setCurrentRow(-1);
    }
    refreshLibraryList();
    if (edit.select)
        m_scripts->setCurrentRow(static_cast<int>(*edit.select));
    if (edit.save && !edit.save->ok())
        emit libraryMessage(QString::fromStdString(edit.save->message));
}

} // namespace gm
