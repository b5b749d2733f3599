// The macro page's line editing: the line menu (edit, delete, insert), the edit dialogs and the
// insert panel. Every completed edit is encoded into the selected library macro and saved.
#include "macros/PcMacroLibrary.h"
#include "pages/InputCaptureSession.h"
#include "pages/MacroDelayGroup.h"
#include "pages/MacroInsertPanel.h"
#include "pages/MacroLineList.h"
#include "pages/MacroMenuPanel.h"
#include "pages/MacroPage.h"
#include "pages/MacroValueDialog.h"
#include "shell/DialogLayoutPass.h"
#include "skin/LanguageTexts.h"
#include "widgets/ClickLabel.h"
#include "widgets/SkinButton.h"

#include <QGroupBox>
#include <QListWidget>
#include <QScrollBar>

namespace gm {

// The language is clamped to at least 1 before the layout is read. The Move dialog uses layout
// group M and every other kind uses L. A failed read shows the error and returns nullptr with no
// dialog shown.
MacroValueDialog* MacroPage::openDialog(MacroValueDialog::Kind kind) {
    // The dialog reads its layout keys each time it opens.
    const int language = std::max(1, m_context.texts().language());
    const PageLayoutRead layout =
        readDialogLayout(builtInPageLayout(language), layoutSectionName(language),
                         kind == MacroValueDialog::Kind::Move ? LayoutGroup::M : LayoutGroup::L);
    if (!layout.ok()) {
        m_context.errorBox(QString::fromStdString(layout.error->message()));
        return nullptr;
    }
    // The dialog is a child of the window and opened with open(), so this returns at once; the
    // result comes later through confirmed.
    auto* dialog = new MacroValueDialog(m_window, kind, layout.values, m_context.texts());
    connect(dialog, &MacroValueDialog::confirmed, this,
            [this, dialog] { dialogConfirmed(dialog); });
    dialog->open();
    return dialog;
}

// beginEdit records the target line in m_edited, and dialogConfirmed consumes it. Press and
// Release lines share the key dialog; any other kind has no editor, so the target is dropped.
void MacroPage::Btn_EditClick() {
    m_lineMenu->hide();
    m_edited = beginEdit(m_list);
    if (!m_edited)
        return;
    switch (m_edited->EditedKind) {
    case macroline::Kind::Delay:
        openDialog(MacroValueDialog::Kind::Delay);
        break;
    case macroline::Kind::Press:
    case macroline::Kind::Release:
        openDialog(MacroValueDialog::Kind::Key);
        break;
    case macroline::Kind::Move:
        openDialog(MacroValueDialog::Kind::Move);
        break;
    default:
        m_edited.reset();
        break;
    }
}

// Name dialogs go to ApplyMacroName, which reads m_nameMode instead of m_edited.
void MacroPage::dialogConfirmed(MacroValueDialog* dialog) {
    if (dialog->kind() == MacroValueDialog::Kind::Name) {
        ApplyMacroName(dialog->text());
        return;
    }
    // The target is copied out and cleared before it is applied, so it can be applied only once.
    const std::optional<EditTarget> target = m_edited;
    m_edited.reset();
    if (!target)
        return;
    bool changed = false;
    switch (dialog->kind()) {
    case MacroValueDialog::Kind::Delay:
        changed = applyDelayEdit(m_list, *target, dialog->text().toStdString());
        break;
    case MacroValueDialog::Kind::Key:
        // A key dialog confirmed without a chosen key changes nothing.
        changed = dialog->key() && applyKeyEdit(m_list, *target, *dialog->key());
        break;
    case MacroValueDialog::Kind::Move:
        changed = applyMoveEdit(m_list, *target, dialog->text(0).toStdString(),
                                dialog->text(1).toStdString());
        break;
    case MacroValueDialog::Kind::Name:
        break;
    }
    if (changed)
        editDone();
}

// PartnerMissing is reported with the content error text; NotDeletable and NoSelection close the
// menu silently.
void MacroPage::Btn_DelClick() {
    m_lineMenu->hide();
    switch (deleteSelectedLine(m_list)) {
    case DeleteOutcome::Deleted:
        editDone();
        break;
    case DeleteOutcome::PartnerMissing:
        m_hooks.message(QString::fromUtf8(kMacroContentError.data(),
                                          static_cast<qsizetype>(kMacroContentError.size())));
        break;
    case DeleteOutcome::NotDeletable:
    case DeleteOutcome::NoSelection:
        break;
    }
}

// The view is refreshed and the file saved only when the script fits. When it doesn't,
// encodeIntoLibrary has already reopened the stored macro, so the edit is dropped.
void MacroPage::editDone() {
    if (encodeIntoLibrary()) {
        showLines();
        saveLibrary();
    }
}

// --- the insert panel ------------------------------------------------------------------------

void MacroPage::Btn_InsertClick() {
    m_lineMenu->hide();
    // The insert needs both a selected line and a selected library macro, because the result is
    // encoded into that macro.
    if (m_list.selectedRow() < 0 || !selectedLibraryLine())
        return;
    setEditingEnabled(false);
    // The scroll position and selection are kept for Btn_CancelClick to restore.
    m_savedTop = m_lines->verticalScrollBar()->value();
    m_savedSelection = m_list.selectedRow();
    // While m_insertMode is set, RefreshPCMacroName keeps the New button disabled.
    m_insertMode = true;
    m_delay->box()->hide();
    m_insert->open();
}

void MacroPage::Btn_OKClick() {
    const int item = m_insert->item();
    // The side comes from the item alone. Delay and move items build one line from the panel's
    // text; the recording items have already put their lines in the list.
    const InsertSide side = insertSideForItem(item);
    std::optional<std::string> line;
    switch (item) {
    case MacroInsertPanel::DelayFront:
    case MacroInsertPanel::DelayBack:
        line = delayEditLine(m_insert->delayText());
        break;
    case MacroInsertPanel::MoveFront:
    case MacroInsertPanel::MoveBack:
        line = moveEditLine(m_insert->xText(), m_insert->yText());
        break;
    default:
        break; // the recorded lines are in place already
    }
    // An empty optional inserts nothing, but the panel still closes and the list is still encoded.
    if (line)
        insertBesideSelection(m_list, side, std::move(*line));
    closeInsertPanel();
    // This runs for every item, so recorded lines are encoded and saved here too.
    editDone();
}

void MacroPage::Btn_CancelClick() {
    // Puts the recorder's byte count back to its value from before the insert.
    m_recorder.restoreMacroBytes();
    closeInsertPanel();
    // Every inserted line goes: the library macro is opened again as it is stored.
    if (const std::optional<std::size_t> line = selectedLibraryLine())
        LB_PCMacroNameClick(static_cast<int>(*line));
    else
        clearOpenMacro();
    // The selection is restored after the reopen, since reopening rebuilds the working list.
    m_list.selectRow(m_savedSelection);
    showLines();
    // The scroll is set after showLines, which rebuilds the line view.
    m_lines->verticalScrollBar()->setValue(m_savedTop);
}

// New is re-enabled only while the library has room, matching RefreshPCMacroName's rule now that
// insert mode is off.
void MacroPage::closeInsertPanel() {
    m_insert->close();
    m_insertMode = false;
    setEditingEnabled(true);
    if (library())
        m_new->label()->setEnabled(library()->canAddMacro());
    m_delay->box()->show();
}

} // namespace gm
