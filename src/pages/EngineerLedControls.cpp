/*
 * Builds the engineer page's lighting controls in three group boxes and ties them to a
 * LightingWriter, which does the configuration and device work. Data flows two ways. refresh()
 * reads the type, mode ticks, list position and counts from the writer and shows them with signals
 * blocked. The handlers send user changes back to the writer, and each handler returns at once
 * while the shared m_filling flag is set. showType() must run before the ticks and the mode list
 * are shown, because it decides which mode boxes are visible and what they are called.
 */
#include "pages/EngineerLedControls.h"

#include "pages/EngineerFieldControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTabWidget>

namespace gm {

namespace {

// Caption-table rows of the lighting controls.
constexpr int kRowModeList = 15;
constexpr int kRowType = 16;
constexpr int kRowCount = 17;
constexpr int kRowStep = 22;
constexpr int kRowLight = 23;
constexpr int kRowFirstLightItem = 24; // "Half Light", "All Light"

constexpr int kMCUFirstCount = 4; // cb_MCULEDNum lists 4..13
constexpr int kModeBoxColumns = 2;

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

QString caption(int row, CaptionColumn column = CaptionColumn::English) {
    return engineerCaption({row, {}}, column);
}

// AdjustToContents lets the box's width follow its longest item, so recaptioning in another column
// can widen it.
QComboBox* combo(QWidget* parent, const char* name, const QStringList& items) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    box->addItems(items);
    return box;
}

// Gives consecutive numbers as text, e.g. numbers(4, 3) gives "4", "5", "6". So a combo's item
// index is the shown number minus first.
QStringList numbers(int first, int count) {
    QStringList items;
    for (int i = 0; i < count; ++i)
        items << QString::number(first + i);
    return items;
}

// An out-of-range item, such as -1 or count(), clears the selection instead of picking something.
// The blocker keeps this programmatic change from reaching the handlers, which would otherwise
// write it straight back through the writer.
void setItem(QComboBox* box, int item) {
    const QSignalBlocker blocker(box);
    box->setCurrentIndex(item >= 0 && item < box->count() ? item : -1);
}

} // namespace

// The target is asked for each time and may be null before the window has its popup; then show and
// hide do nothing.
void EngineerLedControls::Busy::show() {
    if (BusyIndicator* target = m_target())
        target->show();
}

void EngineerLedControls::Busy::hide() {
    if (BusyIndicator* target = m_target())
        target->hide();
}

