/*
 * Builds the operator tab as four side-by-side columns. The first holds the ungrouped settings
 * grid, the USB group and the detection group. The second holds the CPI, LED-mode and mode-enable
 * groups, which start empty and are handed out through accessors to be filled elsewhere. The third
 * holds the LED and CPI colour groups, and the fourth the three profile key tables and the
 * fire-key group. Field rows come from EngineerFieldControls by section name. User changes go
 * through the ButtonPage or AimKey and are then shown again from their state. Handlers are ignored
 * while the shared m_filling flag is set, and refresh() repaints everything with signals blocked.
 */
#include "pages/EngineerOperatorTab.h"

#include "config/VendorSectionFields.h"
#include "operations/ComboKeys.h"
#include "pages/ButtonPage.h"
#include "pages/EngineerFieldControls.h"
#include "shell/PageNaming.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace gm {

namespace {

// Caption-table rows of this tab.
constexpr int kRowCpi = 45;
constexpr int kRowLedSetting = 14;
constexpr int kRowModeSelect = 44;
constexpr int kRowFireKey = 56;
constexpr int kRowUsb = 63;
// VID's "(Hex)" is row 65 and PID's is 65 + 2 = 67, matching kRowHex + 2 * i in the constructor.
constexpr int kRowHex = 65; // "(Hex)" after VID; 67 after PID
constexpr int kRowLedColour = 69;
constexpr int kRowCpiColour = 100;
constexpr int kRowLedCombination = 107; // label, then items 108, 109
constexpr int kRowGamingMode = 110;     // label, then items 111..117
constexpr int kRowGunKeySwitch = 118;
constexpr int kRowAim = 119;
constexpr int kRowFirstProfileColour = 123; // labels 123..125
constexpr int kRowFirstColourItem = 126;    // "Color 1" .. "Color 10", "Fixed Color"
constexpr int kColourItems = 11;
constexpr int kRowFirstProfileName = 142; // "Office Mode", "Gaming Mode", "Profile 3"

// Keys past kAlwaysShownKeys (10, 11 and 12) are the extra rows, three per profile. They are
// stored at 3 * p + (k - 10), so profile index 1, key 11 goes to slot 4.
constexpr int kKeysPerProfile = 12;
constexpr int kAlwaysShownKeys = 9;
constexpr int kKeyButtonWidth = 96;
// An item list's captions start one row after its label's row. applyCaptions() uses this to match
// the kRowGamingMode + 1 used when the box is built.
constexpr int kItemsSelectFirst = 1;

// Uses explicit length and data, so the view needs no terminating null.
QString qs(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString caption(int row, CaptionColumn column = CaptionColumn::English) {
    return engineerCaption({row, {}}, column);
}

// Items come from consecutive caption rows: first row 126 with 11 items gives rows 126..136.
QComboBox* rowCombo(QWidget* parent, const char* name, int firstItemRow, int items) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (int i = 0; i < items; ++i)
        box->addItem(caption(firstItemRow + i));
    return box;
}

// An out-of-range item clears the selection. The blocker stops the programmatic change from
// reaching the handlers.
void setItem(QComboBox* box, int item) {
    const QSignalBlocker blocker(box);
    box->setCurrentIndex(item >= 0 && item < box->count() ? item : -1);
}

QVBoxLayout* addColumn(QHBoxLayout* columns) {
    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    columns->addLayout(column);
    return column;
}

} // namespace

