/*
 * Walks a HID report descriptor item by item. For each report type and report ID it sums the data
 * bits that Input, Output and Feature main items declare, using the Report Size, Report Count and
 * Report ID globals in force at that point. Push and Pop save and restore those globals, and
 * collections are only counted to check their nesting. Any malformed or over-limit item aborts the
 * parse with an empty descriptor. reportLength and maxReportLength then turn the stored bits into
 * byte lengths.
 */
#include "device/hidapi/ReportDescriptor.h"

#include <algorithm>
#include <optional>

namespace gm {

namespace {

// Short item prefix byte: bits 0-1 data size code, bits 2-3 item type, bits 4-7 tag.
constexpr std::uint8_t kSizeCodeMask = 0x03;
constexpr std::uint8_t kTypeShift = 2;
constexpr std::uint8_t kTypeMask = 0x03;
constexpr std::uint8_t kTagShift = 4;
// Indexed by the size code; code 3 means four data bytes, not three.
constexpr std::array<std::size_t, 4> kShortItemDataBytes{0, 1, 2, 4};

// Long item: prefix 0xFE, one byte data size, one byte long tag, then the data.
constexpr std::uint8_t kLongItemPrefix = 0xFE;
constexpr std::size_t kLongItemHeaderBytes = 3;

enum class ItemType : std::uint8_t { Main = 0, Global = 1, Local = 2, Reserved = 3 };

namespace MainTag {
constexpr std::uint8_t kInput = 0x8;
constexpr std::uint8_t kOutput = 0x9;
constexpr std::uint8_t kCollection = 0xA;
constexpr std::uint8_t kFeature = 0xB;
constexpr std::uint8_t kEndCollection = 0xC;
} // namespace MainTag

namespace GlobalTag {
constexpr std::uint8_t kReportSize = 0x7;
constexpr std::uint8_t kReportId = 0x8;
constexpr std::uint8_t kReportCount = 0x9;
constexpr std::uint8_t kPush = 0xA;
constexpr std::uint8_t kPop = 0xB;
} // namespace GlobalTag

constexpr std::uint32_t kMaxReportId = 255;

// The part of the global item state that decides report lengths. Push and Pop save and
// restore all of it, the report ID included.
struct GlobalState {
    std::uint32_t reportSize = 0;
    std::uint32_t reportCount = 0;
    std::uint8_t reportId = 0;
};

// Item data is an unsigned little-endian number of 0, 1, 2 or 4 bytes.
std::uint32_t littleEndianValue(std::span<const std::uint8_t> data) {
    // Builds the value from the last byte down, so {0x34, 0x12} gives 0x1234 and an empty span
    // gives 0.
    std::uint32_t value = 0;
    for (std::size_t i = data.size(); i > 0; --i) {
        value = (value << 8) | data[i - 1];
    }
    return value;
}

ParsedReportDescriptor failure(ReportDescriptorError error) {
    return ParsedReportDescriptor{error, ReportDescriptor{}};
}

} // namespace

ParsedReportDescriptor ReportDescriptor::parse(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) {
        return failure(ReportDescriptorError::Empty);
    }

    ParsedReportDescriptor result;
    ReportDescriptor& out = result.descriptor;
    GlobalState global;
    // Depth is capped at kMaxGlobalStackDepth entries, so a fifth nested Push fails instead of
    // growing the stack.
    std::array<GlobalState, kMaxGlobalStackDepth> stack{};
    std::size_t stackDepth = 0;
    std::size_t collectionDepth = 0;

    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const std::uint8_t prefix = bytes[pos];
        const std::size_t remaining = bytes.size() - pos;

        // The length checks are ordered so the subtraction never wraps. First come at least the
        // three header bytes, then the declared data size is checked against the bytes that follow
        // them.
        if (prefix == kLongItemPrefix) {
            // Long items carry vendor data that no report length depends on.
            if (remaining < kLongItemHeaderBytes ||
                remaining - kLongItemHeaderBytes < bytes[pos + 1]) {
                return failure(ReportDescriptorError::TruncatedItem);
            }
            pos += kLongItemHeaderBytes + bytes[pos + 1];
            continue;
        }

        // Example: prefix 0x75 has size code 1 (one data byte), type 1 (Global) and tag 7 (Report
        // Size). Here remaining is at least 1, so remaining - 1 cannot wrap.
        const std::size_t dataBytes = kShortItemDataBytes[prefix & kSizeCodeMask];
        if (remaining - 1 < dataBytes) {
            return failure(ReportDescriptorError::TruncatedItem);
        }
        const auto type = static_cast<ItemType>((prefix >> kTypeShift) & kTypeMask);
        const auto tag = static_cast<std::uint8_t>(prefix >> kTagShift);
        const std::uint32_t value = littleEndianValue(bytes.subspan(pos + 1, dataBytes));
        pos += 1 + dataBytes;