// m_busy is declared before m_writer, so it is already built when the writer receives a reference
// to it.
EngineerLedControls::EngineerLedControls(QGroupBox* parameters, QGroupBox* modes,
                                         QGroupBox* enables, PageContext& context,
                                         const bool& filling, std::function<BusyIndicator*()> busy,
                                         std::function<void()> resetToType)
    : QObject(parameters), m_context(context), m_filling(filling), m_busy(std::move(busy)),
      m_writer(context.config, context.link, m_busy, context.bulkTransfer),
      m_resetToType(std::move(resetToType)) {
    // Every captioned label is recorded with its caption row, so applyCaptions() can retext it in
    // another column.
    const auto label = [this](QWidget* parent, const char* name, int row) {
        auto* text = new QLabel(caption(row), parent);
        text->setObjectName(name);
        m_captioned.emplace_back(text, row);
        return text;
    };

    QGridLayout* grid = gridOf(parameters);
    QStringList types;
    // Items are listed by item order: each item maps to a type, and that type maps to its caption
    // row.
    for (int item = 0; item < kLedTypeItems; ++item)
        types << caption(ledTypeCaptionRow(ledTypeOfItem(item)));
    m_type = combo(parameters, "cb_LEDMode", types);
    m_typeLabel = label(parameters, "lbl_LEDMode", kRowType);
    // The LED type changes only once the engineer code has been entered.
    m_type->setEnabled(false);
    m_typeLabel->setEnabled(false);
    m_countLabel = label(parameters, "lbl_LEDNum", kRowCount);
    m_ntCount = combo(parameters, "cb_LEDNum", numbers(1, kNtLedCountItems));
    m_mcuCount =
        combo(parameters, "cb_MCULEDNum", numbers(kMCUFirstCount, patchled::kMCULedCountItems));
    m_lightLabel = label(parameters, "lbl_MCULEDCtrl", kRowLight);
    m_light = combo(parameters, "cb_MCULEDCtrl",
                    {caption(kRowFirstLightItem), caption(kRowFirstLightItem + 1)});
    grid->addWidget(m_typeLabel, 0, 0);
    grid->addWidget(m_type, 0, 1, Qt::AlignLeft);
    grid->addWidget(m_countLabel, 1, 0);
    // The two counts share their place: a type shows at most one of them.
    grid->addWidget(m_ntCount, 1, 1, Qt::AlignLeft);
    // Both count combos sit in the same cell; showType() makes at most one of them visible.
    grid->addWidget(m_mcuCount, 1, 1, Qt::AlignLeft);
    grid->addWidget(m_lightLabel, 2, 0);
    grid->addWidget(m_light, 2, 1, Qt::AlignLeft);

    grid = gridOf(modes);
    m_modeList = combo(modes, "cb_BreMode", {});
    m_stepLabel = label(modes, "lbl_MCULEDStep", kRowStep);
    m_step = combo(modes, "cb_MCULEDStep", numbers(0, patchled::kMCULedStepItems));
    grid->addWidget(label(modes, "lbl_BreMode", kRowModeList), 0, 0);
    grid->addWidget(m_modeList, 0, 1, Qt::AlignLeft);
    grid->addWidget(m_stepLabel, 1, 0);
    grid->addWidget(m_step, 1, 1, Qt::AlignLeft);

    grid = gridOf(enables);
    // Two boxes per row: k=0,1 on row 0, k=2,3 on row 1, and so on; box 6 lands on row 3, column
    // 0.
    for (std::size_t k = 0; k < kModeCheckBoxes; ++k) {
        m_modeBoxes[k] = new QCheckBox(enables);
        m_modeBoxes[k]->setObjectName(QString("cb_Mode%1").arg(k));
        grid->addWidget(m_modeBoxes[k], static_cast<int>(k) / kModeBoxColumns,
                        static_cast<int>(k) % kModeBoxColumns);
        // clicked fires only on user clicks, not on setChecked(), so refresh() ticking the boxes
        // does not call modeTicked().
        connect(m_modeBoxes[k], &QCheckBox::clicked, this, &EngineerLedControls::modeTicked);
    }

    // currentIndexChanged also fires on unblocked programmatic changes; each handler filters these
    // with m_filling and a negative index.
    connect(m_type, &QComboBox::currentIndexChanged, this, &EngineerLedControls::typeChanged);
    connect(m_modeList, &QComboBox::currentIndexChanged, this, &EngineerLedControls::modeChosen);
    connect(m_ntCount, &QComboBox::currentIndexChanged, this, &EngineerLedControls::ntCountChanged);
    // The three MCU combos share one handler, which always sends all three current items together.
    for (QComboBox* box : {m_mcuCount, m_light, m_step})
        connect(box, &QComboBox::currentIndexChanged, this, &EngineerLedControls::mcuChanged);
}

// --- showing -----------------------------------------------------------------------------------

void EngineerLedControls::showType(LedType type) {
    // Sets the item with signals blocked, so showing a type never calls typeChanged(). NT shows
    // cb_LEDNum, MCU LED shows cb_MCULEDNum, and any other type hides both counts and their label.
    setItem(m_type, ledTypeItem(type));
    const bool nt = type == LedType::NT;
    const bool mcu = type == LedType::MCULED;
    m_countLabel->setVisible(nt || mcu);
    m_ntCount->setVisible(nt);
    m_mcuCount->setVisible(mcu);
    for (QWidget* widget : {static_cast<QWidget*>(m_lightLabel), static_cast<QWidget*>(m_light),
                            static_cast<QWidget*>(m_stepLabel), static_cast<QWidget*>(m_step)})
        widget->setVisible(mcu);
    // The mode boxes of the type's table carry its mode names; the others are hidden.
    for (QCheckBox* box : m_modeBoxes)
        box->hide();
    // row.checkBox picks which box carries each mode; boxes that no row names stay hidden. The
    // names use the current caption column.
    for (const LedModeRow& row : ledModeRows(type)) {
        QCheckBox* box = m_modeBoxes[static_cast<std::size_t>(row.checkBox)];
        box->setText(qs(ledModeName(row, m_context.text(), m_column)));
        box->show();
    }
    // Emitted on every showType(), from refresh() as well as from a type change.
    emit ledTypeShown();
}