EngineerOperatorTab::EngineerOperatorTab(QWidget* tab, PageContext& context,
                                         EngineerFieldControls& fields, ButtonPage& buttons,
                                         const bool& filling, QGroupBox* detection)
    : QObject(tab), m_context(context), m_fields(fields), m_buttons(buttons), m_filling(filling),
      m_aim(context.config, context.link, context.bulkTransfer, context.text()) {
    // Four column layouts are added, then a stretch after them that keeps the columns packed to
    // the left.
    auto* columns = new QHBoxLayout(tab);
    columns->setContentsMargins(6, 6, 6, 6);
    columns->setSpacing(6);

    QVBoxLayout* first = addColumn(columns);
    createSettings(tab, first, fields);
    m_usb = engineerGroup(tab, "gbUSBDesc", caption(kRowUsb));
    fields.addRows(m_usb, gridOf(m_usb), "gbUSBDesc");
    // "(Hex)" goes in grid column 2 of rows 0 and 1, and its caption row is recorded for
    // applyCaptions().
    for (int i = 0; i < 2; ++i) {
        auto* hex = new QLabel(caption(kRowHex + 2 * i), m_usb);
        hex->setObjectName(i == 0 ? "lbl_VIDHex" : "lbl_PIDHex");
        gridOf(m_usb)->addWidget(hex, i, 2);
        m_captionedLabels.emplace_back(hex, kRowHex + 2 * i);
    }
    first->addWidget(m_usb);
    // The detection group is built elsewhere; it is reparented here so it lives and is laid out in
    // this tab's first column.
    detection->setParent(tab);
    first->addWidget(detection);
    first->addStretch();

    QVBoxLayout* second = addColumn(columns);
    // These three groups get no rows here; the CPI and lighting controls fill them through the
    // accessors.
    m_cpi = engineerGroup(tab, "gbCPI", caption(kRowCpi));
    second->addWidget(m_cpi);
    m_ledMode = engineerGroup(tab, "gbLEDMode", caption(kRowLedSetting));
    second->addWidget(m_ledMode);
    m_modeEnable = engineerGroup(tab, "gbBreathModeEn", caption(kRowModeSelect));
    second->addWidget(m_modeEnable);
    second->addStretch();

    // The colours a level or a colour to a row: red, green, blue.
    QVBoxLayout* third = addColumn(columns);
    m_ledColour = engineerGroup(tab, "gbLEDColor", caption(kRowLedColour));
    fields.addRows(m_ledColour, gridOf(m_ledColour), "gbLEDColor", 3, 0,
                   EngineerFieldControls::Order::AcrossFirst);
    third->addWidget(m_ledColour);
    m_cpiColour = engineerGroup(tab, "gbCPIColor", caption(kRowCpiColour));
    fields.addRows(m_cpiColour, gridOf(m_cpiColour), "gbCPIColor", 3, 0,
                   EngineerFieldControls::Order::AcrossFirst);
    third->addWidget(m_cpiColour);
    third->addStretch();

    QVBoxLayout* fourth = addColumn(columns);
    createKeyTables(tab, fourth);
    m_fireKeys = engineerGroup(tab, "gbFireMode", caption(kRowFireKey));
    fourth->addWidget(m_fireKeys);
    fourth->addStretch();
    columns->addStretch();
}

