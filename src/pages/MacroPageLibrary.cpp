// The macro page's PC macro library: listing, opening, naming, deleting, importing, exporting,
// the stop mode of a library macro, and saving the library file after every change.
#include "files/ConfigFile.h"
#include "files/DataFolderFile.h"
#include "macros/PcMacroLibrary.h"
#include "pages/MacroDelayGroup.h"
#include "pages/MacroMenuPanel.h"
#include "pages/MacroPage.h"
#include "pages/MacroValueDialog.h"
#include "widgets/ClickLabel.h"
#include "widgets/SkinButton.h"

#include <QFile>
#include <QGroupBox>
#include <QListWidget>

namespace gm {

namespace {

// Converts the Qt path with QFile::encodeName, the encoding the local file system uses for names.
std::filesystem::path toPath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

QString fromPath(const std::filesystem::path& path) {
    return QFile::decodeName(path.c_str());
}

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

// Null when the hook is empty or the hook returns null.
PcMacroLibrary* MacroPage::library() const {
    return m_hooks.library ? m_hooks.library() : nullptr;
}

// A row counts only if it is below listedCount and the list has a selection; a current row with
// nothing selected gives std::nullopt.
std::optional<std::size_t> MacroPage::selectedLibraryLine() const {
    const PcMacroLibrary* macros = library();
    const int row = m_pcList->currentRow();
    if (!macros || row < 0 || static_cast<std::size_t>(row) >= macros->listedCount() ||
        m_pcList->selectedItems().isEmpty())
        return std::nullopt;
    return static_cast<std::size_t>(row);
}

void MacroPage::RefreshPCMacroName(std::optional<std::size_t> select) {
    const PcMacroLibrary* macros = library();
    m_pcList->clear();
    if (!macros)
        return;
    for (const std::string& name : macros->listedNames())
        m_pcList->addItem(qs(name));
    // The list is scrolled to its end before a row is selected.
    m_pcList->scrollToBottom();
    if (select && *select < macros->listedCount())
        m_pcList->setCurrentRow(static_cast<int>(*select));
    // The New button also stays disabled while the insert panel is open; the New Macro menu item
    // follows only the free room.
    const bool canAdd = macros->canAddMacro();
    m_new->label()->setEnabled(canAdd && !m_insertMode);
    m_newMacroItem->setEnabled(canAdd);
}

// Opens a library macro for editing. The delay group is enabled again here, after
// LB_MacroNameClick disabled it for the mouse's macros. Source Library is what stopModeChanged
// requires.
void MacroPage::LB_PCMacroNameClick(int line) {
    ClearMacro();
    m_list.ClearList();
    m_delay->box()->setEnabled(true);
    PcMacroLibrary* macros = library();
    m_source = OpenSource::Library;
    if (macros && line >= 0) {
        const auto slotIndex = static_cast<std::size_t>(line);
        const ScriptExtent extent = macros->measure(slotIndex);
        // A macro of a lone end byte opens empty, without a header.
        if (const PcMacroSlot* slot = macros->slot(slotIndex); slot && extent.length() > 1)
            m_delay->showDecoded(DecodeMacro(slot->script, m_list));
    }
    showLines();
}

// --- new and rename --------------------------------------------------------------------------

void MacroPage::Btn_NewClick() {
    // The new macro starts with the "until released" stop mode shown, but only when there is room
    // for it.
    m_new->setState(ButtonState::Selected);
    // The coming macro repeats until its key is released.
    if (library() && library()->canAddMacro())
        m_delay->showStopMode(StopMode::UntilReleased);
    Btn_NewMacroClick();
}

void MacroPage::Btn_NewMacroClick() {
    ClearMacro();
    const PcMacroLibrary* macros = library();
    // A missing library gives the same "full" message as a full one.
    if (!macros || !macros->canAddMacro()) {
        m_hooks.message(QString("The library holds %1 macros, its most: delete one first.")
                            .arg(pclibrary::kSlotCount));
        return;
    }
    clearOpenMacro();
    openNameDialog(NameMode::New);
}

void MacroPage::Btn_NewNameClick() {
    ClearMacro();
    if (!selectedLibraryLine())
        return;
    openNameDialog(NameMode::Rename);
}

// The mode is reset when the dialog finishes, so a cancelled dialog leaves no mode behind.
void MacroPage::openNameDialog(NameMode mode) {
    m_nameMode = mode;
    if (MacroValueDialog* dialog = openDialog(MacroValueDialog::Kind::Name))
        connect(dialog, &QDialog::finished, this, [this] { m_nameMode = NameMode::None; });
}

// The mode is read and cleared first, so each name dialog applies at most once. An empty name or
// one over kMacroNameUnits is refused with a message before the library is touched.
void MacroPage::ApplyMacroName(const QString& typed) {
    PcMacroLibrary* macros = library();
    const NameMode mode = m_nameMode;
    m_nameMode = NameMode::None;
    if (!macros || mode == NameMode::None)
        return;
    const std::string name = typed.toStdString();
    if (name.empty()) {
        m_hooks.message("A macro needs a name: nothing was changed.");
        return;
    }
    if (!macroNameFits(name)) {
        m_hooks.message(QString("A macro name holds at most %1 characters: nothing was changed.")
                            .arg(kMacroNameUnits));
        return;
    }
    std::optional<std::size_t> line = selectedLibraryLine();
    // A rename whose library line is no longer selected does nothing.
    if (mode == NameMode::Rename && !line)
        return;
    const PcMacroEdit edit =
        mode == NameMode::New ? macros->newMacro(name) : macros->renameMacro(*line, name);
    switch (edit.status) {
    case PcMacroEditStatus::Done:
        break;
    case PcMacroEditStatus::Duplicate:
        m_context.message(pclibrary::kMacroExistsKey);
        return;
    case PcMacroEditStatus::Full:
    case PcMacroEditStatus::EmptyName:
    case PcMacroEditStatus::NoSuchLine:
    case PcMacroEditStatus::NotAMacro:
    case PcMacroEditStatus::Unreadable:
        return;
    }
    RefreshPCMacroName(edit.select);
    // A new macro is also opened, so its lines and stop mode can be edited at once.
    if (mode == NameMode::New && edit.select)
        LB_PCMacroNameClick(static_cast<int>(*edit.select));
    // The save is reported after the list is refreshed.
    if (edit.save)
        reportSave(*edit.save);
}

// --- delete ----------------------------------------------------------------------------------

void MacroPage::Btn_DelPCMacroClick() {
    ClearMacro();
    PcMacroLibrary* macros = library();
    const std::optional<std::size_t> line = selectedLibraryLine();
    if (!macros || !line)
        return;
    clearOpenMacro();
    // deleteMacro returns the row to select next (possibly none) and the result of saving.
    const PcMacroEdit edit = macros->deleteMacro(*line);
    RefreshPCMacroName(edit.select);
    if (edit.select)
        LB_PCMacroNameClick(static_cast<int>(*edit.select));
    if (edit.save)
        reportSave(*edit.save);
}

// --- import and export -----------------------------------------------------------------------

void MacroPage::Btn_ImportOneClick() {
    ClearMacro();
    PcMacroLibrary* macros = library();
    if (!macros)
        return;
    // Import One is refused once kImportOneLimit macros are listed.
    if (!macros->canImportOne()) {
        m_hooks.message(QString("Import One takes a macro only while fewer than %1 are listed.")
                            .arg(pclibrary::kImportOneLimit));
        return;
    }
    const QString chosen = m_hooks.chooseLoadFile();
    if (chosen.isEmpty())
        return;
    // One record, or the first record of a whole library; a shorter file would leave part of a
    // slot as it was.
    const FileReadResult file = readPlainFilePrefix(toPath(chosen), pclibrary::kRecordLength);
    if (!file.ok()) {
        m_hooks.message(qs(file.error));
        return;
    }
    if (file.bytes.size() < pclibrary::kRecordLength) {
        m_hooks.message(QString("%1 holds %2 bytes; a macro file holds %3. Nothing was imported.")
                            .arg(chosen)
                            .arg(file.bytes.size())
                            .arg(pclibrary::kRecordLength));
        return;
    }
    clearOpenMacro();
    // Done refreshes and opens the imported macro; Duplicate and NotAMacro are told; other
    // statuses are silent. Any save result is reported whatever the status.
    const PcMacroEdit edit = macros->importOne(file.bytes);
    switch (edit.status) {
    case PcMacroEditStatus::Done:
        RefreshPCMacroName(edit.select);
        if (edit.select)
            LB_PCMacroNameClick(static_cast<int>(*edit.select));
        break;
    case PcMacroEditStatus::Duplicate:
        m_context.message(pclibrary::kMacroExistsKey);
        break;
    case PcMacroEditStatus::NotAMacro:
        m_hooks.message(QString("%1 holds no named macro. Nothing was imported.").arg(chosen));
        break;
    default:
        break;
    }
    if (edit.save)
        reportSave(*edit.save);
}

void MacroPage::Btn_ImportClick() {
    ClearMacro();
    PcMacroLibrary* macros = library();
    if (!macros)
        return;
    const QString chosen = m_hooks.chooseLoadFile();
    if (chosen.isEmpty())
        return;
    // A whole library or nothing: a file of another size would replace some macros and keep
    // others.
    const FileReadResult file = readPlainFilePrefix(toPath(chosen), pclibrary::kFileLength + 1);
    if (!file.ok()) {
        m_hooks.message(qs(file.error));
        return;
    }
    if (file.bytes.size() != pclibrary::kFileLength) {
        m_hooks.message(
            QString("%1 holds %2 bytes; a macro library holds %3. Nothing was imported.")
                .arg(chosen)
                .arg(file.bytes.size() > pclibrary::kFileLength
                         ? QString("more than %1").arg(pclibrary::kFileLength)
                         : QString::number(file.bytes.size()))
                .arg(pclibrary::kFileLength));
        return;
    }
    clearOpenMacro();
    const PcMacroEdit edit = macros->importAll(file.bytes);
    // After a whole-library import no row is selected.
    RefreshPCMacroName(std::nullopt);
    if (edit.save)
        reportSave(*edit.save);
}

void MacroPage::Btn_ExportOneClick() {
    ClearMacro();
    const PcMacroLibrary* macros = library();
    const std::optional<std::size_t> line = selectedLibraryLine();
    if (!macros || !line)
        return;
    const QString chosen = m_hooks.chooseSaveFile();
    if (chosen.isEmpty())
        return;
    // The existence check uses savedFileName's form of the path, while the chosen path is what
    // goes to exportOne.
    const std::filesystem::path target = savedFileName(toPath(chosen));
    std::error_code error;
    if (std::filesystem::exists(target, error) && !m_hooks.confirmReplace(fromPath(target)))
        return;
    const PcMacroExport result = macros->exportOne(*line, toPath(chosen));
    if (!result.ok())
        m_hooks.message(qs(result.error));
}

void MacroPage::Btn_ExportClick() {
    ClearMacro();
    const PcMacroLibrary* macros = library();
    if (!macros)
        return;
    const QString chosen = m_hooks.chooseSaveFile();
    if (chosen.isEmpty())
        return;
    const std::filesystem::path target = savedFileName(toPath(chosen));
    std::error_code error;
    if (std::filesystem::exists(target, error) && !m_hooks.confirmReplace(fromPath(target)))
        return;
    const PcMacroExport result = macros->exportAll(toPath(chosen));
    if (!result.ok())
        m_hooks.message(qs(result.error));
}

// --- stop mode, encoding and saving ----------------------------------------------------------

void MacroPage::stopModeChanged() {
    PcMacroLibrary* macros = library();
    const std::optional<std::size_t> line = selectedLibraryLine();
    if (!macros || !line || m_source != OpenSource::Library)
        return;
    PcMacroSlot* slot = macros->slot(*line);
    const StoreResult result = ApplyStopMode(slot->script, m_delay->stopSetting());
    // When the repeat would overflow the slot, the macro is reopened so the group shows its stored
    // stop mode again.
    if (result.status == StoreStatus::TooLong) {
        m_hooks.message(QString("The macro needs %1 bytes with its repeat, more than the %2 a "
                                "library macro holds: its stop mode was not changed.")
                            .arg(result.needed)
                            .arg(kLibraryScriptStore));
        LB_PCMacroNameClick(static_cast<int>(*line));
        return;
    }
    if (!result.stored())
        return;
    slot->length = static_cast<std::uint16_t>(result.length);
    // The trace comes from the first result.length bytes of the rewritten script, which refreshes
    // the line view without decoding again.
    m_list.setScriptTrace(scriptTrace(std::span(slot->script).first(result.length)));
    showLines();
    saveLibrary();
}

// Encodes the working list straight into the selected slot's script. The stored length changes
// only when the script fits.
bool MacroPage::encodeIntoLibrary() {
    PcMacroLibrary* macros = library();
    const std::optional<std::size_t> line = selectedLibraryLine();
    if (!macros || !line)
        return false;
    PcMacroSlot* slot = macros->slot(*line);
    const StoreResult result = EncodeMacro(m_list, m_delay->stopSetting(), slot->script);
    if (result.status == StoreStatus::TooLong) {
        m_hooks.message(QString("The macro would need %1 bytes, more than the %2 a library "
                                "macro holds: the change was not kept.")
                            .arg(result.needed)
                            .arg(kLibraryScriptStore));
        LB_PCMacroNameClick(static_cast<int>(*line));
        return false;
    }
    slot->length = static_cast<std::uint16_t>(result.length);
    return true;
}

// RefreshPCMacro writes the library file; any problem goes through reportSave.
void MacroPage::saveLibrary() {
    if (PcMacroLibrary* macros = library())
        reportSave(macros->RefreshPCMacro());
}

// A successful save is silent. A Blocked save kept a damaged file, so the user is then asked
// whether to overwrite it with the library shown.
void MacroPage::reportSave(const DataFileSave& save) {
    if (save.ok())
        return;
    m_hooks.message(qs(save.message));
    PcMacroLibrary* macros = library();
    if (save.status != DataFileSave::Status::Blocked || !macros)
        return;
    // The damaged file was kept so that nothing in it is lost; the user may now replace it with
    // the library shown.
    if (m_hooks.confirmReplace(fromPath(macros->file()))) {
        const DataFileSave replaced = macros->replaceDamagedFile();
        if (!replaced.ok())
            m_hooks.message(qs(replaced.message));
    }
}

} // namespace gm
