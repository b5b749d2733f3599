/*
 * Drives the CPI and fire-key controls inside group boxes that the operator tab owns. Construction
 * fills those boxes with labelled combos, edits and check boxes, and registers a report-rate
 * handler with the shared field controls. refresh copies the working copies into the widgets under
 * signal blockers. User changes flow through slots that return early while the page is filling,
 * then write through the CPI operations object or SettingFireKey. Every label is recorded with its
 * caption row so applyCaptions can retitle it later.
 */
#include "pages/EngineerPerformanceControls.h"

#include "config/UserSectionFields.h"
#include "config/VendorSectionFields.h"
#include "operations/FireKeyEditing.h"
#include "pages/EngineerFieldControls.h"
#include "shell/PageNaming.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

namespace gm {

namespace {

// Caption-table rows of the two groups.
constexpr int kRowLevelCount = 46;
constexpr int kRowCurrentLevel = 47;
constexpr int kRowFirstLevel = 48;   // "CPI 1:" .. "CPI 8:"
constexpr int kRowFirstFireKey = 57; // "Fire Key 1:" .. "Fire Key 3:"
constexpr int kRowRepeat = 60;
constexpr int kRowInterval = 61;
constexpr int kRowContinuous = 62;

// Four decimal digits, matching the edit's validator pattern.
constexpr int kIntervalDigits = 4;
constexpr int kIntervalEditWidth = 44;

// Construction uses English captions; applyCaptions later passes the column actually chosen.
QString caption(int row, CaptionColumn column = CaptionColumn::English) {
    return engineerCaption({row, {}}, column);
}

// Selects an item without emitting currentIndexChanged. An out-of-range item, such as 9 on an
// 8-item combo or any negative value, clears the selection to -1 instead of keeping the old one.
void setItem(QComboBox* box, int item) {
    const QSignalBlocker blocker(box);
    box->setCurrentIndex(item >= 0 && item < box->count() ? item : -1);
}

QComboBox* combo(QWidget* parent, const QString& name, const QStringList& items) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    box->addItems(items);
    return box;
}

// An inclusive range as strings: numbers(1, 3) gives "1", "2", "3", and the list is empty when
// first > last.
QStringList numbers(int first, int last) {
    QStringList items;
    for (int i = first; i <= last; ++i)
        items << QString::number(i);
    return items;
}

} // namespace

EngineerPerformanceControls::EngineerPerformanceControls(QGroupBox* cpi, QGroupBox* fireKeys,
                                                         PageContext& context,
                                                         EngineerFieldControls& fields,
                                                         const bool& filling)
    : QObject(cpi), m_context(context), m_filling(filling),
      m_cpi(context.config.copies, context.link, context.bulkTransfer) {
    createCpiRows(cpi);
    createFireKeyRows(fireKeys);
    // The report-rate combo belongs to the field controls; this handler is what it calls on a
    // change.
    fields.setHandler("cb_RepRate", [this](int item, const QString&) { reportRateChanged(item); });
}

// Row 0 holds the level count and row 1 the current level. Level n sits in grid row n + 1 with
// caption row 48 + n - 1, so CPI 8 is in row 9.
void EngineerPerformanceControls::createCpiRows(QGroupBox* group) {
    QGridLayout* grid = gridOf(group);
    const auto addRow = [&](int row, const QString& labelName, int captionRow, QWidget* control) {
        auto* label = new QLabel(caption(captionRow), group);
        label->setObjectName(labelName);
        m_captioned.emplace_back(label, captionRow);
        grid->addWidget(label, row, 0);
        grid->addWidget(control, row, 1, Qt::AlignLeft);
        return label;
    };
    // Item i stands for a count of i + 1; levelCountChanged depends on that offset.
    m_levelCount = combo(group, "cb_CPISteps", numbers(1, kEngineerLevelCountItems));
    addRow(0, "lbl_CPISteps", kRowLevelCount, m_levelCount);
    // Starts empty; showLevelCount gives it one entry for each level shown.
    m_currentLevel = combo(group, "cb_CurrentCPI", {});
    addRow(1, "lbl_CurrentCPI", kRowCurrentLevel, m_currentLevel);
    QStringList values;
    for (const int value : vendor::kCPIValueTable)
        values << QString::number(value);
    for (std::size_t n = 1; n <= kCpiLevels; ++n) {
        const auto i = n - 1;
        m_levels[i] = combo(group, QString("cb_CPI%1").arg(n), values);
        m_levelLabels[i] = addRow(static_cast<int>(n) + 1, QString("lbl_CPI%1").arg(n),
                                  kRowFirstLevel + static_cast<int>(i), m_levels[i]);
        // n is captured by value, so each combo reports its own 1-based level.
        connect(m_levels[i], &QComboBox::currentIndexChanged, this,
                [this, n](int item) { levelValueChanged(n, item); });
    }
    connect(m_levelCount, &QComboBox::currentIndexChanged, this,
            &EngineerPerformanceControls::levelCountChanged);
    connect(m_currentLevel, &QComboBox::currentIndexChanged, this,
            &EngineerPerformanceControls::currentLevelChanged);
}