void EngineerOperatorTab::createSettings(QWidget* tab, QVBoxLayout* column,
                                         EngineerFieldControls& fields) {
    // The ungrouped controls stand on the tab itself, in one grid.
    auto* settings = new QWidget(tab);
    auto* grid = new QGridLayout(settings);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    // addRows() returns the next free grid row, so the rows below continue after the field rows.
    int row = fields.addRows(tab, grid, "ts_Operator");
    // Each call puts the label in column 0 and the control in column 1, then moves to the next
    // row. It returns the label so callers can keep it, as the profile colour rows do for hiding.
    const auto addRow = [&](const char* labelName, int captionRow, QWidget* control) {
        auto* label = new QLabel(caption(captionRow), tab);
        label->setObjectName(labelName);
        m_captionedLabels.emplace_back(label, captionRow);
        grid->addWidget(label, row, 0);
        grid->addWidget(control, row, 1, Qt::AlignLeft);
        ++row;
        return label;
    };

    m_aimCombo = new QComboBox(tab);
    m_aimCombo->setObjectName("cb_AIM");
    // The combo's item index is the position in kCPIValueTable, and the shown text is that table
    // value.
    for (const int cpi : vendor::kCPIValueTable)
        m_aimCombo->addItem(QString::number(cpi));
    addRow("lbl_AIM", kRowAim, m_aimCombo);
    connect(m_aimCombo, &QComboBox::currentIndexChanged, this, &EngineerOperatorTab::aimChanged);

    for (std::size_t p = 0; p < m_profileColours.size(); ++p) {
        const int n = static_cast<int>(p) + 1;
        // The QByteArrays hold the Latin-1 names alive while their constData() is passed to the
        // widget constructors.
        const QByteArray name = QString("cb_Profile%1Color").arg(n).toLatin1();
        const QByteArray labelName = QString("lbl_Profile%1Color").arg(n).toLatin1();
        m_profileColours[p] = rowCombo(tab, name.constData(), kRowFirstColourItem, kColourItems);
        m_profileColourLabels[p] =
            addRow(labelName.constData(), kRowFirstProfileColour + static_cast<int>(p),
                   m_profileColours[p]);
        // p is captured, so the shared handler knows which profile's colour changed.
        connect(m_profileColours[p], &QComboBox::currentIndexChanged, this,
                [this, p](int item) { profileColourChanged(p, item); });
    }

    // The two switches with long captions: the caption over its combo box.
    const auto addWideRow = [&](const char* labelName, int captionRow, QWidget* control) {
        auto* label = new QLabel(caption(captionRow), tab);
        label->setObjectName(labelName);
        m_captionedLabels.emplace_back(label, captionRow);
        grid->addWidget(label, row++, 0, 1, 2);
        grid->addWidget(control, row++, 0, 1, 2, Qt::AlignRight);
    };
    m_gamingMode = rowCombo(tab, "cb_ChangeFireFun", kRowGamingMode + 1, kGamingModeItems);
    addWideRow("lbl_ChangeFireFun", kRowGamingMode, m_gamingMode);
    connect(m_gamingMode, &QComboBox::currentIndexChanged, this,
            &EngineerOperatorTab::gamingModeChanged);

    m_gunKeySwitch = new QCheckBox(caption(kRowGunKeySwitch), tab);
    m_gunKeySwitch->setObjectName("cb_IsGunFireMode");
    grid->addWidget(m_gunKeySwitch, row++, 0, 1, 2);
    // clicked reaches the handler only on user clicks; showSwitches() sets the tick with signals
    // blocked anyway.
    connect(m_gunKeySwitch, &QCheckBox::clicked, this, &EngineerOperatorTab::gunKeySwitchClicked);

    // Two items from rows 108 and 109. Item 1 means the combination is on: the handler passes item
    // == 1, and showSwitches() maps true to 1.
    m_ledModeCombination = rowCombo(tab, "cb_ChangeLEDModeFun", kRowLedCombination + 1, 2);
    addWideRow("lbl_ChangeLEDModeFun", kRowLedCombination, m_ledModeCombination);
    connect(m_ledModeCombination, &QComboBox::currentIndexChanged, this,
            &EngineerOperatorTab::ledModeCombinationChanged);
    column->addWidget(settings);
}

void EngineerOperatorTab::createKeyTables(QWidget* tab, QVBoxLayout* column) {
    auto* tables = new QHBoxLayout;
    tables->setSpacing(4);
    for (std::size_t p = 0; p < m_profiles.size(); ++p) {
        const int profile = static_cast<int>(p) + 1;
        QGroupBox* group = engineerGroup(tab, QString("gbProfile%1").arg(profile),
                                         caption(kRowFirstProfileName + static_cast<int>(p)));
        QGridLayout* grid = gridOf(group);
        for (int k = 1; k <= kKeysPerProfile; ++k) {
            // The profile number is followed by the key number padded to two digits, so profile 2,
            // key 7 gives "Key207".
            const QString number = QString("%1%2").arg(profile).arg(k, 2, 10, QChar('0'));
            auto* label = new QLabel(QString("Key%1").arg(k), group);
            label->setObjectName("lbl_Key" + number);
            auto* button = new QPushButton(group);
            button->setObjectName("btn_Key" + number);
            button->setFixedWidth(kKeyButtonWidth);
            grid->addWidget(label, k - 1, 0);
            grid->addWidget(button, k - 1, 1);
            // The clicked button itself is passed on, so the button page knows which key's menu to
            // open.
            connect(button, &QPushButton::clicked, this,
                    [this, button] { m_buttons.TLShowPnlMain_OnClick(button); });
            if (k > kAlwaysShownKeys)
                m_extraKeyRows[3 * p + static_cast<std::size_t>(k - kAlwaysShownKeys - 1)] = {
                    label, button};
        }
        m_profiles[p] = group;
        // AlignTop keeps a shorter table from being stretched to the height of its neighbours.
        tables->addWidget(group, 0, Qt::AlignTop);
    }
    column->addLayout(tables);
}

