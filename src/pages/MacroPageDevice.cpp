// The macro page's view of the mouse's macros: the directory listed in LB_MacroName, a macro
// added from the library, deleted (the keys that played the moved macros re-pointed), and the
// whole 512-byte block exported to or imported from a file.
#include "device/DeviceLink.h"
#include "files/ConfigFile.h"
#include "macros/DeviceMacroFile.h"
#include "macros/PcMacroLibrary.h"
#include "operations/DeviceMacroTransfer.h"
#include "pages/MacroDelayGroup.h"
#include "pages/MacroMenuPanel.h"
#include "pages/MacroPage.h"

#include <QFile>
#include <QGroupBox>
#include <QListWidget>

namespace gm {

namespace {

std::filesystem::path toPath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

} // namespace

// Rebuilds LB_MacroName from the directory's names. Clearing the list drops any selection, so
// std::nullopt, a negative row or a row past the end leaves no row chosen.
void MacroPage::RefreshMacroName7790(std::optional<int> select) {
    m_deviceList->clear();
    for (const std::string& name : m_directory.RefreshMacroName7790())
        m_deviceList->addItem(QString::fromStdString(name));
    if (select && *select >= 0 && *select < m_deviceList->count())
        m_deviceList->setCurrentRow(*select);
}

// Opens one of the mouse's macros for viewing: the list menus and working list are emptied and the
// source is set to Device, which makes stopModeChanged ignore the delay group. A line outside the
// directory opens an empty macro.
void MacroPage::LB_MacroNameClick(int line) {
    ClearMacro();
    m_list.ClearList();
    // Delay and stop modes are not edited for the mouse's macros.
    m_delay->box()->setEnabled(false);
    m_source = OpenSource::Device;
    const std::span<const DeviceMacroEntry> entries = m_directory.entries();
    if (line >= 0 && static_cast<std::size_t>(line) < entries.size()) {
        const DeviceMacroEntry& entry = entries[static_cast<std::size_t>(line)];
        // An empty macro (a lone end byte) shows nothing.
        if (entry.script.size() > 1)
            m_delay->showDecoded(DecodeMacro(entry.script, m_list));
    }
    showLines();
}

// Copies the selected library macro's name and script to the mouse. Without an open library or a
// selected library line nothing happens, and the open macro stays as it was.
void MacroPage::Btn_AddMacroClick() {
    ClearMacro();
    const PcMacroLibrary* macros = library();
    const std::optional<std::size_t> line = selectedLibraryLine();
    if (!macros || !line)
        return;
    clearOpenMacro();
    const PcMacroSlot* slot = macros->slot(*line);
    const AddMacroResult result =
        AddMacroToMouse(m_context.config, m_directory, slot->name, slot->script, m_context.link);
    switch (result) {
    case AddMacroResult::Added:
        // macrosWritten has already rebuilt LB_MacroName, so the scroll reaches the refreshed
        // list's end.
        macrosWritten(true, "added");
        m_deviceList->scrollToBottom();
        break;
    case AddMacroResult::DuplicateName:
        m_context.message(pclibrary::kMacroExistsKey);
        break;
    case AddMacroResult::DirectoryFull:
        m_hooks.message(QString("The mouse holds %1 macros, its most: delete one there first.")
                            .arg(kDeviceMacroCount));
        break;
    case AddMacroResult::TooLong:
        m_context.message("Str103");
        break;
    case AddMacroResult::InvalidName:
        m_hooks.message("The mouse cannot keep a macro of this name: rename it first.");
        break;
    }
}

// Both a current row and a selection are needed, because a list can keep a current row after its
// selection is cleared.
void MacroPage::Btn_DelMacroClick() {
    ClearMacro();
    const int line = m_deviceList->currentRow();
    if (line < 0 || m_deviceList->selectedItems().isEmpty())
        return;
    clearOpenMacro();
    const DeleteMacroReport report =
        DeleteMacroFromMouse(m_context.config, m_directory, static_cast<std::size_t>(line),
                             m_context.link, !m_context.bulkTransfer);
    if (!report.deleted)
        return;
    // In bulk transfer mode the delete counts as sent whatever the report says; macrosWritten
    // still checks the link itself.
    macrosWritten(report.sent || m_context.bulkTransfer, "deleted");
    // Selects the row above the deleted one, or row 0 when the first was deleted: deleting row 3
    // selects row 2. On an empty list row 0 fails the range check and nothing is selected.
    RefreshMacroName7790(line > 0 ? line - 1 : 0);
}

// Writes the configuration's copy of the macro block (copies.macro7790) to a file; the mouse
// itself is not read.
void MacroPage::Btn_DevExportClick() {
    ClearMacro();
    const QString chosen = m_hooks.chooseSaveFile();
    if (chosen.isEmpty())
        return;
    const std::filesystem::path target = savedFileName(toPath(chosen));
    // The error_code overload makes a failed check return false instead of throwing, so the export
    // then goes ahead without asking.
    std::error_code error;
    if (std::filesystem::exists(target, error) &&
        !m_hooks.confirmReplace(QFile::decodeName(target.c_str())))
        return;
    // An empty string means the export succeeded; otherwise it holds the text to show.
    const std::string failed = ExportMacroBlock(target, m_context.config.copies.macro7790);
    if (!failed.empty())
        m_hooks.message(QString::fromStdString(failed));
}

void MacroPage::Btn_DevImportClick() {
    ClearMacro();
    const QString chosen = m_hooks.chooseLoadFile();
    if (chosen.isEmpty())
        return;
    // The file is checked before anything is cleared, so a bad file leaves both the mouse and the
    // open macro untouched.
    const MacroBlockFile file = ImportMacroBlock(toPath(chosen));
    if (!file.ok()) {
        m_hooks.message(QString::fromStdString(file.detail) +
                        "\nThe mouse's macros were not changed.");
        return;
    }
    clearOpenMacro();
    const bool sent =
        ImportMacroBlockToMouse(m_context.config, m_directory, file.block, m_context.link);
    macrosWritten(sent, "imported");
}

// Shared end of every add, delete and import. The hooks are std::function objects that may be
// empty, so each is tested before the call.
void MacroPage::macrosWritten(bool sent, const char* what) {
    if (m_hooks.hideBusy)
        m_hooks.hideBusy();
    RefreshMacroName7790(std::nullopt);
    // A running recording keeps its own byte count; only an idle recorder takes the directory's
    // new length.
    if (!m_recorder.Recording())
        m_recorder.setMacroBytes(static_cast<int>(m_directory.CheckMacroLen7790()));
    if (m_hooks.deviceMacrosChanged)
        m_hooks.deviceMacrosChanged();
    // A mouse pulled out in the middle of the writes has only part of them; when it is back, its
    // macros are read again, so the window shows what it really holds.
    if (!sent || !m_context.link.isOpenedInterfacePresent())
        m_hooks.message(QString("The mouse went away while its macros were written: the macro "
                                "may not be %1 there. The library is unchanged; when the mouse "
                                "is back, check its macro list and try again.")
                            .arg(what));
}

} // namespace gm
