/*
 * Builds and runs the gun page's fire-macro editor. The constructor creates the record list, the
 * line list, two pop-up menus, the recorder button, the delay group and the insert panel, then
 * starts locked. Clicking a record decodes its bytes from the configuration copy into m_list, the
 * working list that FireMacroList and the insert panel share by reference. Each accepted edit goes
 * back through encode(), which rewrites the record's bytes and emits recordChanged. While the
 * insert panel is open, the record list and the recorder button are disabled until
 * closeInsertPanel re-enables them. The recording handlers are in FireMacroRecording.cpp.
 */
#include "pages/FireMacroEditor.h"

#include "macros/FireMacroCodec.h"
#include "macros/GunModes.h"
#include "macros/MacroEditing.h"
#include "pages/FireInsertPanel.h"
#include "pages/FireMacroList.h"
#include "pages/InputCaptureSession.h"
#include "shell/AssignmentMenuTable.h"
#include "shell/PageLayoutPass.h"
#include "skin/LanguageTexts.h"
#include "widgets/ClickLabel.h"
#include "widgets/MenuPanel.h"
#include "widgets/SkinImages.h"

#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QSignalBlocker>
#include <algorithm>

namespace gm {

namespace {

// The editor sits under the record columns, right of the gun-mode pictures.
// An inserted line that would outgrow the record is taken back; the language files have no text
// for it.
constexpr const char* kLineDoesNotFit = "The line does not fit: a fire macro holds 24 bytes.";
// Page pixels: record list 480..590, line list 6 pixels right of it (596..756), then the recorder
// button and the delay group in the column at 762, 6 pixels further on.
constexpr QRect kRecordList{480, 352, 110, 226};
constexpr QRect kLineList{596, 352, 160, 226};
constexpr QPoint kStartButton{762, 352};
// The insert panel is placed at this same origin, since it takes the delay group's place while
// open.
constexpr QPoint kDelayGroup{762, 384};
constexpr QSize kGroupSize{207, 162};
// Delay rows start 38 pixels into the group, 22 apart, so their tops are 38, 60 and 82; the
// fire-delay edit at y 60 lines up with the second row, the Fixed mode.
constexpr int kDelayRowTop = 38;
constexpr int kDelayRowPitch = 22;
constexpr int kDelayMarkLeft = 12;
constexpr int kDelayLabelLeft = 30;
// The row labels end where this edit begins, so each label is 140 - 30 = 110 pixels wide.
constexpr QRect kFireDelayEdit{140, 60, 50, 22};
constexpr int kMenuWidth = 110;
// Matches the validator's {0,5} digit pattern below.
constexpr int kFireDelayDigits = 5;
// These three arrays are parallel, indexed by delay row (label text key, mode, object-name stem),
// and their order must match kDelayModes in FireMacroRecording.cpp, which chooseDelayMode uses to
// mark the chosen row.
constexpr const char* kDelayLabelKeys[] = {"Str414", "Str415", "Str416"};
constexpr DelayMode kDelayModes[] = {DelayMode::Recorded, DelayMode::Fixed, DelayMode::None};
constexpr const char* kDelayNames[] = {"FireRecDelay", "FireDelayTime", "FireNoDelay"};

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

// m_capture is made in the initializer list, so the connect below can use it; the insert panel
// needs m_list and the page, and setUnlocked(false) calls m_insert->isOpen(), so it must stay
// after the panel is created.
FireMacroEditor::FireMacroEditor(QWidget* window, QWidget* page, PageContext& context,
                                 std::function<void(const QString&)> showText)
    : QObject(page), m_window(window), m_context(context), m_showText(std::move(showText)),
      m_capture(new InputCaptureSession(this)) {
    // Each input event read during a recording reaches captured(), which feeds it to the recorder.
    connect(m_capture, &InputCaptureSession::captured, this, &FireMacroEditor::captured);
    createLists(page);
    createMenus(page);
    createRecorder(page);
    createDelayGroup(page);
    m_insert = new FireInsertPanel(page, m_list);
    m_insert->place(kDelayGroup.x(), kDelayGroup.y());
    connect(m_insert, &FireInsertPanel::inserted, this, &FireMacroEditor::insertDone);
    connect(m_insert, &FireInsertPanel::cancelled, this, &FireMacroEditor::insertCancelled);
    setUnlocked(false);
}

FireMacroEditor::~FireMacroEditor() = default;

void FireMacroEditor::createLists(QWidget* page) {
    m_names = new QListWidget(page);
    m_names->setObjectName("LB_FireMacroName");
    m_names->setGeometry(kRecordList);
    m_names->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Right-button releases on the viewport are handled by eventFilter, which selects the row
    // under the pointer and opens the record menu.
    m_names->viewport()->installEventFilter(this);
    connect(m_names, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        openRecord(static_cast<std::size_t>(m_names->row(item)));
    });