// --- showing -----------------------------------------------------------------------------------

void EngineerOperatorTab::refresh() {
    // The profile keys are refreshed before the extra rows' visibility is set from the current
    // package.
    m_buttons.TLRefreshProfileKeys();
    showKeyRows();

    const MouseConfig& config = m_context.config;
    const NamingContext naming =
        pageNamingContext(config, m_context.text(), m_context.libraryCodes());
    const SlotNames names = slotNamesFromCodes(config.functionCodes, naming);
    // If cb_Profile is missing or has no selection, profile 0 is used.
    const QComboBox* profile = m_fields.control("cb_Profile")
                                   ? qobject_cast<QComboBox*>(m_fields.control("cb_Profile"))
                                   : nullptr;
    const int engineerProfile =
        profile && profile->currentIndex() >= 0 ? profile->currentIndex() : 0;
    // When no item is found, both the combo and the kept item stay as they were.
    if (const std::optional<int> item =
            TLRefreshAIMKey(config.functionCodes, names, engineerProfile, m_context.text())) {
        m_keptAimItem = *item;
        setItem(m_aimCombo, *item);
    }

    const ProfileSwitchOptions& options = m_buttons.profileSwitchOptions();
    for (std::size_t p = 0; p < m_profileColours.size(); ++p)
        setItem(m_profileColours[p], options.colourItems[p]);
    showSwitches();

    // Sync LEDs have no colours: their colour groups and profile colours are hidden.
    const bool colours = config.defaults.ledType != LedType::Sync;
    m_ledColour->setVisible(colours);
    m_cpiColour->setVisible(colours);
    for (std::size_t p = 0; p < m_profileColours.size(); ++p) {
        m_profileColours[p]->setVisible(colours);
        m_profileColourLabels[p]->setVisible(colours);
    }
}

// All three switches are reread from the button page with signals blocked, so setting them fires
// no handlers.
void EngineerOperatorTab::showSwitches() {
    const ComboSwitches& switches = m_buttons.comboSwitches();
    setItem(m_gamingMode, switches.gamingMode);
    {
        const QSignalBlocker blocker(m_gunKeySwitch);
        m_gunKeySwitch->setChecked(switches.gunKeySwitch);
    }
    setItem(m_ledModeCombination, switches.ledModeCombination ? 1 : 0);
}

void EngineerOperatorTab::showKeyRows() {
    const auto* package = qobject_cast<QComboBox*>(m_fields.control("cb_Package"));
    // The extra rows show only when cb_Package exists and is on item 1; otherwise they are hidden.
    const bool rgbPackage = package && package->currentIndex() == 1;
    for (const auto& row : m_extraKeyRows)
        for (QWidget* widget : row)
            if (widget)
                widget->setVisible(rgbPackage);
}

void EngineerOperatorTab::showAimItem(int item) {
    setItem(m_aimCombo, item);
}