void EngineerPerformanceControls::createFireKeyRows(QGroupBox* group) {
    QGridLayout* grid = gridOf(group);
    const auto header = [&](const char* name, int captionRow, int column) {
        auto* label = new QLabel(caption(captionRow), group);
        label->setObjectName(name);
        m_captioned.emplace_back(label, captionRow);
        grid->addWidget(label, 0, column);
    };
    header("lbl_FireCount", kRowRepeat, 1);
    header("lbl_FireTime", kRowInterval, 2);
    header("lbl_FireContinue", kRowContinuous, 3);
    for (std::size_t k = 0; k < kFireKeyCount; ++k) {
        const int n = static_cast<int>(k) + 1;
        // Fire key n uses caption row 57 + n - 1, so key 3 uses row 59, and it sits in grid row n
        // below the header row.
        auto* label = new QLabel(caption(kRowFirstFireKey + n - 1), group);
        label->setObjectName(QString("lbl_Fire%1").arg(n));
        m_captioned.emplace_back(label, kRowFirstFireKey + n - 1);
        // Item i stands for a repeat count of kFireRepeatMin + i; refresh and fireKeysChanged
        // convert in each direction.
        m_fireCounts[k] =
            combo(group, QString("cb_Fire%1Count").arg(n), numbers(kFireRepeatMin, kFireRepeatMax));
        m_fireTimes[k] = new QLineEdit(group);
        m_fireTimes[k]->setObjectName(QString("edt_Fire%1Time").arg(n));
        m_fireTimes[k]->setMaxLength(kIntervalDigits);
        m_fireTimes[k]->setFixedWidth(kIntervalEditWidth);
        m_fireTimes[k]->setValidator(
            new QRegularExpressionValidator(QRegularExpression("[0-9]{0,4}"), m_fireTimes[k]));
        m_fireContinuous[k] = new QCheckBox(group);
        m_fireContinuous[k]->setObjectName(QString("cb_Fire%1Continue").arg(n));
        grid->addWidget(label, n, 0);
        grid->addWidget(m_fireCounts[k], n, 1, Qt::AlignLeft);
        grid->addWidget(m_fireTimes[k], n, 2, Qt::AlignLeft);
        grid->addWidget(m_fireContinuous[k], n, 3, Qt::AlignCenter);
        // Every control of every key calls the same slot, which rebuilds the settings of all keys.
        connect(m_fireCounts[k], &QComboBox::currentIndexChanged, this,
                &EngineerPerformanceControls::fireKeysChanged);
        connect(m_fireTimes[k], &QLineEdit::textEdited, this,
                &EngineerPerformanceControls::fireKeysChanged);
        connect(m_fireContinuous[k], &QCheckBox::clicked, this,
                &EngineerPerformanceControls::fireKeysChanged);
    }
}

// --- showing -----------------------------------------------------------------------------------

void EngineerPerformanceControls::showLevelCount(int count) {
    // Shows the first count levels and hides the rest, so count 3 shows CPI 1..3. It then rebuilds
    // the current-level list as CPI1..CPIcount under a blocker and leaves it unselected, so the
    // caller must set the selection.
    for (std::size_t i = 0; i < kCpiLevels; ++i) {
        const bool shown = static_cast<int>(i) < count;
        m_levels[i]->setVisible(shown);
        m_levelLabels[i]->setVisible(shown);
    }
    const QSignalBlocker blocker(m_currentLevel);
    m_currentLevel->clear();
    for (int n = 1; n <= count; ++n)
        m_currentLevel->addItem(QString("CPI%1").arg(n));
    m_currentLevel->setCurrentIndex(-1);
}

