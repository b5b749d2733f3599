#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <span>

namespace gm {

enum class HidReportType : std::uint8_t { Input, Output, Feature };

enum class ReportDescriptorError {
    None,
    Empty,                // no bytes at all
    TruncatedItem,        // an item's data runs past the end of the descriptor
    InvalidReportId,      // Report ID 0 or above 255
    ReportSizeTooLarge,   // Report Size beyond the Linux HID core's limit
    ReportCountTooLarge,  // Report Count beyond the Linux HID core's limit
    ReportTooLong,        // one report's data would exceed the largest report buffer
    PushTooDeep,          // more nested Push items than the global stack holds
    PopWithoutPush,       // Pop with an empty global stack
    EndCollectionUnmatch, // End Collection without an open collection
    UnclosedCollection,   // the descriptor ends inside a collection
};

struct ParsedReportDescriptor;

// The report layout of one HID interface, reduced to what the program needs: which reports
// exist and how many bytes each takes on the wire.
//
// Lengths are counted the way Windows' HidP_GetCaps counts them: the report's data bits
// rounded up to whole bytes, plus one byte for the report ID. That byte is counted even when
// the descriptor declares no report IDs (the buffer then starts with a 0 byte), so a device's
// configuration interface with 7 data bytes per feature report has length 8.
class ReportDescriptor {
public:
    // Limits shared with the Linux HID core: a descriptor outside them never gets a hidraw
    // node, so rejecting it loses nothing.
    static constexpr std::uint32_t kMaxReportSizeBits = 256;
    static constexpr std::uint32_t kMaxReportCount = 12288;
    static constexpr std::uint32_t kMaxReportDataBytes = 16384;
    static constexpr std::size_t kMaxGlobalStackDepth = 4;

    [[nodiscard]] static ParsedReportDescriptor parse(std::span<const std::uint8_t> bytes);

    // Bytes of report `reportId` of `type`, report-ID byte included; 0 when the descriptor
    // declares no such report. Without report IDs every report is report 0.
    [[nodiscard]] std::uint16_t reportLength(HidReportType type, std::uint8_t reportId) const;

    // The longest report of `type`, report-ID byte included; 0 when there is none.
    [[nodiscard]] std::uint16_t maxReportLength(HidReportType type) const;

    // True when the descriptor declares report IDs, so every report starts with its ID.
    [[nodiscard]] bool usesReportIds() const { return m_usesReportIds; }

private:
    struct ReportTable {
        std::array<std::uint32_t, 256> bits{};
        std::bitset<256> present;
    };

    [[nodiscard]] const ReportTable& table(HidReportType type) const;
    [[nodiscard]] ReportTable& table(HidReportType type);

    // Adds one main item's bits to a report; false when the report grows beyond the limit.
    [[nodiscard]] bool addBits(HidReportType type, std::uint8_t reportId, std::uint64_t bits);

    std::array<ReportTable, 3> m_tables{};
    bool m_usesReportIds = false;
};

struct [[nodiscard]] ParsedReportDescriptor {
    ReportDescriptorError error = ReportDescriptorError::None;
    ReportDescriptor descriptor; // empty unless error == None

    [[nodiscard]] bool ok() const { return error == ReportDescriptorError::None; }
};

} // namespace gm
