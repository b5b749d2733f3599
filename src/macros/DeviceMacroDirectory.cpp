#include "macros/DeviceMacroDirectory.h"

#include "macros/ScriptScan.h"

#include <algorithm>

namespace gm {

namespace {

using macroblock::kFillerOffset;
using macroblock::kSize;

// Block offset o is device address 496 + o.
constexpr std::size_t kScriptAddressBase = macroblock::kDeviceAddress;
constexpr std::uint8_t kFiller = script::kRepeatEnd;

// Length of the event a byte starts; 1 for a byte that starts none, so a walk always moves on.
std::size_t eventLength(std::uint8_t code) {
    const auto event = script::eventFor(code);
    return event ? event->length : 1;
}

// Whether an event starting at this block offset needs the filler in front of it.
bool needsFiller(std::size_t offset, std::size_t length) {
    return offset == kFillerOffset && length >= 2;
}

// The script of a store as the directory keeps it: its whole events and an end byte.
std::vector<std::uint8_t> keptScript(std::span<const std::uint8_t> store) {
    const ScriptExtent extent = scriptExtent(store);
    std::vector<std::uint8_t> script(store.begin(),
                                     store.begin() + static_cast<long>(extent.events));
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
        // First pass: where the entry ends, filler included.
        const std::size_t start = p + kMacroNameLength;
        std::size_t q = start;
        bool filler = false;
        for (std::size_t i = 0; i < entry.script.size();) {
            const std::size_t length =
                std::min(eventLength(entry.script[i]), entry.script.size() - i);
            if (needsFiller(q, length)) {
                filler = true;
                ++q;
            }
            q += length;
            i += length;
        }
        if (q > kSize)
            break;
        // Second pass: the bytes.
        std::copy(entry.name.begin(), entry.name.end(), block.begin() + static_cast<long>(p));
        std::size_t at = start;
        for (std::size_t i = 0; i < entry.script.size();) {
            const std::size_t length =
                std::min(eventLength(entry.script[i]), entry.script.size() - i);
            if (needsFiller(at, length))
                block[at++] = kFiller;
            std::copy_n(entry.script.begin() + static_cast<long>(i), length,
                        block.begin() + static_cast<long>(at));
            at += length;
            i += length;
        }
        entry.startAddress = static_cast<std::uint16_t>(kScriptAddressBase + start);
        entry.length = static_cast<std::uint16_t>(q - p);
        entry.pageFiller = filler;
        p = q;
        ++placed;
    }
    return placed;
}

// Reads one entry's script from block offset `start`. Returns the script (always ending with
// the end byte) and the block offset after it; `ended` is false when the script had to be
// closed by the rule for unreadable bytes.
struct ReadScript {
    std::vector<std::uint8_t> script;
    std::size_t next = 0;
    bool ended = false;
};

ReadScript readScript(const Macro7790Block& block, std::size_t start) {
    ReadScript read;
    std::size_t q = start;
    std::size_t lastEvent = 0; // length of the last event kept
    while (q < kSize) {
        // A filler: the repeat-end byte at the end of the first half with an event of two or
        // three bytes right after it, as the rebuild writes it. It is left out of the script,
        // so that it never stays behind in the middle of a script that moves (inside a
        // repeated block it would end the block early); the rebuild puts it back where needed.
        if (q == kFillerOffset && block[q] == kFiller && q + 1 < kSize) {
            const auto next = script::eventFor(block[q + 1]);
            if (next && needsFiller(q, next->length)) {
                ++q;
                continue;
            }
        }
        const auto event = script::eventFor(block[q]);
        if (!event || event->length > kSize - q)
            break;
        read.script.insert(read.script.end(), block.begin() + static_cast<long>(q),
                           block.begin() + static_cast<long>(q + event->length));
        q += event->length;
        lastEvent = event->length;
        if (event->kind == script::EventKind::End) {
            read.ended = true;
            break;
        }
    }
    if (!read.ended) {
        // Close the script after its whole events, dropping the last one when the end byte
        // would not fit in the block any more.
        if (q >= kSize && lastEvent > 0)
            read.script.resize(read.script.size() - lastEvent);
        read.script.push_back(script::kEnd);
    }
    read.next = q;
    return read;
}

} // namespace

void DeviceMacroDirectory::ReadAndRefreshMacro7790(Macro7790Block& block) {
    m_entries.clear();
    std::size_t p = 0;
    while (m_entries.size() < kDeviceMacroCount && p + kMacroNameLength <= kSize) {
        const auto name = std::span(block).subspan(p, kMacroNameLength);
        if (!isMacroNamePresent(name))
            break;
        DeviceMacroEntry entry;
        std::copy(name.begin(), name.end(), entry.name.begin());
        ReadScript read = readScript(block, p + kMacroNameLength);
        entry.script = std::move(read.script);
        m_entries.push_back(std::move(entry));
        if (!read.ended)
            break;
        p = read.next;
    }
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