void EngineerLedControls::showModeList(LedType type, const ModeChecks& checks,
                                       std::optional<int> selected) {
    // Blocked, so that clearing, refilling and selecting do not call modeChosen(), which would
    // write a list position.
    const QSignalBlocker blocker(m_modeList);
    m_modeList->clear();
    const std::vector<ModeListEntry> entries =
        ledModeList(type, checks, m_context.text(), m_column);
    for (const ModeListEntry& entry : entries)
        m_modeList->addItem(qs(entry.text));
    // A mode that is not enabled is listed but cannot be chosen.
    if (auto* model = qobject_cast<QStandardItemModel*>(m_modeList->model()))
        for (std::size_t i = 0; i < entries.size(); ++i)
            model->item(static_cast<int>(i))->setEnabled(entries[i].enabled);
    // With no selected position the list has no current item.
    m_modeList->setCurrentIndex(selected.value_or(-1));
}

// Only the count controls of the shown type are set; the other type's count combo keeps its old
// item while hidden.
void EngineerLedControls::refresh() {
    const LedType type = m_writer.ledType();
    showType(type);
    const ModeChecks checks = m_writer.modeChecks();
    for (std::size_t k = 0; k < kModeCheckBoxes; ++k) {
        const QSignalBlocker blocker(m_modeBoxes[k]);
        m_modeBoxes[k]->setChecked(checks[k]);
    }
    showModeList(type, checks, m_writer.selectedListPosition());
    if (type == LedType::NT)
        setItem(m_ntCount, ntLedCountItem(m_writer.ledTypeMode()));
    if (type == LedType::MCULED) {
        // The combos' current items are handed to the writer, and the items it returns are then
        // shown.
        const MCULedSettings items = m_writer.mcuLedItems(mcuItems());
        setItem(m_step, items.stepItem);
        setItem(m_light, items.lightItem);
        setItem(m_mcuCount, items.countItem);
    }
}

// m_column is stored for later showType() and showModeList() calls. The mode box texts and the
// mode list are not retexted here, only at the next refresh or type change.
void EngineerLedControls::applyCaptions(CaptionColumn column) {
    m_column = column;
    for (const auto& [label, row] : m_captioned)
        label->setText(caption(row, column));
    const QSignalBlocker typeBlocker(m_type);
    for (int item = 0; item < kLedTypeItems; ++item)
        m_type->setItemText(item, caption(ledTypeCaptionRow(ledTypeOfItem(item)), column));
    const QSignalBlocker lightBlocker(m_light);
    for (int item = 0; item < patchled::kMCULedLightItems; ++item)
        m_light->setItemText(item, caption(kRowFirstLightItem + item, column));
}

// Reads every box, hidden ones included, indexed like m_modeBoxes.
ModeChecks EngineerLedControls::ticked() const {
    ModeChecks checks{};
    for (std::size_t k = 0; k < kModeCheckBoxes; ++k)
        checks[k] = m_modeBoxes[k]->isChecked();
    return checks;
}

// The order is step, light, count, the same order refresh() reads back as stepItem, lightItem and
// countItem.
MCULedSettings EngineerLedControls::mcuItems() const {
    return {m_step->currentIndex(), m_light->currentIndex(), m_mcuCount->currentIndex()};
}

// --- changing ----------------------------------------------------------------------------------

void EngineerLedControls::typeChanged(int item) {
    // A negative item means the box was cleared, not chosen.
    if (m_filling || item < 0)
        return;
    m_context.hideAllMenus();
    // The page's tabs take no clicks while the type changes and the mouse is reset.
    QWidget* tabs = m_type->window()->findChild<QTabWidget*>("Pg_Parameter");
    if (tabs)
        tabs->setEnabled(false);
    const LedType type = ledTypeOfItem(item);
    (void)m_writer.changeLedType(type, m_ntCount->currentIndex());
    showType(type);
    // The reset callback is optional; when it is empty, only the writer's type change applies.
    if (m_resetToType)
        m_resetToType();
    if (tabs)
        tabs->setEnabled(true);
}

void EngineerLedControls::modeChosen(int position) {
    if (m_filling || position < 0)
        return;
    (void)m_writer.chooseModeListPosition(position);
}

void EngineerLedControls::ntCountChanged(int item) {
    if (m_filling || item < 0)
        return;
    (void)m_writer.chooseNtLedCount(item);
}

void EngineerLedControls::modeTicked() {
    if (m_filling)
        return;
    // The write's selected position is used to rebuild the list. The boxes are read again so that
    // the list shows the same ticks that were written.
    const ModeChecksWrite write = m_writer.setModeChecks(ticked());
    showModeList(m_writer.ledType(), ticked(), write.edit.selected);
}

// Any one of the three MCU combos changing sends the full step, light and count triple.
void EngineerLedControls::mcuChanged() {
    if (m_filling)
        return;
    (void)m_writer.applyMCULed(mcuItems());
}

} // namespace gm
