/*
 * Checks CPI settings against their ranges and writes them through a field writer that shares the
 * working copies and the bulk-transfer flag. The settings are level values, level count, current
 * level, level colours and report rate. While bulk transfer is set, each setter returns Suppressed
 * and writes nothing. Out-of-range input returns Rejected before any write. Otherwise the writer's
 * result is returned. The free functions map stored fields to selector items and build display
 * texts.
 */
#include "operations/CpiSettings.h"

#include "config/UserSectionFields.h"
#include "config/VendorSectionFields.h"

namespace gm {

namespace {

// The level count is stored as steps, one less than the count, so the largest valid steps value is
// kCpiLevels - 1.
constexpr int kMaxCpiSteps = static_cast<int>(kCpiLevels) - 1;
constexpr int kFirstValueKey = 300; // Str300 is the text of index 0

// The first result that is not Sent wins: Sent then Suppressed gives Suppressed, and Rejected then
// Sent gives Rejected. Arguments are evaluated first, so every write in a chain is still issued.
constexpr FieldWriteResult combined(FieldWriteResult first, FieldWriteResult second) {
    return first == FieldWriteResult::Sent ? second : first;
}

// Levels are 1-based (1..kCpiLevels), unlike level indices, which run from 0 to kCpiLevels - 1.
bool isLevel(std::size_t level) {
    return level >= 1 && level <= kCpiLevels;
}

bool isValueIndex(int index) {
    return index >= 0 && index < kCpiValueCount;
}

bool isLevelIndex(int index) {
    return index >= 0 && index < static_cast<int>(kCpiLevels);
}

} // namespace

// The index i is 1-based: i = 1 reads "Str300" and i = kCpiValueCount reads Str(299 +
// kCpiValueCount). The result is empty for any other i or when text tests false.
std::string GetDisplayByIndex(int i, const LanguageText& text) {
    if (i < 1 || i > kCpiValueCount || !text)
        return {};
    return text("Str" + std::to_string(kFirstValueKey + i - 1));
}

// A stored steps value of 2 gives 3 levels.
std::optional<int> cpiLevelCount(const VendorSection& vendor) {
    const int steps = fieldValue(vendor, vendor::kCPISteps);
    if (steps > kMaxCpiSteps)
        return std::nullopt;
    return steps + 1;
}

// The item is count - 1, so 3 levels select item 2. The result is kNoItem when the count is
// unknown or exceeds the selector's items.
int levelCountItem(const VendorSection& vendor, int items) {
    const std::optional<int> count = cpiLevelCount(vendor);
    if (!count || *count > items)
        return kNoItem;
    return *count - 1;
}

// The shown level is used if it is a valid index, then the stored current CPI if valid, and
// otherwise 0.
int levelNudgeLevel(std::optional<int> shownLevel, const UserSection& user) {
    if (shownLevel && isLevelIndex(*shownLevel))
        return *shownLevel;
    const int stored = fieldValue(user, user::kCurrentCPI);
    return isLevelIndex(stored) ? stored : 0;
}

// Returns a neighbour first, then the level itself: level 0 gives {1, 0} and level 3 gives {2, 3}.
// setLevelValue writes them in that order, so the current level moves away and ends on level.
std::array<std::uint8_t, 2> levelNudgeValues(int level) {
    const auto current = static_cast<std::uint8_t>(level);
    const auto away = static_cast<std::uint8_t>(level > 0 ? level - 1 : level + 1);
    return {away, current};
}

CpiSettings::CpiSettings(WorkingCopies& copies, DeviceLink& link, const bool& bulkTransfer)
    : m_copies(copies), m_bulkTransfer(bulkTransfer), m_writer(link, copies, bulkTransfer) {}

FieldWriteResult CpiSettings::setLevelValue(std::size_t level, int index, int partnerIndex,
                                            int nudgeLevel) {
    if (m_bulkTransfer)
        return FieldWriteResult::Suppressed;
    if (!isLevel(level) || !isValueIndex(index) || !isLevelIndex(nudgeLevel))
        return FieldWriteResult::Rejected;
    // An invalid partner index is written as kNoItem instead of rejecting the call.
    const int partner = isValueIndex(partnerIndex) ? partnerIndex : kNoItem;
    FieldWriteResult result = m_writer.writeCPIValue(level, index, partner);
    for (const std::uint8_t value : levelNudgeValues(nudgeLevel))
        result = combined(result, m_writer.writeByte(user::kCurrentCPI, value));
    return result;
}

FieldWriteResult CpiSettings::setLevelCount(int count) {
    if (m_bulkTransfer)
        return FieldWriteResult::Suppressed;
    if (count < 1 || count > static_cast<int>(kCpiLevels))
        return FieldWriteResult::Rejected;
    // A count of 4 is stored as 3.
    return m_writer.writeByte(vendor::kCPISteps, static_cast<std::uint8_t>(count - 1));
}

FieldWriteResult CpiSettings::setCurrentLevel(int levelIndex) {
    if (m_bulkTransfer)
        return FieldWriteResult::Suppressed;
    if (!isLevelIndex(levelIndex))
        return FieldWriteResult::Rejected;
    return m_writer.writeByte(user::kCurrentCPI, static_cast<std::uint8_t>(levelIndex));
}

FieldWriteResult CpiSettings::setLevelColourChannel(std::size_t level, ColourChannel channel,
                                                    std::uint8_t value) {
    if (m_bulkTransfer)
        return FieldWriteResult::Suppressed;
    if (!isLevel(level))
        return FieldWriteResult::Rejected;
    return m_writer.writeColourChannel(vendor::kCPICol[level - 1], channel, value);
}

FieldWriteResult CpiSettings::setLevelColour(std::size_t level, ColourTriple colour) {
    if (m_bulkTransfer)
        return FieldWriteResult::Suppressed;
    if (!isLevel(level))
        return FieldWriteResult::Rejected;
    const ColourField<VendorSection> field = vendor::kCPICol[level - 1];
    // All three channels and then the whole colour are written. The result is the first of them
    // that was not Sent.
    FieldWriteResult result = m_writer.writeColourChannel(field, ColourChannel::Red, colour.red);
    result =
        combined(result, m_writer.writeColourChannel(field, ColourChannel::Green, colour.green));
    result = combined(result, m_writer.writeColourChannel(field, ColourChannel::Blue, colour.blue));
    return combined(result, m_writer.writeColour(field, colour));
}

ReportRateChange CpiSettings::setReportRate(int entry) {
    if (m_bulkTransfer)
        return {FieldWriteResult::Suppressed, false};
    if (entry < 0 || entry >= kReportRateCount)
        return {FieldWriteResult::Rejected, false};
    // The old option is read before the write, so the flag tells whether entry differs from what
    // the copy held, whatever the write returns.
    const int lastKnown = optionItem(m_copies.vendor, vendor::kRepRate);
    const FieldWriteResult result = m_writer.writeOption(vendor::kRepRate, entry);
    return {result, entry != lastKnown};
}

} // namespace gm