    // The line list holds m_list by reference and only draws it; sync() must be called after every
    // change to m_list to bring the row count and selection into line.
    m_lines = new FireMacroList(page, m_list);
    m_lines->setObjectName("LB_FireMacro");
    m_lines->setGeometry(kLineList);
    connect(m_lines, &FireMacroList::rowMenuRequested, this, &FireMacroEditor::showLineMenu);
    // LB_FireMacroClick: the menus close.
    connect(m_lines, &QListWidget::itemClicked, this, [this] { m_context.hideAllMenus(); });
}

// The lambda builds a hidden MenuPanel with one ClickLabel per item name, its height from
// menuPanelHeight(item count). Items are found again by object name, here and in applyTexts, so
// those names must match.
void FireMacroEditor::createMenus(QWidget* page) {
    const auto menu = [page](const char* name, std::initializer_list<const char*> items) {
        auto* panel = new MenuPanel(page);
        panel->setObjectName(name);
        panel->resize(kMenuWidth, menuPanelHeight(items.size()));
        std::size_t row = 0;
        for (const char* item : items) {
            auto* label = new ClickLabel(panel);
            label->setObjectName(item);
            // Each item spans the menu width minus an inset on both sides, one kMenuItemPitch row
            // per item.
            label->setGeometry(kMenuItemInset, menuItemTop(row++), kMenuWidth - 2 * kMenuItemInset,
                               kMenuItemPitch);
            label->setIndent(4);
            panel->addItem(label);
        }
        panel->hide();
        return panel;
    };
    m_lineMenu = menu("Pnl_DevFireContent", {"Btn_FireDel", "Btn_FireInsert"});
    m_recordMenu = menu("Pnl_DevFireMacro", {"Btn_NewFireName"});
    const auto item = [](MenuPanel* panel, const char* name) {
        return panel->findChild<ClickLabel*>(name);
    };
    connect(item(m_lineMenu, "Btn_FireDel"), &ClickLabel::clicked, this,
            &FireMacroEditor::deleteLine);
    connect(item(m_lineMenu, "Btn_FireInsert"), &ClickLabel::clicked, this,
            &FireMacroEditor::openInsertPanel);
    connect(item(m_recordMenu, "Btn_NewFireName"), &ClickLabel::clicked, this,
            &FireMacroEditor::renameRecord);
}

// The visible button is a picture label with a separate ClickLabel laid over it; the pixmap is set
// and the picture sized first because the click label copies its geometry.
void FireMacroEditor::createRecorder(QWidget* page) {
    m_startImage = new QLabel(page);
    m_startImage->setObjectName("Img_FireStart");
    m_startImage->setPixmap(skinPixmap("MacroS_01"));
    m_startImage->move(kStartButton);
    m_startImage->resize(m_startImage->pixmap().size());
    m_start = new ClickLabel(page);
    m_start->setObjectName("Btn_FireStart");
    m_start->setAlignment(Qt::AlignCenter);
    m_start->setGeometry(m_startImage->geometry());
    // Until applyTexts runs, the button shows the built-in "Record" text.
    m_start->setText(qs(m_recordText));
    connect(m_start, &ClickLabel::clicked, this, &FireMacroEditor::toggleRecording);
    // While the pointer is over the button its own clicks are not recorded.
    connect(m_start, &ClickLabel::entered, this, [this] {
        m_recorder.setPointerOverRecorderButton(true);
        m_startImage->setPixmap(skinPixmap("MacroS_02"));
    });
    connect(m_start, &ClickLabel::left, this, [this] {
        m_recorder.setPointerOverRecorderButton(false);
        m_startImage->setPixmap(skinPixmap("MacroS_01"));
    });
}

// Each delay row is a mark picture and a click label; the radio buttons stay hidden, and
// chooseDelayMode keeps the chosen one checked.
void FireMacroEditor::createDelayGroup(QWidget* page) {
    m_delayPicture = new QLabel(page);
    m_delayPicture->setObjectName("Img_FireDelay");
    m_delayPicture->setPixmap(skinPixmap("InsertKeyBase"));
    m_delayPicture->setGeometry(QRect(kDelayGroup, kGroupSize));
    m_delayGroup = new QWidget(page);
    m_delayGroup->setObjectName("GB_FireDelay");
    m_delayGroup->setGeometry(QRect(kDelayGroup, kGroupSize));
    for (std::size_t i = 0; i < m_delayRadios.size(); ++i) {
        const int top = kDelayRowTop + static_cast<int>(i) * kDelayRowPitch;
        const QString stem = kDelayNames[i];
        m_delayRadios[i] = new QRadioButton(m_delayGroup);
        m_delayRadios[i]->setObjectName("rb_" + stem);
        m_delayRadios[i]->hide();
        m_delayMarks[i] = new QLabel(m_delayGroup);
        m_delayMarks[i]->setObjectName("LED_" + stem);
        // The mark sits 3 pixels below its row's top, at the row's left edge inside the group.
        m_delayMarks[i]->move(kDelayMarkLeft, top + 3);
        m_delayLabels[i] = new ClickLabel(m_delayGroup);
        m_delayLabels[i]->setObjectName("IB_" + stem);
        m_delayLabels[i]->setGeometry(kDelayLabelLeft, top, kFireDelayEdit.x() - kDelayLabelLeft,
                                      kDelayRowPitch);
        const DelayMode mode = kDelayModes[i];
        connect(m_delayLabels[i], &ClickLabel::clicked, this,
                [this, mode] { chooseDelayMode(mode); });
    }
    m_fireDelay = new QLineEdit(m_delayGroup);
    m_fireDelay->setObjectName("Edt_FireDelay");
    m_fireDelay->setGeometry(kFireDelayEdit);
    m_fireDelay->setMaxLength(kFireDelayDigits);
    m_fireDelay->setValidator(
        new QRegularExpressionValidator(QRegularExpression("[0-9]{0,5}"), m_fireDelay));
    m_fireDelay->setText("10");
    // Edt_FireDelayChange: 1..65535.
    connect(m_fireDelay, &QLineEdit::textChanged, this, [this](const QString& text) {
        // When limitDelayText changes the text, it is written back with signals blocked so this
        // handler does not run again on its own write.
        const QString limited = qs(limitDelayText(text.toStdString()));
        if (limited != text) {
            const QSignalBlocker blocker(m_fireDelay);
            m_fireDelay->setText(limited);
        }
    });
    // Runs last because it sets m_fireDelay's read-only state and colour, which need the edit to
    // exist.
    chooseDelayMode(DelayMode::Recorded);
}

// --- layout, language, refresh ---------------------------------------------------------------

void FireMacroEditor::applyLayout(const PageLayoutValues& values, const LayoutKeptValues& kept) {
    const QColor font(kept.macroFont.r, kept.macroFont.g, kept.macroFont.b);
    const QColor back(kept.listBack.r, kept.listBack.g, kept.listBack.b);
    const QColor menuBack(kept.menuBack.r, kept.menuBack.g, kept.menuBack.b);
    const QColor menuFont(kept.menuFont.r, kept.menuFont.g, kept.menuFont.b);
    m_editColour = font;
    // A kept height of 0 or less keeps the list's current height (20 pixels until set otherwise).
    const int rowHeight = kept.macroNameHeight > 0 ? kept.macroNameHeight : m_lines->rowHeight();
    m_lines->setRowHeight(rowHeight);
    m_lines->setColours(font, back);
    // The border is the font colour made 2.5 times darker: a (230, 230, 230) font gives a border
    // near (92, 92, 92).
    m_names->setStyleSheet(
        QString("QListWidget#LB_FireMacroName { background: %1; color: %2; border: 1px solid %3; }"
                "QListWidget#LB_FireMacroName::item { height: %4px; }"
                "QListWidget#LB_FireMacroName::item:selected { background: %5; }")
            .arg(back.name(), font.name(), font.darker(250).name())
            .arg(rowHeight)
            .arg(QColor(kept.selectedLineBack.r, kept.selectedLineBack.g, kept.selectedLineBack.b)
                     .name()));
    for (MenuPanel* menu : {m_lineMenu, m_recordMenu}) {
        // Menu items get the menu font colour; the panel itself gets it at half brightness
        // (darker(200)).
        menu->setColours(menuBack, menuFont.darker(200));
        for (ClickLabel* item : menu->findChildren<ClickLabel*>())
            item->setStyleSheet(QString("color: %1;").arg(menuFont.name()));
    }
    // A Size_J missing or not positive leaves each widget's point size as it is.
    const int size = values.has("Size_J") ? values.value("Size_J") : 0;
    for (QWidget* widget : {static_cast<QWidget*>(m_start), static_cast<QWidget*>(m_fireDelay),
                            static_cast<QWidget*>(m_names), static_cast<QWidget*>(m_lines)}) {
        QFont f = widget->font();
        if (size > 0)
            f.setPointSize(size);
        widget->setFont(f);
    }
    for (ClickLabel* label : m_delayLabels)
        label->setStyleSheet(QString("color: %1;").arg(font.name()));
    m_start->setStyleSheet(QString("color: %1;").arg(font.name()));
    m_insert->applyFont(
        size, QColor(kept.insertPanelFont.r, kept.insertPanelFont.g, kept.insertPanelFont.b), back);
    // Re-applied because m_editColour may have just changed; the edit is grey unless the Fixed
    // mode is chosen.
    setFireDelayGrey(m_delayMode != DelayMode::Fixed);
}

void FireMacroEditor::applyTexts(const LanguageTexts& texts) {
    m_recordText = texts.text("Str400");
    m_stopText = texts.text("Str401");
    // The button text follows the recording state, so a language change during a recording still
    // shows the stop text.
    m_start->setText(qs(recording() ? m_stopText : m_recordText));
    for (std::size_t i = 0; i < m_delayLabels.size(); ++i)
        m_delayLabels[i]->setText("     " + qs(texts.text(kDelayLabelKeys[i])));
    m_lineMenu->findChild<ClickLabel*>("Btn_FireDel")->setText(qs(texts.text("Str408")));
    m_lineMenu->findChild<ClickLabel*>("Btn_FireInsert")->setText(qs(texts.text("Str409")));
    m_recordMenu->findChild<ClickLabel*>("Btn_NewFireName")->setText(qs(texts.text("Str402")));
    m_insert->applyTexts(texts);
    // Record names include translated gun names, so the record list is rebuilt in the new
    // language.
    refreshRecordNames();
}

void FireMacroEditor::RefreshUI() {
    if (recording()) {
        // The records were replaced by the read: the recording goes nowhere.
        m_capture->stop();
        // The recorder is stopped without encode(), so nothing recorded is written into the
        // freshly read records.
        m_feed.reset();
        (void)m_recorder.stop();
        m_start->setText(qs(m_recordText));
        m_delayGroup->setEnabled(true);
        m_names->setEnabled(true);
    }
    closeInsertPanel();
    // Leaves no record open and an empty line list; a record must be clicked again before lines
    // can be edited or recorded.
    m_list.ClearList();
    m_lines->sync();
    m_record.reset();
    m_fireLength = 0;
    m_names->setCurrentRow(-1);
    refreshRecordNames();
}

// A record is listed by its number and the gun that plays it; a 7723B record by its name field
// when that holds a name.
void FireMacroEditor::refreshRecordNames() {
    const MouseConfig& config = m_context.config;
    // The selected row is kept across the rebuild, with list signals blocked while the items are
    // replaced.
    const int selected = m_names->currentRow();
    const QSignalBlocker blocker(m_names);
    m_names->clear();
    // Rows are numbered from 1: record 0 is listed as "1 <name>".
    for (std::size_t r = 0; r < layout::kFireMacroCount; ++r) {
        std::string name = m_context.texts().text(gunNameKey(gunOfRecord(r)));
        const FireMacroHeader& header = config.copies.fireMacroHeaders[r];
        // The name field replaces the gun name only when the configuration table has fire-macro
        // headers and that header holds a name.
        if (config.table.hasFireMacroHeaders && isMacroNamePresent(header))
            name = macroNameText(header);
        m_names->addItem(QString("%1 %2").arg(r + 1).arg(qs(name)));
    }
    m_names->setCurrentRow(selected);
}

void FireMacroEditor::setUnlocked(bool unlocked) {
    m_unlocked = unlocked;
    for (QWidget* widget : {static_cast<QWidget*>(m_start), static_cast<QWidget*>(m_startImage),
                            static_cast<QWidget*>(m_names), static_cast<QWidget*>(m_lines)})
        widget->setVisible(unlocked);
    // The delay group stays hidden while the insert panel occupies its place, even when unlocked.
    const bool delayShown = unlocked && !m_insert->isOpen();
    m_delayGroup->setVisible(delayShown);
    m_delayPicture->setVisible(delayShown);
    if (!unlocked)
        m_insert->close();
}

void FireMacroEditor::closeForExit(bool clearLines) {
    // Stopping first lets stopRecording encode what was recorded before the editor closes.
    if (recording())
        stopRecording();
    m_lineMenu->hide();
    m_recordMenu->hide();
    closeInsertPanel();
    setUnlocked(false); // the code stays entered: the next double-click locks without asking
    if (clearLines) {
        m_list.ClearList();
        m_lines->sync();
    }
}

// --- records and lines -----------------------------------------------------------------------

void FireMacroEditor::openRecord(std::size_t record) {
    // Ignored during a recording, which writes into the record that was open when it started.
    if (record >= layout::kFireMacroCount || recording())
        return;
    m_context.hideAllMenus();
    closeInsertPanel();
    m_record = record;
    m_list.ClearList();
    const std::vector<std::uint8_t>& bytes = m_context.config.copies.fireMacros[record];
    // When FireLength yields a value, it becomes m_fireLength; a length of 0 or 1 leaves the list
    // empty, since only longer scripts are decoded.
    if (const std::optional<std::size_t> length = FireLength(bytes))
        m_fireLength = *length;
    if (m_fireLength > 1)
        (void)DecodeFireMacro(bytes, m_fireLength, m_list);
    m_lines->sync();
}

// Writes straight into the configuration copy of the open record; nothing reaches the device here.
bool FireMacroEditor::encode() {
    if (!m_record)
        return false;
    std::vector<std::uint8_t>& record = m_context.config.copies.fireMacros[*m_record];
    // When the encoder reports the bytes as not stored, m_fireLength and the signal are left
    // untouched.
    if (!EncodeFireMacro(m_list, record).stored())
        return false;
    if (const std::optional<std::size_t> length = FireLength(record))
        m_fireLength = *length;
    emit recordChanged(*m_record);
    return true;
}

void FireMacroEditor::showLineMenu(QPoint globalAt) {
    // The line menu opens only with a record open and a line selected, not during a recording and
    // not while the insert panel is open.
    if (!m_record || m_list.selectedRow() < 0 || recording() || m_insert->isOpen())
        return;
    m_context.hideAllMenus();
    // The right-click position comes in global coordinates and is mapped into the page that holds
    // the menu.
    m_lineMenu->move(m_lineMenu->parentWidget()->mapFromGlobal(globalAt));
    m_lineMenu->show();
    m_lineMenu->raise();
}

void FireMacroEditor::showRecordMenu(QPoint globalAt) {
    if (m_names->currentRow() < 0 || recording())
        return;
    m_context.hideAllMenus();
    m_recordMenu->move(m_recordMenu->parentWidget()->mapFromGlobal(globalAt));
    m_recordMenu->show();
    m_recordMenu->raise();
}

// Btn_FireDelClick.
void FireMacroEditor::deleteLine() {
    m_lineMenu->hide();
    // Only a real deletion is encoded; a line whose partner is missing shows the content error and
    // leaves the record's bytes as they were.
    switch (deleteSelectedLine(m_list)) {
    case DeleteOutcome::Deleted:
        (void)encode();
        break;
    case DeleteOutcome::PartnerMissing:
        m_showText(qs(std::string(kMacroContentError)));
        break;
    case DeleteOutcome::NotDeletable:
    case DeleteOutcome::NoSelection:
        break;
    }
    // Synced in every case, so the rows follow whatever deleteSelectedLine did to the list and its
    // selection.
    m_lines->sync();
}

// Btn_FireInsertClick: the panel takes the delay group's place; the record list and the
// recorder wait until it closes.
void FireMacroEditor::openInsertPanel() {
    m_lineMenu->hide();
    if (!m_record || m_list.selectedRow() < 0)
        return;
    // The scroll position and selection saved here are restored when the insert is cancelled or
    // does not fit.
    m_savedTop = m_lines->verticalScrollBar() ? m_lines->verticalScrollBar()->value() : 0;
    m_savedSelection = m_list.selectedRow();
    m_delayGroup->hide();
    m_delayPicture->hide();
    m_names->setEnabled(false);
    m_start->setEnabled(false);
    m_insert->open();
}

void FireMacroEditor::closeInsertPanel() {
    // Returns at once when the panel is closed, so callers may call it unconditionally.
    if (!m_insert->isOpen())
        return;
    m_insert->close();
    m_names->setEnabled(true);
    m_start->setEnabled(true);
    // The delay group returns only when the editor is unlocked.
    m_delayGroup->setVisible(m_unlocked);
    m_delayPicture->setVisible(m_unlocked);
}

// An inserted line that makes the script outgrow the record's 24 bytes is taken out again and
// the user is told; the record keeps its bytes.
void FireMacroEditor::insertDone() {
    if (!encode()) {
        // The line at the current selection is removed and the selection saved at opening is
        // restored; the panel stays open for another try.
        const int row = m_list.selectedRow();
        if (row >= 0)
            m_list.DeleteLine(static_cast<std::size_t>(row));
        m_list.selectRow(m_savedSelection);
        m_lines->sync();
        m_showText(QString::fromUtf8(kLineDoesNotFit));
        return;
    }
    m_lines->sync();
    closeInsertPanel();
}

// Btn_FireCancelClick: the record as it is, the list where it was.
void FireMacroEditor::insertCancelled() {
    // Reopening the record decodes its stored bytes again, dropping whatever the panel changed in
    // m_list without encoding.
    closeInsertPanel();
    if (m_record)
        openRecord(*m_record);
    m_list.selectRow(m_savedSelection);
    m_lines->sync();
    if (m_lines->verticalScrollBar())
        m_lines->verticalScrollBar()->setValue(m_savedTop);
}

// Btn_NewFireNameClick: the name is asked for, as for a macro, and kept nowhere.
void FireMacroEditor::renameRecord() {
    m_recordMenu->hide();
    if (m_names->currentRow() < 0)
        return;
    // Opened with open(), so it is window-modal and does not block; WA_DeleteOnClose frees it, and
    // nothing reads its text.
    auto* dialog = new QInputDialog(m_window);
    dialog->setObjectName("FireMacroNameDialog");
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setLabelText(qs(m_context.texts().text("Str402")));
    dialog->setTextValue(QString());
    dialog->open();
}

bool FireMacroEditor::eventFilter(QObject* watched, QEvent* event) {
    // Only right-button releases on the record list are consumed; left clicks pass on to
    // itemClicked, which opens the record.
    if (watched == m_names->viewport() && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            const QModelIndex index = m_names->indexAt(mouse->position().toPoint());
            // A release below the last row keeps the current row; showRecordMenu then refuses only
            // when no row is current.
            if (index.isValid())
                m_names->setCurrentRow(index.row());
            showRecordMenu(mouse->globalPosition().toPoint());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace gm