        if (type == ItemType::Main) {
            std::optional<HidReportType> reportType;
            switch (tag) {
            case MainTag::kInput:
                reportType = HidReportType::Input;
                break;
            case MainTag::kOutput:
                reportType = HidReportType::Output;
                break;
            case MainTag::kFeature:
                reportType = HidReportType::Feature;
                break;
            case MainTag::kCollection:
                ++collectionDepth;
                break;
            case MainTag::kEndCollection:
                if (collectionDepth == 0) {
                    return failure(ReportDescriptorError::EndCollectionUnmatch);
                }
                --collectionDepth;
                break;
            default:
                break; // reserved main tags declare no data
            }
            if (reportType) {
                // Report Size times Report Count, such as 8 bits times 7 giving 56 bits. The bits
                // go to the report named by the current Report ID, which is 0 until a Report ID
                // item appears.
                const std::uint64_t bits =
                    std::uint64_t{global.reportSize} * std::uint64_t{global.reportCount};
                if (!out.addBits(*reportType, global.reportId, bits)) {
                    return failure(ReportDescriptorError::ReportTooLong);
                }
            }
        } else if (type == ItemType::Global) {
            switch (tag) {
            case GlobalTag::kReportSize:
                if (value > kMaxReportSizeBits) {
                    return failure(ReportDescriptorError::ReportSizeTooLarge);
                }
                global.reportSize = value;
                break;
            case GlobalTag::kReportCount:
                if (value > kMaxReportCount) {
                    return failure(ReportDescriptorError::ReportCountTooLarge);
                }
                global.reportCount = value;
                break;
            case GlobalTag::kReportId:
                // ID 0 is rejected, though main items before the first Report ID item still land
                // in report 0.
                if (value == 0 || value > kMaxReportId) {
                    return failure(ReportDescriptorError::InvalidReportId);
                }
                global.reportId = static_cast<std::uint8_t>(value);
                out.m_usesReportIds = true;
                break;
            case GlobalTag::kPush:
                if (stackDepth == stack.size()) {
                    return failure(ReportDescriptorError::PushTooDeep);
                }
                // The whole state is saved, so a Pop also restores the earlier Report ID.
                stack[stackDepth++] = global;
                break;
            case GlobalTag::kPop:
                if (stackDepth == 0) {
                    return failure(ReportDescriptorError::PopWithoutPush);
                }
                global = stack[--stackDepth];
                break;
            default:
                break; // usage page, logical and physical ranges, units: no effect on lengths
            }
        }
        // Local items (usages, strings, designators) and reserved item types carry no length.
    }

    if (collectionDepth != 0) {
        return failure(ReportDescriptorError::UnclosedCollection);
    }
    return result;
}

std::uint16_t ReportDescriptor::reportLength(HidReportType type, std::uint8_t reportId) const {
    const ReportTable& reports = table(type);
    // An undeclared report gives 0. A declared one gives its bits rounded up to bytes plus the ID
    // byte, so 56 bits gives 8 and 57 gives 9.
    if (!reports.present.test(reportId)) {
        return 0;
    }
    // addBits keeps every report within kMaxReportDataBytes, so this fits in 16 bits.
    return static_cast<std::uint16_t>((reports.bits[reportId] + 7) / 8 + 1);
}

std::uint16_t ReportDescriptor::maxReportLength(HidReportType type) const {
    std::uint16_t longest = 0;
    // Scans every possible ID, 0 to 255, on each call.
    for (std::size_t id = 0; id < 256; ++id) {
        longest = std::max(longest, reportLength(type, static_cast<std::uint8_t>(id)));
    }
    return longest;
}

const ReportDescriptor::ReportTable& ReportDescriptor::table(HidReportType type) const {
    return m_tables[static_cast<std::size_t>(type)];
}

ReportDescriptor::ReportTable& ReportDescriptor::table(HidReportType type) {
    return m_tables[static_cast<std::size_t>(type)];
}

bool ReportDescriptor::addBits(HidReportType type, std::uint8_t reportId, std::uint64_t bits) {
    ReportTable& reports = table(type);
    const std::uint64_t total = std::uint64_t{reports.bits[reportId]} + bits;
    // The running total is checked in 64 bits against kMaxReportDataBytes * 8 = 131072 bits before
    // it is stored, so it always fits the 32-bit counter. A main item with zero bits still marks
    // the report present, giving it length 1.
    if (total > std::uint64_t{kMaxReportDataBytes} * 8) {
        return false;
    }
    reports.bits[reportId] = static_cast<std::uint32_t>(total);
    reports.present.set(reportId);
    return true;
}

} // namespace gm
