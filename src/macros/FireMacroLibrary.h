#pragma once

#include "config/FunctionCode.h"
#include "config/FunctionCodeName.h"
#include "files/DataFolderFile.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gm {

// The gun-script library file "Fire Macro.bin": ten 4-byte gun function codes, slot s at 4·s,
// first byte first, no header; four zero bytes mark an empty slot.
namespace gunlibrary {
inline constexpr std::size_t kSlotCount = 10;
inline constexpr std::size_t kCodeLength = 4;
inline constexpr std::size_t kFileLength = kSlotCount * kCodeLength;
static_assert(kFileLength == 40);

// Byte 0 of every entry: the gun category.
inline constexpr std::uint8_t kGunCategory = 0x0B;
// Byte 1 of a gun entry: bit 4 keeps the left button, bits 3-0 the first record. Byte 2 is the
// record count (1-10).
inline constexpr std::uint8_t kKeepLeft = 0x10;
// Byte 1 of a colour entry: bit 7, then the colour 0-9, or 15 for the user colour.
inline constexpr std::uint8_t kColourEntry = 0x80;
inline constexpr std::uint8_t kUserColour = 15;

// Slot s is listed as "Fire Macro" + (s + 1).
inline constexpr std::string_view kEntryNamePrefix = kFireLibraryEntryPrefix;
[[nodiscard]] std::string entryName(std::size_t slot);

// The engineer controls of group gbSOS, as combo item indices.
struct SosControls {
    int type = 0;       // cb_SOSType: 0 "Disable" (a gun entry), 1 "Enable" (a colour entry)
    int keepLeft = 0;   // cb_SOSLB: 1 "Enable" keeps the left button held
    int startIndex = 0; // cb_SOSStartIndex: the first record, 0-9
    int number = 0;     // cb_SOSNumber: the record count - 1, 0-9
    int colour = 0;     // cb_SOSColor: colours 0-9, 10 "User Color"
    bool operator==(const SosControls&) const = default;
};
inline constexpr int kUserColourItem = 10;

// The code an add stores; nothing when an item the type uses is out of range.
[[nodiscard]] std::optional<FunctionCodeBytes> gunScriptCode(const SosControls& controls);
// The items a selected entry sets. Items the entry's type does not use, and values that have
// no item, are kNoItem (the control keeps its item).
[[nodiscard]] SosControls sosControlsFor(const FunctionCodeBytes& code);
} // namespace gunlibrary

struct GunScriptEntry {
    std::size_t slot = 0;
    std::string name; // "Fire Macro" + (slot + 1)
    std::string code; // 8 upper-case hex digits
};

enum class GunScriptEditStatus {
    Done,
    Full,        // ten entries are listed: add does nothing
    BadControls, // an item out of range: nothing added
    NoSuchLine,
};

struct [[nodiscard]] GunScriptEdit {
    GunScriptEditStatus status = GunScriptEditStatus::Done;
    std::optional<std::size_t> select; // the line selected afterwards
    std::optional<DataFileSave> save;  // the save that followed the change, if one ran
    bool done() const { return status == GunScriptEditStatus::Done; }
};

// The gun-script library: ten slots, listed in slot order where not empty, written back whole
// after every add or delete. A library file of the wrong size or unreadable is kept and
// reported; the library is then empty in memory and saves are refused until
// replaceDamagedFile (as for the PC macro library).
//
// An add takes the first empty slot, so a file with gaps between its entries (which the
// program never writes) loses none of them; with no gaps that is the slot after the last entry.
class FireMacroLibrary {
public:
    // LoadGunScripts: reads the file. A missing file leaves the library empty and not present;
    // the first add creates it.
    [[nodiscard]] DataFileRead LoadGunScripts(const std::filesystem::path& file);

    // Whether the file was read by the last load (used for naming gun codes).
    bool filePresent() const { return m_present; }
    bool saveBlocked() const { return m_guard.blocked(); }

    // The lines of LB_ScriptName and LB_Script.
    [[nodiscard]] std::vector<GunScriptEntry> entries() const;
    // The ten codes as texts, for naming function codes.
    [[nodiscard]] FireMacroLibraryCodes codes() const;
    // The code of a listed line (LB_ScriptNameClick).
    [[nodiscard]] std::optional<FunctionCodeBytes> code(std::size_t line) const;

    // btn_AddScriptClick.
    GunScriptEdit addScript(const gunlibrary::SosControls& controls);
    // btn_DelScriptClick: the later slots move one place down and slot 9 is cleared.
    GunScriptEdit deleteScript(std::size_t line);

    DataFileSave replaceDamagedFile();
    [[nodiscard]] std::vector<std::uint8_t> fileBytes() const;

private:
    std::optional<std::size_t> slotOfLine(std::size_t line) const;
    DataFileSave save() const;

    std::array<FunctionCodeBytes, gunlibrary::kSlotCount> m_slots{};
    bool m_present = false;
    DataFileGuard m_guard;
};

} // namespace gm
