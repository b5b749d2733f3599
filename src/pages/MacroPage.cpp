/*
 * Runs the macro page: the PC library name list, the mouse's macro name list, the line list of the
 * open macro, five skin buttons, three pop-up menus, the delay group and the insert panel. The
 * constructor builds the widgets, connects buttons and menu rows to their Btn_ handlers, and
 * installs itself as event filter on the list viewports and on the main window. eventFilter takes
 * over presses and releases on the lists: a left or right press selects a row and calls that
 * list's click handler, and a right release opens the matching menu. applyLayout and applyTexts
 * restyle the page from the layout values and the language texts. RefreshUI and pageOpened reload
 * the macro directory from the config. A running recording is stopped before a language change, a
 * device loss or a window close.
 */
#include "pages/MacroPage.h"

#include "macros/PcMacroLibrary.h"
#include "operations/DeviceMacroTransfer.h"
#include "pages/InputCaptureSession.h"
#include "pages/MacroDelayGroup.h"
#include "pages/MacroInsertPanel.h"
#include "pages/MacroLineList.h"
#include "pages/MacroMenuPanel.h"
#include "shell/PageLayoutPass.h"
#include "skin/LanguageTexts.h"
#include "widgets/ClickLabel.h"
#include "widgets/SkinButton.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>