void EngineerOperatorTab::applyCaptions(CaptionColumn column) {
    for (const auto& [label, row] : m_captionedLabels)
        label->setText(caption(row, column));
    // Only the items a box already holds are retexted, from consecutive rows starting at firstRow.
    const auto recaption = [column](QComboBox* box, int firstRow) {
        const QSignalBlocker blocker(box);
        for (int i = 0; i < box->count(); ++i)
            box->setItemText(i, caption(firstRow + i, column));
    };
    for (QComboBox* box : m_profileColours)
        recaption(box, kRowFirstColourItem);
    // kRowGamingMode + kItemsSelectFirst is row 111, the same first row used when the box was
    // built.
    recaption(m_gamingMode, kRowGamingMode + kItemsSelectFirst);
    recaption(m_ledModeCombination, kRowLedCombination + kItemsSelectFirst);
    m_gunKeySwitch->setText(caption(kRowGunKeySwitch, column));
    // Only the first profile table is in this list; the loop below titles the others by their
    // index.
    const std::array<std::pair<QGroupBox*, int>, 8> groups{{
        {m_cpi, kRowCpi},
        {m_cpiColour, kRowCpiColour},
        {m_ledMode, kRowLedSetting},
        {m_modeEnable, kRowModeSelect},
        {m_ledColour, kRowLedColour},
        {m_usb, kRowUsb},
        {m_fireKeys, kRowFireKey},
        {m_profiles[0], kRowFirstProfileName},
    }};
    for (const auto& [group, row] : groups)
        group->setTitle(caption(row, column));
    for (std::size_t p = 1; p < m_profiles.size(); ++p)
        m_profiles[p]->setTitle(caption(kRowFirstProfileName + static_cast<int>(p), column));
}

// A missing control gives kNoItem. The two enables count as on only when their switch equals 1,
// and the offset is narrowed to 16 bits.
EngineerProfileChange EngineerOperatorTab::profileChange() const {
    const auto item = [this](const char* name) {
        const auto* box = qobject_cast<QComboBox*>(m_fields.control(name));
        return box ? box->currentIndex() : kNoItem;
    };
    EngineerProfileChange change;
    change.profile = item("cb_Profile");
    change.colourItem = item("cb_ProfileColor");
    change.buttonFlashItem = item("cb_BtnEFT");
    change.beEnable = m_context.switches.beEnable == 1;
    change.gdEnable = m_context.switches.gdEnable == 1;
    change.offSet = static_cast<std::uint16_t>(m_buttons.profileSwitchOptions().offset);
    return change;
}

// --- changing ----------------------------------------------------------------------------------

void EngineerOperatorTab::aimChanged(int item) {
    // A negative item means the combo was cleared. The new item and the last accepted item go to
    // the AIM operation. If it returns an item to restore, the combo goes back to that item and
    // the kept item is unchanged. Otherwise a found level becomes the new kept item. Any message
    // is shown in an error box either way.
    if (m_filling || item < 0)
        return;
    m_context.hideAllMenus();
    const NamingContext naming =
        pageNamingContext(m_context.config, m_context.text(), m_context.libraryCodes());
    const AimSettingResult result = m_aim.cb_AIMChange(
        item, m_keptAimItem, slotNamesFromCodes(m_context.config.functionCodes, naming));
    if (result.restoredComboItem)
        setItem(m_aimCombo, *result.restoredComboItem);
    else if (result.found)
        m_keptAimItem = item;
    if (result.messageText)
        m_context.errorBox(qs(*result.messageText));
}

void EngineerOperatorTab::profileColourChanged(std::size_t profile, int item) {
    // Also ignored during a bulk transfer. The options are copied, one profile's colour item is
    // changed, the copy is stored, and only that profile's options are applied again.
    if (m_filling || m_context.bulkTransfer || item < 0)
        return;
    ProfileSwitchOptions options = m_buttons.profileSwitchOptions();
    options.colourItems[profile] = item;
    m_buttons.setProfileSwitchOptions(options);
    m_buttons.reapplyProfileSwitchOptions(profile);
}

void EngineerOperatorTab::gamingModeChanged(int item) {
    if (m_filling || item < 0)
        return;
    // The switches are reread afterwards, so all three controls show what the button page holds
    // after the change.
    m_buttons.cb_ChangeFireFun(item);
    showSwitches();
}

void EngineerOperatorTab::gunKeySwitchClicked(bool ticked) {
    if (m_filling)
        return;
    m_context.hideAllMenus();
    m_buttons.cb_IsGunFireModeClick(ticked);
    showSwitches();
}

void EngineerOperatorTab::ledModeCombinationChanged(int item) {
    if (m_filling || item < 0)
        return;
    m_context.hideAllMenus();
    // Item 1 turns the combination on; item 0 turns it off.
    m_buttons.changeLedModeCombination(item == 1);
    showSwitches();
}

} // namespace gm
