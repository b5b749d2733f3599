#include "macros/DeviceMacroDirectory.h"

#include "macros/ScriptScan.h"

#include <algorithm>

namespace gm {

namespace {

using macroblock::kPageByte;
using macroblock::kPageByteOffset;
using macroblock::kSize;

// A rebuilt block reads back as itself after one more pass; a few more are allowed before
// reading stops changing it.
constexpr int kReadPasses = 4;

// Block offset o is device address 496 + o.
constexpr std::size_t kScriptAddressBase = macroblock::kDeviceAddress;

using Bytes = std::vector<std::uint8_t>;

// Length of the event a byte starts; 1 for a byte that starts none, so a walk always moves on.
std::size_t eventLength(std::uint8_t code) {
    const auto event = script::eventFor(code);
    return event ? event->length : 1;
}

// The index of the script byte that lies on offset 255 when the script starts at block offset
// `start` and takes `size` bytes there.
std::optional<std::size_t> pageIndex(std::size_t start, std::size_t size) {
    if (start > kPageByteOffset || kPageByteOffset - start >= size)
        return std::nullopt;
    return kPageByteOffset - start;
}

// Whether an event starts at `index` when the script is walked event by event from byte 0.
bool startsEvent(std::span<const std::uint8_t> script, std::size_t index) {
    std::size_t i = 0;
    while (i < index)
        i += eventLength(script[i]);
    return i == index;
}

// An entry's script and the bytes it takes in the block.
struct Placement {
    Bytes script;
    Bytes bytes;
    bool pageFiller = false;
};

// The script laid out from block offset `start` by the page rule. A page byte in front of an
// event joins the script, as the mouse holds it from then on; one inside an event stays out of
// it (the rule puts it back wherever the entry lies next).
Placement placeScript(Bytes script, std::size_t start) {
    Placement placement;
    placement.bytes = script;
    const auto index = pageIndex(start, script.size());
    if (index && macroblock::takesPageByte(script[*index])) {
        placement.bytes.insert(placement.bytes.begin() + static_cast<long>(*index), kPageByte);
        placement.pageFiller = !startsEvent(script, *index);
    }
    placement.script = placement.pageFiller ? std::move(script) : placement.bytes;
    return placement;
}

// The bytes of an entry that stays where it lies.
Placement keepPlace(const DeviceMacroEntry& entry, std::size_t start) {
    Placement placement{entry.script, entry.script, entry.pageFiller};
    if (const auto index = pageIndex(start, entry.script.size()); entry.pageFiller && index)
        placement.bytes.insert(placement.bytes.begin() + static_cast<long>(*index), kPageByte);
    return placement;
}

// The script of a store as the directory keeps it: its whole events and an end byte.
Bytes keptScript(std::span<const std::uint8_t> store) {
    const ScriptExtent extent = scriptExtent(store);
    Bytes script(store.begin(), store.begin() + static_cast<long>(extent.events));
    script.push_back(script::kEnd);
    return script;
}

// Lays the entries out into the block. Returns how many of them fit; the block holds exactly
// those, the entries get their places.
std::size_t layOut(std::vector<DeviceMacroEntry>& entries, Macro7790Block& block) {
    block.fill(0);
    std::size_t p = 0;
    std::size_t placed = 0;
    for (DeviceMacroEntry& entry : entries) {
        const std::size_t start = p + kMacroNameLength;
        const auto address = static_cast<std::uint16_t>(kScriptAddressBase + start);
        Placement placement = entry.startAddress == address ? keepPlace(entry, start)
                                                            : placeScript(entry.script, start);
        if (start + placement.bytes.size() > kSize)
            break;
        std::copy(entry.name.begin(), entry.name.end(), block.begin() + static_cast<long>(p));
        std::copy(placement.bytes.begin(), placement.bytes.end(),
                  block.begin() + static_cast<long>(start));
        entry.script = std::move(placement.script);
        entry.pageFiller = placement.pageFiller;
        entry.startAddress = address;
        entry.length = static_cast<std::uint16_t>(kMacroNameLength + placement.bytes.size());
        p = start + placement.bytes.size();
        ++placed;
    }
    return placed;
}

// Whether the event of `length` bytes at block offset q has offset 255 inside it with an FC
// there and a page-rule byte after it: the mark of a page byte that split the event.
bool splitByPageByte(const Macro7790Block& block, std::size_t q, std::size_t length) {
    return q < kPageByteOffset && q + length > kPageByteOffset &&
           block[kPageByteOffset] == kPageByte && kPageByteOffset + 1 < kSize &&
           macroblock::takesPageByte(block[kPageByteOffset + 1]);
}

// One entry's script read from block offset `start`: the script (always ending with the end
// byte, a page byte inside an event left out) and the block offset after it. `ended` is false
// when the script had to be closed by the rule for unreadable bytes.
struct ReadScript {
    Bytes script;
    bool pageFiller = false;
    std::size_t next = 0;
    bool ended = false;
};

ReadScript walkScript(const Macro7790Block& block, std::size_t start, bool pageBytes) {
    ReadScript read;
    std::size_t q = start;
    std::size_t lastEvent = 0; // script bytes of the last event kept
    bool lastSplit = false;
    while (q < kSize) {
        const auto event = script::eventFor(block[q]);
        if (!event)
            break;
        const bool split = pageBytes && splitByPageByte(block, q, event->length);
        const std::size_t span = std::size_t{event->length} + (split ? 1u : 0u);
        if (span > kSize - q)
            break;
        for (std::size_t i = q; i < q + span; ++i) {
            if (!split || i != kPageByteOffset)
                read.script.push_back(block[i]);
        }
        read.pageFiller = read.pageFiller || split;
        q += span;
        lastEvent = event->length;
        lastSplit = split;
        if (event->kind == script::EventKind::End) {
            read.ended = true;
            break;
        }
    }
    if (!read.ended) {
        // Close the script after its whole events, dropping the last one when the end byte
        // would not fit in the block any more.
        if (q >= kSize && lastEvent > 0) {
            read.script.resize(read.script.size() - lastEvent);
            read.pageFiller = read.pageFiller && !lastSplit;
        }
        read.script.push_back(script::kEnd);
    }
    read.next = q;
    return read;
}

// The entries of a block as read with or without page bytes inside events.
struct ReadEntries {
    std::vector<DeviceMacroEntry> entries;
    bool pageBytes = false; // a page byte inside an event was taken
    // Every script ended and the block is zero after the last entry, as a rebuilt block is.
    bool clean = false;
};

ReadEntries readEntries(const Macro7790Block& block, bool pageBytes) {
    ReadEntries read;
    std::size_t p = 0;
    bool ended = true;
    while (ended && read.entries.size() < kDeviceMacroCount && p + kMacroNameLength <= kSize) {
        const auto name = std::span(block).subspan(p, kMacroNameLength);
        if (!isMacroNamePresent(name))
            break;
        DeviceMacroEntry entry;
        std::copy(name.begin(), name.end(), entry.name.begin());
        const std::size_t start = p + kMacroNameLength;
        ReadScript script = walkScript(block, start, pageBytes);
        entry.script = std::move(script.script);
        entry.pageFiller = script.pageFiller;
        entry.startAddress = static_cast<std::uint16_t>(kScriptAddressBase + start);
        read.entries.push_back(std::move(entry));
        read.pageBytes = read.pageBytes || script.pageFiller;
        ended = script.ended;
        p = script.next;
    }
    read.clean = ended && std::all_of(block.begin() + static_cast<long>(std::min(p, kSize)),
                                      block.end(), [](std::uint8_t byte) { return byte == 0; });
    return read;
}

} // namespace

void DeviceMacroDirectory::ReadAndRefreshMacro7790(Macro7790Block& block) {
    readOnce(block);
    // A foreign block's bytes after its directory can decide between the two readings of an
    // FC on offset 255; the rebuilt block has them cleared and may read the other way. Reading
    // is repeated until the rebuilt block no longer changes: the entries then are what that
    // block reads back as.
    for (int pass = 0; pass < kReadPasses; ++pass) {
        const Macro7790Block before = block;
        readOnce(block);
        if (block == before)
            break;
    }
}

void DeviceMacroDirectory::readOnce(Macro7790Block& block) {
    ReadEntries read = readEntries(block, true);
    if (read.pageBytes) {
        // The FC may as well be the event's own byte (a move by -4, a wait of 252 ms): take
        // that reading when only it gives a whole directory, or when both do and it gives
        // fewer macros. Cutting a script at the byte after the split leaves the rest of the
        // script to be read as a macro of its own, with a name made of script bytes; a page
        // byte that truly split an event leaves every later name where it lies.
        ReadEntries plain = readEntries(block, false);
        if (plain.clean && (!read.clean || plain.entries.size() < read.entries.size()))
            read = std::move(plain);
    }
    m_entries = std::move(read.entries);
    RefreshMacro7790(block);
}

std::size_t DeviceMacroDirectory::RefreshMacro7790(Macro7790Block& block) {
    m_entries.resize(layOut(m_entries, block));
    return CheckMacroLen7790();
}

std::size_t DeviceMacroDirectory::CheckMacroLen7790() const {
    std::size_t total = 0;
    for (const DeviceMacroEntry& entry : m_entries)
        total += entry.length;
    return total;
}

std::vector<std::string> DeviceMacroDirectory::RefreshMacroName7790() const {
    std::vector<std::string> names;
    names.reserve(m_entries.size());
    for (const DeviceMacroEntry& entry : m_entries)
        names.push_back(entry.nameText());
    return names;
}

std::array<DeviceMacroListing, kDeviceMacroCount> DeviceMacroDirectory::listings() const {
    std::array<DeviceMacroListing, kDeviceMacroCount> listings{};
    for (std::size_t i = 0; i < m_entries.size() && i < listings.size(); ++i)
        listings[i] = {true, m_entries[i].startAddress, m_entries[i].nameText()};
    return listings;
}

AddMacroResult DeviceMacroDirectory::addMacro(const MacroNameBytes& name,
                                              std::span<const std::uint8_t> script,
                                              Macro7790Block& block) {
    if (!isMacroNamePresent(name))
        return AddMacroResult::InvalidName;
    if (std::any_of(m_entries.begin(), m_entries.end(),
                    [&name](const DeviceMacroEntry& entry) { return entry.name == name; }))
        return AddMacroResult::DuplicateName;
    if (m_entries.size() >= kDeviceMacroCount)
        return AddMacroResult::DirectoryFull;

    std::vector<DeviceMacroEntry> trial = m_entries;
    DeviceMacroEntry added;
    added.name = name;
    added.script = keptScript(script);
    trial.push_back(std::move(added));
    Macro7790Block trialBlock{};
    if (layOut(trial, trialBlock) < trial.size())
        return AddMacroResult::TooLong;
    m_entries = std::move(trial);
    block = trialBlock;
    // The directory is what the mouse will be read as: a block can read back otherwise than
    // it was laid out (an FC on offset 255 may be a page byte or an event's own byte).
    ReadAndRefreshMacro7790(block);
    return AddMacroResult::Added;
}

std::vector<MacroAddressMove> DeviceMacroDirectory::deleteMacro(std::size_t index,
                                                                Macro7790Block& block) {
    if (index >= m_entries.size())
        return {};
    std::vector<std::uint16_t> before;
    for (const DeviceMacroEntry& entry : m_entries)
        before.push_back(entry.startAddress);
    m_entries.erase(m_entries.begin() + static_cast<long>(index));
    RefreshMacro7790(block);
    ReadAndRefreshMacro7790(block); // as after an add

    std::vector<MacroAddressMove> moves{{before[index], std::nullopt}};
    for (std::size_t i = index + 1; i < before.size(); ++i) {
        MacroAddressMove move{before[i], std::nullopt};
        if (i - 1 < m_entries.size())
            move.to = m_entries[i - 1].startAddress;
        moves.push_back(move);
    }
    return moves;
}

} // namespace gm
