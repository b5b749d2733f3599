/*
 * Holds the PC macro library as a fixed number of slots, each a name and a script, and saves it
 * through m_guard as one file of kFileLength bytes. takeRecords copies raw bytes into the slots
 * and measures every script; gatherListed then moves the in-use slots to the front in their old
 * order, so the first m_listed slots are the listed macros. Each successful edit (new, rename,
 * delete, import) changes the slots and then writes the whole library with RefreshPCMacro,
 * returning the save result and the row to select. Exports write the same record layout to a path
 * the user chose.
 */
#include "macros/PcMacroLibrary.h"

#include "files/AtomicFile.h"
#include "files/ConfigFile.h"
#include "skin/EmbeddedResources.h"

#include <algorithm>

namespace gm {

namespace {

using pclibrary::kFileLength;
using pclibrary::kNameLength;
using pclibrary::kRecordLength;
using pclibrary::kSlotCount;

// The built-in default library. The resource is checked by the tests; should it be missing
// from a build, the default is what it holds anyway: every record zero.
std::vector<std::uint8_t> defaultLibraryBytes() {
    // The resource is used only when its size is exactly one library file; any other size gives an
    // all-zero library.
    const auto resource = findResource(pclibrary::kDefaultResource);
    if (resource && resource->size() == kFileLength)
        return {resource->begin(), resource->end()};
    return std::vector<std::uint8_t>(kFileLength, 0);
}

// Name bytes, then script bytes: the same layout takeRecords reads back.
void appendRecord(std::vector<std::uint8_t>& bytes, const PcMacroSlot& slot) {
    bytes.insert(bytes.end(), slot.name.begin(), slot.name.end());
    bytes.insert(bytes.end(), slot.script.begin(), slot.script.end());
}

// A refused edit carries only its status; no save is attempted.
PcMacroEdit refused(PcMacroEditStatus status) {
    PcMacroEdit edit;
    edit.status = status;
    return edit;
}

} // namespace

// The slots must exist before takeRecords, which writes into them by index.
PcMacroLibrary::PcMacroLibrary() : m_slots(kSlotCount) {
    takeRecords(defaultLibraryBytes());
    gatherListed();
}

// The slots are cleared first, so slots a short file does not cover stay empty. A damaged file is
// reported and left on disk while the defaults are shown; in any other failed state the defaults
// are written, and the status tells whether that save worked.
PcMacroLibraryLoad PcMacroLibrary::CheckPCMacro(const std::filesystem::path& file) {
    PcMacroLibraryLoad load;
    DataFileRead read = m_guard.load(file, kFileLength);
    m_slots.assign(kSlotCount, PcMacroSlot{});
    if (read.state == DataFileState::Loaded) {
        takeRecords(read.bytes);
        gatherListed();
        load.status = PcMacroLibraryLoad::Status::Loaded;
        return load;
    }
    takeRecords(defaultLibraryBytes());
    gatherListed();
    if (read.damaged()) {
        load.status = PcMacroLibraryLoad::Status::Damaged;
        load.message = std::move(read.message);
        return load;
    }
    const DataFileSave save = RefreshPCMacro();
    load.status =
        save.ok() ? PcMacroLibraryLoad::Status::Created : PcMacroLibraryLoad::Status::NotCreated;
    load.message = save.message;
    return load;
}

// Only the packed front slots are named; slots past m_listed are never listed.
std::vector<std::string> PcMacroLibrary::listedNames() const {
    std::vector<std::string> names;
    names.reserve(m_listed);
    for (std::size_t line = 0; line < m_listed; ++line)
        names.push_back(macroNameText(m_slots[line].name));
    return names;
}

PcMacroSlot* PcMacroLibrary::slot(std::size_t index) {
    return index < m_slots.size() ? &m_slots[index] : nullptr;
}

const PcMacroSlot* PcMacroLibrary::slot(std::size_t index) const {
    return index < m_slots.size() ? &m_slots[index] : nullptr;
}

// Stores the measured length in the slot, narrowed to 16 bits; an index past the slots gives an
// empty extent and changes nothing.
ScriptExtent PcMacroLibrary::measure(std::size_t index) {
    PcMacroSlot* target = slot(index);
    if (!target)
        return {};
    const ScriptExtent extent = scriptExtent(target->script);
    target->length = static_cast<std::uint16_t>(extent.length());
    return extent;
}

// The new macro takes slot m_listed, the first free one, because listed slots are packed at the
// front. The duplicate check compares name text, as nameListed does.
PcMacroEdit PcMacroLibrary::newMacro(std::string_view name) {
    if (!canAddMacro())
        return refused(PcMacroEditStatus::Full);
    const MacroNameBytes bytes = MacroNameStrToUnicode(name);
    if (!pclibrary::nameInUse(bytes))
        return refused(PcMacroEditStatus::EmptyName);
    if (nameListed(bytes))
        return refused(PcMacroEditStatus::Duplicate);
    const std::size_t line = m_listed;
    m_slots[line] = PcMacroSlot{};
    m_slots[line].name = bytes;
    measure(line);
    ++m_listed;
    PcMacroEdit edit;
    edit.select = line;
    edit.save = RefreshPCMacro();
    return edit;
}

PcMacroEdit PcMacroLibrary::renameMacro(std::size_t line, std::string_view name) {
    if (line >= m_listed)
        return refused(PcMacroEditStatus::NoSuchLine);
    const MacroNameBytes bytes = MacroNameStrToUnicode(name);
    if (!pclibrary::nameInUse(bytes))
        return refused(PcMacroEditStatus::EmptyName);
    // Every listed name counts, the renamed macro's own included.
    if (nameListed(bytes))
        return refused(PcMacroEditStatus::Duplicate);
    m_slots[line].name = bytes;
    PcMacroEdit edit;
    edit.select = line;
    edit.save = RefreshPCMacro();
    return edit;
}

// Rotating moves the deleted slot to the end and shifts every later slot up by one, so the listed
// slots stay packed. Example: deleting row 3 of 5 selects row 2; deleting row 0 selects row 0;
// deleting the last macro selects nothing.
PcMacroEdit PcMacroLibrary::deleteMacro(std::size_t line) {
    if (line >= m_listed)
        return refused(PcMacroEditStatus::NoSuchLine);
    const auto first = m_slots.begin() + static_cast<std::ptrdiff_t>(line);
    std::rotate(first, first + 1, m_slots.end());
    m_slots.back() = PcMacroSlot{};
    --m_listed;
    PcMacroEdit edit;
    if (m_listed > 0)
        edit.select = line == 0 ? 0 : line - 1;
    edit.save = RefreshPCMacro();
    return edit;
}

// Reads at most one record's bytes from the chosen file.
PcMacroEdit PcMacroLibrary::importOne(const std::filesystem::path& chosen) {
    if (!canImportOne())
        return refused(PcMacroEditStatus::Full);
    const FileReadResult file = readPlainFilePrefix(chosen, kRecordLength);
    if (!file.ok()) {
        PcMacroEdit edit = refused(PcMacroEditStatus::Unreadable);
        edit.message = file.error;
        return edit;
    }
    return importOne(file.bytes);
}

// The record is written straight into slot m_listed. A refusal after that leaves those bytes in
// the slot, but m_listed does not advance, so the slot stays unlisted. Unlike nameListed, the
// duplicate test here compares raw name bytes.
PcMacroEdit PcMacroLibrary::importOne(std::span<const std::uint8_t> fileBytes) {
    if (!canImportOne())
        return refused(PcMacroEditStatus::Full);
    const std::size_t line = m_listed;
    PcMacroSlot& target = m_slots[line];
    const auto record = fileBytes.first(std::min(fileBytes.size(), kRecordLength));
    const std::size_t nameCount = std::min(record.size(), kNameLength);
    std::copy_n(record.begin(), nameCount, target.name.begin());
    const auto script = record.subspan(nameCount);
    std::copy(script.begin(), script.end(), target.script.begin());
    measure(line);
    if (!target.inUse())
        return refused(PcMacroEditStatus::NotAMacro);
    for (std::size_t other = 0; other < line; ++other) {
        if (m_slots[other].name == target.name)
            return refused(PcMacroEditStatus::Duplicate);
    }
    ++m_listed;
    PcMacroEdit edit;
    edit.select = line;
    edit.save = RefreshPCMacro();
    return edit;
}

// Reads at most one library file's bytes.
PcMacroEdit PcMacroLibrary::importAll(const std::filesystem::path& chosen) {
    const FileReadResult file = readPlainFilePrefix(chosen, kFileLength);
    if (!file.ok()) {
        PcMacroEdit edit = refused(PcMacroEditStatus::Unreadable);
        edit.message = file.error;
        return edit;
    }
    return importAll(file.bytes);
}

// Only the slots the bytes cover are overwritten, and a short last record only partly; the
// remaining slots keep their contents before gatherListed packs the in-use ones.
PcMacroEdit PcMacroLibrary::importAll(std::span<const std::uint8_t> fileBytes) {
    takeRecords(fileBytes);
    gatherListed();
    PcMacroEdit edit;
    edit.save = RefreshPCMacro();
    return edit;
}

// The path is worked out before the row check, so even a failed export reports it.
PcMacroExport PcMacroLibrary::exportOne(std::size_t line,
                                        const std::filesystem::path& chosen) const {
    PcMacroExport result;
    result.path = savedFileName(chosen);
    if (line >= m_listed) {
        result.error = "no macro is selected";
        return result;
    }
    std::vector<std::uint8_t> bytes;
    appendRecord(bytes, m_slots[line]);
    result.error = writeFileAtomically(result.path, bytes);
    return result;
}

PcMacroExport PcMacroLibrary::exportAll(const std::filesystem::path& chosen) const {
    PcMacroExport result;
    result.path = savedFileName(chosen);
    result.error = writeFileAtomically(result.path, fileBytes());
    return result;
}

DataFileSave PcMacroLibrary::RefreshPCMacro() const {
    return m_guard.save(fileBytes());
}

DataFileSave PcMacroLibrary::replaceDamagedFile() {
    return m_guard.replaceDamaged(fileBytes());
}

// Every slot is written, listed or not, in slot order.
std::vector<std::uint8_t> PcMacroLibrary::fileBytes() const {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(kFileLength);
    for (const PcMacroSlot& each : m_slots)
        appendRecord(bytes, each);
    return bytes;
}

// Example: bytes one and a half records long fill all of slot 0 and the first half of slot 1; the
// lambda copies only the bytes that exist. Every slot is then measured, including slots these
// bytes did not touch.
void PcMacroLibrary::takeRecords(std::span<const std::uint8_t> bytes) {
    bytes = bytes.first(std::min(bytes.size(), kFileLength));
    for (std::size_t s = 0; s * kRecordLength < bytes.size(); ++s) {
        const auto record = bytes.subspan(s * kRecordLength);
        const auto take = [&record](std::size_t from, auto& field) {
            if (from >= record.size())
                return;
            const std::size_t count = std::min(field.size(), record.size() - from);
            std::copy_n(record.begin() + static_cast<std::ptrdiff_t>(from), count, field.begin());
        };
        take(0, m_slots[s].name);
        take(kNameLength, m_slots[s].script);
    }
    for (std::size_t s = 0; s < m_slots.size(); ++s)
        measure(s);
}

// The stable partition keeps listed macros in their relative order, and m_listed becomes the
// number of in-use slots.
void PcMacroLibrary::gatherListed() {
    const auto unused = std::stable_partition(m_slots.begin(), m_slots.end(),
                                              [](const PcMacroSlot& each) { return each.inUse(); });
    m_listed = static_cast<std::size_t>(unused - m_slots.begin());
}

// Compares the decoded text rather than the bytes, so different byte forms of the same text count
// as one name.
bool PcMacroLibrary::nameListed(const MacroNameBytes& name) const {
    const std::string text = macroNameText(name);
    for (std::size_t line = 0; line < m_listed; ++line) {
        if (macroNameText(m_slots[line].name) == text)
            return true;
    }
    return false;
}

} // namespace gm
