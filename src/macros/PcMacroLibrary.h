#pragma once

#include "files/DataFolderFile.h"
#include "macros/MacroCodec.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gm {

// The PC macro library file "VRKT7721B-Macro.bin" and its export files: records of a 16-byte
// name followed by a 256-byte script, record s at 272·s. The library file and "Export All"
// files hold 100 records, "Export One" files one.
namespace pclibrary {
inline constexpr std::string_view kDefaultResource = "PCMacroData"; // 100 unused records
inline constexpr std::size_t kSlotCount = 100;
inline constexpr std::size_t kNameLength = kMacroNameLength;
inline constexpr std::size_t kScriptLength = kLibraryScriptStore;
inline constexpr std::size_t kRecordLength = kNameLength + kScriptLength;
inline constexpr std::size_t kFileLength = kSlotCount * kRecordLength;
static_assert(kFileLength == 27200);
// "Import One" is refused once this many macros are listed.
inline constexpr std::size_t kImportOneLimit = 99;
// Language key of "This macro already exists".
inline constexpr std::string_view kMacroExistsKey = "Str106";

// Names are macro names (MacroNameStrToUnicode, macroNameText). A slot is in use when its
// first two name bytes are not both zero.
using ScriptBytes = std::array<std::uint8_t, kScriptLength>;
[[nodiscard]] constexpr bool nameInUse(std::span<const std::uint8_t, kNameLength> bytes) {
    return bytes[0] != 0 || bytes[1] != 0;
}
} // namespace pclibrary

struct PcMacroSlot {
    MacroNameBytes name{};
    pclibrary::ScriptBytes script{};
    // The script length (end byte included), kept in memory only: set when the macro is opened
    // (PcMacroLibrary::measure) and by every encode into the slot.
    std::uint16_t length = 0;
    bool inUse() const { return pclibrary::nameInUse(name); }
};

struct PcMacroLibraryLoad {
    enum class Status {
        Loaded,     // the file was read
        Created,    // there was no file: it was created from the built-in default
        NotCreated, // there was no file and creating it failed; saves will try again
        Damaged,    // the file is there but damaged: kept, saves refused (see DataFileGuard)
    };
    Status status = Status::Loaded;
    std::string message; // for the user; empty when Loaded or Created
};

enum class PcMacroEditStatus {
    Done,
    EmptyName,  // nothing happens
    Duplicate,  // the name is already listed: show kMacroExistsKey
    Full,       // 100 listed (new), 99 or more listed (Import One): nothing happens
    NoSuchLine, // no listed macro at that line
    NotAMacro,  // Import One read a record whose name is unused: no line added
    Unreadable, // the chosen file could not be read: nothing changed
};

struct [[nodiscard]] PcMacroEdit {
    PcMacroEditStatus status = PcMacroEditStatus::Done;
    std::optional<std::size_t> select; // the line the list selects afterwards
    std::optional<DataFileSave> save;  // the save that followed the change, if one ran
    std::string message;               // Unreadable: the file's error
    bool done() const { return status == PcMacroEditStatus::Done; }
};

struct [[nodiscard]] PcMacroExport {
    std::filesystem::path path; // the chosen name with ".bin" appended
    std::string error;          // empty on success
    bool ok() const { return error.empty(); }
};

// The PC macro library: 100 slots in memory, the listed macros in slots 0 … n−1 (the list line
// index is the slot index), saved whole to its file after every change.
//
// Slots read from a file are gathered to the front in their order when some unused slot lies
// between used ones, so that the line-equals-slot rule holds for any file. A damaged library
// file (wrong size, unreadable) is kept untouched: the library starts from the built-in default,
// the load says so, and saves are refused until replaceDamagedFile.
class PcMacroLibrary {
public:
    PcMacroLibrary(); // the built-in default, no file yet

    // Loads the library file, or creates it from the built-in default when there is none.
    [[nodiscard]] PcMacroLibraryLoad CheckPCMacro(const std::filesystem::path& file);
    const std::filesystem::path& file() const { return m_guard.file(); }
    bool saveBlocked() const { return m_guard.blocked(); }

    // The names of the listed macros, in line order (RefreshPCMacroName).
    [[nodiscard]] std::vector<std::string> listedNames() const;
    std::size_t listedCount() const { return m_listed; }
    // Whether "New Macro" may add one (the new-macro buttons are enabled).
    bool canAddMacro() const { return m_listed < pclibrary::kSlotCount; }
    bool canImportOne() const { return m_listed < pclibrary::kImportOneLimit; }

    // Slot access for the recorder and the editor; null outside 0 … 99.
    [[nodiscard]] PcMacroSlot* slot(std::size_t index);
    [[nodiscard]] const PcMacroSlot* slot(std::size_t index) const;

    // Opening a macro: sets the slot's length by the script-length rule within its 256 bytes
    // and returns the extent. A script without an end byte, or with a byte that is no event,
    // is read up to its whole events (scriptExtent). Nothing outside 0 … 99 is touched.
    ScriptExtent measure(std::size_t index);

    // The name dialog's Confirm in new-name mode: a new macro at the end of the list, its slot
    // cleared (name and script) first.
    PcMacroEdit newMacro(std::string_view name);
    // The name dialog's Confirm in rename mode, for the selected line.
    PcMacroEdit renameMacro(std::size_t line, std::string_view name);
    // Deletes a line: the later slots move one place down and slot 99 is cleared.
    PcMacroEdit deleteMacro(std::size_t line);

    // Import One: the file's first record goes into the slot after the last listed one. Bytes
    // a short file lacks keep the slot's old bytes. A refused record stays in that slot without
    // a line (and reaches the file with the next save).
    PcMacroEdit importOne(const std::filesystem::path& chosen);
    PcMacroEdit importOne(std::span<const std::uint8_t> fileBytes);
    // Import All: the file's records replace the slots; bytes a short file lacks keep the
    // slots' old bytes. The list is rebuilt from the slots.
    PcMacroEdit importAll(const std::filesystem::path& chosen);
    PcMacroEdit importAll(std::span<const std::uint8_t> fileBytes);

    // Export One (a listed line) and Export All, to the chosen name with ".bin" appended.
    PcMacroExport exportOne(std::size_t line, const std::filesystem::path& chosen) const;
    PcMacroExport exportAll(const std::filesystem::path& chosen) const;

    // RefreshPCMacro: saves the whole library (after recordings and edits of a slot's script).
    DataFileSave RefreshPCMacro() const;
    // The user's decision to overwrite a damaged library file with the library in memory.
    DataFileSave replaceDamagedFile();

    // The library in its file format: 100 records.
    [[nodiscard]] std::vector<std::uint8_t> fileBytes() const;

private:
    void takeRecords(std::span<const std::uint8_t> bytes);
    void gatherListed();
    bool nameListed(const MacroNameBytes& name) const;

    std::vector<PcMacroSlot> m_slots;
    std::size_t m_listed = 0;
    DataFileGuard m_guard;
};

} // namespace gm
