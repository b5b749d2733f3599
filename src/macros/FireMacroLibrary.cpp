/*
 * Keeps the ten 4-byte gun function codes of the gun-script library in memory, converts between
 * them and the engineer combo items, and writes the whole array back through the file guard after
 * each successful add or delete. Listed lines count only non-empty slots, so every line-based call
 * goes through slotOfLine. A line number therefore equals a slot number only while no empty slot
 * lies before it.
 */
#include "macros/FireMacroLibrary.h"

#include "config/MouseConfig.h"
#include "config/SectionField.h"

#include <algorithm>

namespace gm {

namespace gunlibrary {

namespace {

constexpr int kItemsPerCombo = 10; // start index, record count and the plain colours
constexpr std::uint8_t kLowNibble = 0x0F;

// Accepts 0..count-1 only; negative values fail as well.
bool isItem(int value, int count) {
    return value >= 0 && value < count;
}

} // namespace

std::string entryName(std::size_t slot) {
    return std::string(kEntryNamePrefix) + std::to_string(slot + 1);
}

std::optional<FunctionCodeBytes> gunScriptCode(const SosControls& controls) {
    if (controls.type == 0) {
        // keepLeft must be 0 or 1 and both index items 0-9. The count is stored one higher, so
        // keep-left with start 3 and item 2 gives 0B 13 03 00.
        if (!isItem(controls.keepLeft, 2) || !isItem(controls.startIndex, kItemsPerCombo) ||
            !isItem(controls.number, kItemsPerCombo))
            return std::nullopt;
        const auto first = static_cast<std::uint8_t>(controls.startIndex);
        return FunctionCodeBytes{
            kGunCategory, static_cast<std::uint8_t>((controls.keepLeft ? kKeepLeft : 0) | first),
            static_cast<std::uint8_t>(controls.number + 1), 0x00};
    }
    if (controls.type == 1) {
        if (!isItem(controls.colour, kUserColourItem + 1))
            return std::nullopt;
        // Item 10 becomes the stored value 15 and items 0-9 are stored as they are, so item 4
        // gives 0B 84 00 00 and item 10 gives 0B 8F 00 00.
        const std::uint8_t colour = controls.colour == kUserColourItem
                                        ? kUserColour
                                        : static_cast<std::uint8_t>(controls.colour);
        return FunctionCodeBytes{kGunCategory, static_cast<std::uint8_t>(kColourEntry | colour),
                                 0x00, 0x00};
    }
    return std::nullopt;
}

SosControls sosControlsFor(const FunctionCodeBytes& code) {
    SosControls controls{kNoItem, kNoItem, kNoItem, kNoItem, kNoItem};
    const int low = code[1] & kLowNibble;
    // Bit 7 of byte 1 alone chooses the type, and byte 2 is not read for a colour entry.
    if ((code[1] & kColourEntry) != 0) {
        controls.type = 1;
        // Low values 10-14 match no colour item, so colour stays kNoItem.
        if (low < kItemsPerCombo)
            controls.colour = low;
        else if (low == kUserColour)
            controls.colour = kUserColourItem;
        return controls;
    }
    controls.type = 0;
    controls.keepLeft = (code[1] & kKeepLeft) != 0 ? 1 : 0;
    if (low < kItemsPerCombo)
        controls.startIndex = low;
    // A count byte of 0 or above 10 has no item; bytes 1-10 map back to items 0-9.
    if (code[2] >= 1 && code[2] <= kItemsPerCombo)
        controls.number = code[2] - 1;
    return controls;
}

} // namespace gunlibrary

namespace {

bool isEmpty(const FunctionCodeBytes& code) {
    return std::all_of(code.begin(), code.end(), [](std::uint8_t byte) { return byte == 0; });
}

} // namespace

DataFileRead FireMacroLibrary::LoadGunScripts(const std::filesystem::path& file) {
    DataFileRead read = m_guard.load(file, gunlibrary::kFileLength);
    // Cleared before the copy, so a missing or damaged file leaves every slot empty.
    m_slots = {};
    m_present = read.state == DataFileState::Loaded;
    if (m_present) {
        for (std::size_t s = 0; s < m_slots.size(); ++s)
            std::copy_n(read.bytes.begin() +
                            static_cast<std::ptrdiff_t>(s * gunlibrary::kCodeLength),
                        gunlibrary::kCodeLength, m_slots[s].begin());
    }
    return read;
}

std::vector<GunScriptEntry> FireMacroLibrary::entries() const {
    std::vector<GunScriptEntry> listed;
    for (std::size_t s = 0; s < m_slots.size(); ++s) {
        if (!isEmpty(m_slots[s]))
            listed.push_back({s, gunlibrary::entryName(s), functionCodeText(m_slots[s])});
    }
    return listed;
}

FireMacroLibraryCodes FireMacroLibrary::codes() const {
    FireMacroLibraryCodes codes;
    codes.filePresent = m_present;
    // Empty slots are included too, so codes[s] stays aligned with slot s.
    for (std::size_t s = 0; s < m_slots.size(); ++s)
        codes.codes[s] = functionCodeText(m_slots[s]);
    return codes;
}

std::optional<FunctionCodeBytes> FireMacroLibrary::code(std::size_t line) const {
    const auto s = slotOfLine(line);
    if (!s)
        return std::nullopt;
    return m_slots[*s];
}

GunScriptEdit FireMacroLibrary::addScript(const gunlibrary::SosControls& controls) {
    GunScriptEdit edit;
    const auto freeSlot = std::find_if(m_slots.begin(), m_slots.end(), isEmpty);
    // Full is checked before the controls, so a full library reports Full even when the items are
    // out of range.
    if (freeSlot == m_slots.end()) {
        edit.status = GunScriptEditStatus::Full;
        return edit;
    }
    const auto built = gunlibrary::gunScriptCode(controls);
    if (!built) {
        edit.status = GunScriptEditStatus::BadControls;
        return edit;
    }
    *freeSlot = *built;
    // The new entry's line: the entries listed before its slot.
    edit.select = static_cast<std::size_t>(
        std::count_if(m_slots.begin(), freeSlot, [](const auto& each) { return !isEmpty(each); }));
    // Only a successful change reaches the save; the early returns leave both memory and file as
    // they were.
    edit.save = save();
    return edit;
}

GunScriptEdit FireMacroLibrary::deleteScript(std::size_t line) {
    GunScriptEdit edit;
    const auto s = slotOfLine(line);
    if (!s) {
        edit.status = GunScriptEditStatus::NoSuchLine;
        return edit;
    }
    const auto first = m_slots.begin() + static_cast<std::ptrdiff_t>(*s);
    std::rotate(first, first + 1, m_slots.end());
    m_slots.back() = {};
    if (!entries().empty())
        edit.select = line == 0 ? 0 : line - 1;
    edit.save = save();
    return edit;
}

DataFileSave FireMacroLibrary::replaceDamagedFile() {
    return m_guard.replaceDamaged(fileBytes());
}

std::vector<std::uint8_t> FireMacroLibrary::fileBytes() const {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(gunlibrary::kFileLength);
    for (const FunctionCodeBytes& each : m_slots)
        bytes.insert(bytes.end(), each.begin(), each.end());
    return bytes;
}

std::optional<std::size_t> FireMacroLibrary::slotOfLine(std::size_t line) const {
    const std::vector<GunScriptEntry> listed = entries();
    if (line >= listed.size())
        return std::nullopt;
    return listed[line].slot;
}

DataFileSave FireMacroLibrary::save() const {
    return m_guard.save(fileBytes());
}

} // namespace gm