void EngineerPerformanceControls::refresh() {
    const WorkingCopies& copies = m_context.config.copies;
    // When the stored count has no matching item, setItem leaves the combo unselected.
    const int countItem = levelCountItem(copies.vendor, kEngineerLevelCountItems);
    setItem(m_levelCount, countItem);
    // A count above 8 leaves the levels as the previous read showed them.
    if (const std::optional<int> count = cpiLevelCount(copies.vendor))
        showLevelCount(*count);
    for (std::size_t n = 1; n <= kCpiLevels; ++n)
        setItem(m_levels[n - 1], cpiLevelItem(copies.vendor, n));
    // The stored current level is used directly as the item index; a value past the shown list
    // clears the selection.
    setItem(m_currentLevel, fieldValue(copies.user, user::kCurrentCPI));

    // TLRefreshFireKey: the block's repeat counts and intervals, then what the fire-key codes of
    // all three profiles carry.
    FireKeySettings settings = fireKeySettingsOf(copies.fireKeys);
    const NamingContext naming =
        pageNamingContext(m_context.config, m_context.text(), m_context.libraryCodes());
    // The fire-key codes of all three profiles, 0, 1 and 2, are examined.
    const std::array<int, 3> profiles{0, 1, 2};
    const FireKeyShown shown = fireKeysOfSlots(
        m_context.config.functionCodes, slotNamesFromCodes(m_context.config.functionCodes, naming),
        profiles, m_context.text());
    for (std::size_t k = 0; k < kFireKeyCount; ++k) {
        // The continuous flag starts from the check box as currently shown, so it is kept unless a
        // fire-key code supplies a setting for that key.
        settings[k].continuous = m_fireContinuous[k]->isChecked();
        // A setting carried by a code replaces the block's values for that key.
        if (shown[k])
            settings[k] = *shown[k];
        const FireKeySetting held = heldToFireKeyRange(settings[k]);
        // The held values are first brought into range, then the repeat is shown as an offset from
        // kFireRepeatMin.
        setItem(m_fireCounts[k], held.repeat - kFireRepeatMin);
        const QSignalBlocker timeBlocker(m_fireTimes[k]);
        m_fireTimes[k]->setText(QString::number(held.interval));
        const QSignalBlocker checkBlocker(m_fireContinuous[k]);
        m_fireContinuous[k]->setChecked(held.continuous);
    }
}

void EngineerPerformanceControls::applyCaptions(CaptionColumn column) {
    for (const auto& [label, row] : m_captioned)
        label->setText(caption(row, column));
}

// --- changing ----------------------------------------------------------------------------------

void EngineerPerformanceControls::levelCountChanged(int item) {
    // Ignores programmatic changes and a cleared combo; item 2 means three levels.
    if (m_filling || item < 0)
        return;
    // The visible rows change and the current-level list is rebuilt unselected before the new
    // count is written.
    showLevelCount(item + 1);
    (void)m_cpi.setLevelCount(item + 1);
}

void EngineerPerformanceControls::levelValueChanged(std::size_t level, int item) {
    if (m_filling || item < 0)
        return;
    // The new value is written together with the partner level's shown item and a nudge level. The
    // nudge is derived from the current-level selection, or from none when nothing is selected.
    const std::size_t partner = cpiPartnerLevel(level);
    const int shown = m_currentLevel->currentIndex();
    const int nudge = levelNudgeLevel(shown >= 0 ? std::optional<int>(shown) : std::nullopt,
                                      m_context.config.copies.user);
    (void)m_cpi.setLevelValue(level, item, m_levels[partner - 1]->currentIndex(), nudge);
}

void EngineerPerformanceControls::currentLevelChanged(int item) {
    if (m_filling || item < 0)
        return;
    (void)m_cpi.setCurrentLevel(item);
}

// Restarts the device only when the operation asks for it and the context provides a restart
// callback.
void EngineerPerformanceControls::reportRateChanged(int item) {
    const ReportRateChange change = m_cpi.setReportRate(item);
    if (change.restart && m_context.restartDevice)
        m_context.restartDevice();
}

void EngineerPerformanceControls::fireKeysChanged() {
    if (m_filling)
        return;
    // Menus are hidden even during a bulk transfer, but nothing is written then.
    m_context.hideAllMenus();
    if (m_context.bulkTransfer)
        return;
    // The settings of every key are rebuilt from the widgets, not only the one that changed.
    FireKeySettings settings{};
    for (std::size_t k = 0; k < kFireKeyCount; ++k) {
        // An interval edit holds up to 4094; an empty one leaves the interval the block has.
        bool ok = false;
        const int typed = m_fireTimes[k]->text().toInt(&ok);
        // A typed value above kFireIntervalMax is clamped to it, and the edit is rewritten to that
        // value under a blocker.
        const int interval = ok ? std::min(typed, kFireIntervalMax)
                                : fireKeySettingsOf(m_context.config.copies.fireKeys)[k].interval;
        if (ok && typed > kFireIntervalMax) {
            const QSignalBlocker blocker(m_fireTimes[k]);
            m_fireTimes[k]->setText(QString::number(kFireIntervalMax));
        }
        settings[k] = {m_fireCounts[k]->currentIndex() + kFireRepeatMin, interval,
                       m_fireContinuous[k]->isChecked()};
    }
    // The names before the change: the codes are still named by the old parameters.
    const NamingContext naming =
        pageNamingContext(m_context.config, m_context.text(), m_context.libraryCodes());
    (void)SettingFireKey(m_context.config, m_context.link, m_context.bulkTransfer, settings,
                         slotNamesFromCodes(m_context.config.functionCodes, naming),
                         m_context.text());
}

} // namespace gm