namespace gm {

namespace {

using namespace macrostyle;

// The page's own captions (label rule): layout stem, control, text key.
struct PageCaption {
    const char* stem;
    const char* name;
    const char* textKey;
};
// applyLayout uses each row's layout stem with applyLabelRule, and applyTexts uses its text key.
// Both loops go by index, so row i always belongs to m_listCaptions[i].
constexpr std::array<PageCaption, 3> kCaptions{{
    {"Marco_List_Lable", "lbl_Marco_List", "Str834"},
    {"Marco_Mouse_List_Lable", "lbl_Mouse_Marco_List", "Str835"},
    {"Marco_Content_Lable", "lbl_Marco_Content", "Str836"},
}};

constexpr int kNameIndent = 4;
// The note sits at fixed page coordinates and does not come from the layout values.
constexpr QRect kCaptureNoteBounds{130, 470, 760, 18};
constexpr const char* kWindowOnlyNote =
    "Recording takes only the keys and clicks made in this window: this desktop does not let "
    "programs read its input.";

// Style sheet placeholders, in order: %1 object name, %2 background, %3 font colour for normal and
// selected rows, %4 row height, %5 indent of 4, %6 selected background. For example, a row height
// of 22 gives "height: 22px".
void styleNameList(QListWidget* list, const QColor& font, const QColor& back,
                   const QColor& selected, int rowHeight) {
    list->setStyleSheet(QString("QListWidget#%1 { background: %2; color: %3; border: none;"
                                " outline: none; }"
                                "QListWidget#%1::item { height: %4px; padding-left: %5px; }"
                                "QListWidget#%1::item:selected { background: %6; color: %3; }")
                            .arg(list->objectName(), back.name(), font.name())
                            .arg(rowHeight)
                            .arg(kNameIndent)
                            .arg(selected.name()));
}

QListWidget* nameList(QWidget* page, const char* name) {
    auto* list = new QListWidget(page);
    list->setObjectName(name);
    // Clicks reach the lists through the page's event filter, so the name lists never need focus.
    list->setFocusPolicy(Qt::NoFocus);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

} // namespace

MacroPage::MacroPage(QWidget* window, QWidget* page, PageContext context, MacroPageHooks hooks)
    : QObject(page), m_window(window), m_context(std::move(context)), m_hooks(std::move(hooks)),
      m_capture(new InputCaptureSession(this)) {
    createLists(page);
    createButtons(page);
    // The delay group and the insert panel share the page; showDelayOrInsert shows one of them at
    // a time.
    m_delay = new MacroDelayGroup(page);
    connect(m_delay, &MacroDelayGroup::stopModeChanged, this, &MacroPage::stopModeChanged);
    m_insert = new MacroInsertPanel(page);
    connect(m_insert, &MacroInsertPanel::okClicked, this, &MacroPage::Btn_OKClick);
    connect(m_insert, &MacroInsertPanel::cancelClicked, this, &MacroPage::Btn_CancelClick);
    connect(m_insert, &MacroInsertPanel::startClicked, this, &MacroPage::Btn_InsertStartClick);
    // Hovering the insert panel's start button also keeps left clicks out of the recording.
    connectRecorderHover(m_insert->startButton());
    createMenus(page);

    m_captureNote = new QLabel(page);
    m_captureNote->setObjectName("lbl_CaptureNote");
    m_captureNote->setGeometry(kCaptureNoteBounds);
    m_captureNote->setText(kWindowOnlyNote);
    setTextColour(m_captureNote, kReadOnlyGrey);
    // The note is shown only when desktop capture is not available.
    m_captureNote->setVisible(!desktopCaptureAvailable());

    connect(m_capture, &InputCaptureSession::captured, this, &MacroPage::captured);
    // Capture ends when the window closes.
    m_window->installEventFilter(this);
}

MacroPage::~MacroPage() = default;

void MacroPage::createLists(QWidget* page) {
    m_pcList = nameList(page, "LB_PCMacroName");
    m_deviceList = nameList(page, "LB_MacroName");
    m_lines = new MacroLineList(page, "LB_macro", true);
    m_lines->setFocusPolicy(Qt::NoFocus);
    for (QListWidget* list : {m_pcList, m_deviceList, static_cast<QListWidget*>(m_lines)})
        list->viewport()->installEventFilter(this);
    for (std::size_t i = 0; i < kCaptions.size(); ++i) {
        m_listCaptions[i] = new QLabel(page);
        m_listCaptions[i]->setObjectName(kCaptions[i].name);
    }
    // The open macro's script as hex digit pairs, kept as a trace only.
    m_script = new QPlainTextEdit(page);
    m_script->setObjectName("mmo_wrscript");
    m_script->setReadOnly(true);
    m_script->hide();
}

void MacroPage::createButtons(QWidget* page) {
    m_new = std::make_unique<SkinButton>(page, "Img_New", "Btn_New", "MacroS_");
    m_start = std::make_unique<SkinButton>(page, "Img_Start", "Btn_Start", "MacroS_");
    m_delete = std::make_unique<SkinButton>(page, "Img_Delete", "btn_Delete", "MacroS_");
    m_addMouse = std::make_unique<SkinButton>(page, "Img_Add_Mouse", "Btn_Add_Mouse", "MacroS_");
    m_deleteMouse =
        std::make_unique<SkinButton>(page, "Img_delete_mouse", "Btn_delete_mouse", "MacroS_");
    for (SkinButton* button :
         {m_new.get(), m_start.get(), m_delete.get(), m_addMouse.get(), m_deleteMouse.get()})
        connectRecorderHover(*button);
    connect(m_new->label(), &ClickLabel::clicked, this, &MacroPage::Btn_NewClick);
    connect(m_start->label(), &ClickLabel::clicked, this, &MacroPage::Btn_StartClick);
    // Btn_DelPCMacroClick runs both from this button and from the PC menu's Btn_DelPCMacro row;
    // likewise, Btn_AddMacroClick runs from m_addMouse and from Btn_AddMacro.
    connect(m_delete->label(), &ClickLabel::clicked, this, &MacroPage::Btn_DelPCMacroClick);
    connect(m_addMouse->label(), &ClickLabel::clicked, this, &MacroPage::Btn_AddMacroClick);
    connect(m_deleteMouse->label(), &ClickLabel::clicked, this, &MacroPage::Btn_DelMacroClick);
}

void MacroPage::createMenus(QWidget* page) {
    m_pcMenu = new MacroMenuPanel(page, "Pnl_PCMacro");
    // Adds a menu row, connects its click to the handler, and returns the label so that callers
    // can keep it, as m_newMacroItem does.
    const auto item = [this](MacroMenuPanel* menu, const char* name, const char* key,
                             void (MacroPage::*handler)()) {
        ClickLabel* label = menu->addItem(name, key);
        connect(label, &ClickLabel::clicked, this, handler);
        return label;
    };
    m_newMacroItem = item(m_pcMenu, "Btn_NewMacro", "Str432", &MacroPage::Btn_NewMacroClick);
    item(m_pcMenu, "Btn_NewName", "Str402", &MacroPage::Btn_NewNameClick);
    item(m_pcMenu, "Btn_DelPCMacro", "Str433", &MacroPage::Btn_DelPCMacroClick);
    item(m_pcMenu, "Btn_ImportOne", "Str406", &MacroPage::Btn_ImportOneClick);
    item(m_pcMenu, "Btn_Import", "Str407", &MacroPage::Btn_ImportClick);
    item(m_pcMenu, "Btn_ExportOne", "Str404", &MacroPage::Btn_ExportOneClick);
    item(m_pcMenu, "Btn_Export", "Str405", &MacroPage::Btn_ExportClick);
    item(m_pcMenu, "Btn_AddMacro", "Str434", &MacroPage::Btn_AddMacroClick);

    m_deviceMenu = new MacroMenuPanel(page, "Pnl_DevMacro");
    item(m_deviceMenu, "Btn_DelMacro", "Str433", &MacroPage::Btn_DelMacroClick);
    item(m_deviceMenu, "Btn_DevExport", "Str405", &MacroPage::Btn_DevExportClick);
    item(m_deviceMenu, "Btn_DevImport", "Str407", &MacroPage::Btn_DevImportClick);

    m_lineMenu = new MacroMenuPanel(page, "Pnl_DevContent");
    item(m_lineMenu, "Btn_Edit", "Str435", &MacroPage::Btn_EditClick);
    item(m_lineMenu, "Btn_Del", "Str408", &MacroPage::Btn_DelClick);
    item(m_lineMenu, "Btn_Insert", "Str409", &MacroPage::Btn_InsertClick);
}

void MacroPage::connectRecorderHover(SkinButton& button) {
    // While the pointer is over a macro button the left button is not recorded, so the click
    // on "Stop" does not end up in the macro.
    SkinButton* target = &button;
    // Entering a button both marks the pointer as over a recorder button and shows the button's
    // hover picture; leaving undoes both.
    connect(button.label(), &ClickLabel::entered, this, [this, target] {
        m_recorder.setPointerOverRecorderButton(true);
        target->setState(ButtonState::Hover);
    });
    connect(button.label(), &ClickLabel::left, this, [this, target] {
        m_recorder.setPointerOverRecorderButton(false);
        target->setState(ButtonState::Normal);
    });
}

// --- layout and language ---------------------------------------------------------------------

void MacroPage::applyLayout(const PageLayoutValues& values, const LayoutKeptValues& kept) {
    // The kept values are stored, and the delay group and insert panel laid out, even when the
    // layout pass stopped before this page's values.
    m_kept = kept;
    m_delay->applyLayout(values, kept);
    m_insert->applyLayout(values, kept);
    if (!values.has("BtnDeleteMouse_Y"))
        return; // the pass stopped before this page
    const int size = values.value("Size_F");
    const std::optional<LayoutColour> buttonColour = values.colour("Color_F");
    const QColor font = colourOf(kept.macroFont);
    const QColor listBack = colourOf(kept.listBack);
    const QColor selected = colourOf(kept.selectedLineBack);
    const int rowHeight = kept.macroNameHeight;

    // Reads stem_X, stem_Y, stem_W and stem_H, e.g. PCMacroName_X for the PC list.
    const auto bounds = [&values](const std::string& stem) {
        return QRect(values.value(stem + "_X"), values.value(stem + "_Y"),
                     values.value(stem + "_W"), values.value(stem + "_H"));
    };
    m_pcList->setGeometry(bounds("PCMacroName"));
    m_lines->setGeometry(bounds("MacroContent"));
    m_deviceList->setGeometry(bounds("MseMacroName"));
    // The name lists are coloured through a style sheet. The line list uses setColours because its
    // delegate paints the rows.
    for (QListWidget* list : {m_pcList, m_deviceList}) {
        setPointSize(list, size);
        styleNameList(list, font, listBack, selected, rowHeight);
    }
    setPointSize(m_lines, size);
    m_lines->setColours(font, listBack, selected);
    m_lines->setRowHeight(rowHeight);

    const std::array<std::pair<SkinButton*, const char*>, 5> buttons{{
        {m_new.get(), "BtnNew"},
        {m_start.get(), "BtnStart"},
        {m_delete.get(), "BtnDelete"},
        {m_addMouse.get(), "BtnAddMouse"},
        {m_deleteMouse.get(), "BtnDeleteMouse"},
    }};
    for (const auto& [button, stem] : buttons) {
        button->place(values.value(std::string(stem) + "_X"),
                      values.value(std::string(stem) + "_Y"));
        setPointSize(button->label(), size);
        // Button text keeps its colour when the layout has no Color_F.
        if (buttonColour)
            setTextColour(button->label(), colourOf(*buttonColour));
    }

    QFont menuFont = m_pcMenu->font();
    // A size of 0 or less keeps the menu font's own size.
    if (size > 0)
        menuFont.setPointSize(size);
    for (MacroMenuPanel* menu : {m_pcMenu, m_deviceMenu, m_lineMenu}) {
        // All three menus share one width and one set of colours.
        menu->setPanelWidth(values.value("Edit_PCMarco_Width"));
        menu->setColours(font, colourOf(kept.macroButtonBack), selected);
        menu->setItemFont(menuFont);
    }
    for (std::size_t i = 0; i < kCaptions.size(); ++i)
        applyLabelRule(m_listCaptions[i], values, kCaptions[i].stem);
}

void MacroPage::applyTexts(const LanguageTexts& texts) {
    // A recording is stopped before captions and fonts change under it.
    if (m_recorder.Recording())
        stopRecording(StopReason::Closing);
    const QString face = QString::fromStdString(texts.fontName());
    m_new->label()->setText(text("Str432"));
    m_start->label()->setText(text("Str400"));
    m_delete->label()->setText(text("Str433"));
    m_addMouse->label()->setText(text("Str434"));
    // The PC delete button and the mouse delete button share one caption key.
    m_deleteMouse->label()->setText(text("Str433"));
    for (SkinButton* button :
         {m_new.get(), m_start.get(), m_delete.get(), m_addMouse.get(), m_deleteMouse.get()})
        setFace(button->label(), face);
    for (QWidget* list : {static_cast<QWidget*>(m_pcList), static_cast<QWidget*>(m_deviceList),
                          static_cast<QWidget*>(m_lines)})
        setFace(list, face);
    for (std::size_t i = 0; i < kCaptions.size(); ++i) {
        m_listCaptions[i]->setText(text(kCaptions[i].textKey));
        setFace(m_listCaptions[i], face);
    }
    for (MacroMenuPanel* menu : {m_pcMenu, m_deviceMenu, m_lineMenu}) {
        menu->applyTexts(texts);
        QFont font = menu->font();
        // An empty font face keeps the menu font's family.
        if (!face.isEmpty())
            font.setFamily(face);
        menu->setItemFont(font);
    }
    m_delay->applyTexts(texts);
    m_insert->applyTexts(texts);
    // Restores which of the delay group or insert panel is visible.
    showDelayOrInsert();
}

QString MacroPage::text(std::string_view key) const {
    return QString::fromStdString(m_context.texts().text(key));
}

// --- refresh ---------------------------------------------------------------------------------

void MacroPage::RefreshUI() {
    // The directory is always reloaded. The recorder's byte count is updated only when no
    // recording runs, so a running recording's count stays as it was.
    LoadMacroDirectory(m_context.config, m_directory);
    if (!m_recorder.Recording())
        m_recorder.setMacroBytes(static_cast<int>(m_directory.CheckMacroLen7790()));
    // A macro of the mouse on show may be gone or changed with the new image.
    if (m_source == OpenSource::Device)
        clearOpenMacro();
    // The device names are redrawn with no selection kept; pageOpened keeps the current row
    // instead.
    RefreshMacroName7790(std::nullopt);
    if (!m_recorder.Recording())
        RefreshPCMacroName(selectedLibraryLine());
}

void MacroPage::pageOpened() {
    showDelayOrInsert();
    // Another page may have changed the mouse's macros (the engineer page imports a block).
    if (!m_recorder.Recording() && m_source != OpenSource::Device) {
        LoadMacroDirectory(m_context.config, m_directory);
        m_recorder.setMacroBytes(static_cast<int>(m_directory.CheckMacroLen7790()));
        const int selected = m_deviceList->currentRow();
        // A current row of -1 becomes nullopt, so no selection is restored.
        RefreshMacroName7790(selected >= 0 ? std::optional<int>(selected) : std::nullopt);
    }
}

void MacroPage::showDelayOrInsert() {
    // Exactly one of the two is visible, chosen by m_insertMode.
    m_delay->box()->setVisible(!m_insertMode);
    m_insert->setShown(m_insertMode);
}

void MacroPage::deviceGone() {
    if (m_recorder.Recording())
        stopRecording(StopReason::Closing);
    // ClearMacro only hides the menus; the lists and the open macro are cleared separately below.
    ClearMacro();
    m_deviceList->clear();
    clearOpenMacro();
}

// --- the open macro --------------------------------------------------------------------------

void MacroPage::showLines() {
    m_lines->showLines(m_list);
    // The hidden script trace is updated together with the rows, so both always show the same
    // macro.
    m_script->setPlainText(QString::fromStdString(m_list.scriptTrace()));
}

void MacroPage::clearOpenMacro() {
    m_list.ClearList();
    // With no source, the line menu cannot open, and RefreshUI has no mouse macro to clear.
    m_source = OpenSource::None;
    showLines();
}

void MacroPage::ClearMacro() {
    for (MacroMenuPanel* menu : {m_pcMenu, m_deviceMenu, m_lineMenu})
        menu->hide();
}

// --- list gestures ---------------------------------------------------------------------------

bool MacroPage::eventFilter(QObject* watched, QEvent* event) {
    // The window's events are only watched: returning false lets the close go ahead after the
    // recording stops.
    if (watched == m_window) {
        if (event->type() == QEvent::Close && m_recorder.Recording())
            stopRecording(StopReason::Closing);
        return false;
    }
    QListWidget* list = nullptr;
    // Finds which list, if any, owns the watched viewport.
    for (QListWidget* candidate : {m_pcList, m_deviceList, static_cast<QListWidget*>(m_lines)}) {
        if (watched == candidate->viewport())
            list = candidate;
    }
    if (!list)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        listPressed(list, static_cast<QMouseEvent*>(event));
        // Returning true swallows the event, so the list's own selection handling never runs and
        // the row is selected here by hand. A double click is handled as a single press.
        return true;
    case QEvent::MouseButtonRelease:
        listReleased(list, static_cast<QMouseEvent*>(event));
        return true;
    default:
        return false;
    }
}

void MacroPage::listPressed(QListWidget* list, QMouseEvent* event) {
    const Qt::MouseButton button = event->button();
    if (button != Qt::LeftButton && button != Qt::RightButton)
        return;
    // A right press on a name list first clears the other name list's selection.
    if (button == Qt::RightButton && list != m_lines) {
        // Only one name list keeps a selection, so the menu that opens refers to a single macro.
        QListWidget* other = list == m_pcList ? m_deviceList : m_pcList;
        other->clearSelection();
        other->setCurrentRow(-1);
    }
    const int row = list->indexAt(event->position().toPoint()).row();
    // indexAt gives row -1 for a press below the last item or in an empty list.
    if (row < 0) {
        // Below the last line: no line selected.
        list->clearSelection();
        list->setCurrentRow(-1);
        if (list == m_lines)
            m_list.selectRow(-1);
        // Any press also hides the open menus.
        ClearMacro();
        return;
    }
    list->setCurrentRow(row);
    if (list == m_pcList)
        LB_PCMacroNameClick(row);
    else if (list == m_deviceList)
        LB_MacroNameClick(row);
    else {
        ClearMacro(); // LB_macroClick
        // Marks the line as selected in the working list, which Btn_EditClick, Btn_DelClick and
        // Btn_InsertClick can then act on.
        m_list.selectRow(row);
    }
}

void MacroPage::listReleased(QListWidget* list, QMouseEvent* event) {
    // Only a right release opens a menu; left releases are still swallowed by the filter.
    if (event->button() != Qt::RightButton)
        return;
    // The release point is mapped from the viewport into the coordinates of the list's parent, the
    // page on which the menus are placed.
    const QPoint at = list->viewport()->mapTo(list->parentWidget(), event->position().toPoint());
    if (list == m_pcList)
        m_pcMenu->openAt(at);
    else if (list == m_deviceList)
        m_deviceMenu->openAt(at);
    else if (m_source == OpenSource::Library && selectedLibraryLine() && m_list.selectedRow() >= 0)
        m_lineMenu->openAt(at);
}

void MacroPage::setEditingEnabled(bool enabled) {
    // Only the mouse list and the five buttons are switched; the PC list and the line list stay
    // enabled.
    m_deviceList->setEnabled(enabled);
    for (SkinButton* button :
         {m_new.get(), m_start.get(), m_deleteMouse.get(), m_delete.get(), m_addMouse.get()})
        button->label()->setEnabled(enabled);
}

} // namespace gm
