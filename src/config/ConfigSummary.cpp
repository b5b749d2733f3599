#include "config/ConfigSummary.h"

#include <sstream>

namespace gm {

namespace {

// The few fields the summary shows (image offsets).
constexpr std::size_t kOption0 = 4;    // bits 5-4: report rate
constexpr std::size_t kCpiSteps = 43;  // number of CPI levels - 1
constexpr std::size_t kCpiValues = 44; // 4-bit value index per level, low nibble first
constexpr std::size_t kUsbDesc = 111;  // 16-byte product string
constexpr std::size_t kUsbDescLength = 16;
constexpr std::size_t kProfileByte = 0; // user section: bits 3-0 current profile
constexpr std::size_t kLedTypeMode = 1; // user section
constexpr std::size_t kCurrentCpi = 2;  // user section
constexpr std::uint8_t kHiddenLevel = 15;

constexpr int kReportRatesHz[] = {125, 250, 500, 1000};
constexpr int kCpiValueTable[] = {200,  400,  600,  800,  1000, 1200,
                                  1600, 2000, 2400, 3200, 4800, 6400};

std::uint8_t cpiValueIndex(const VendorSection& vendor, std::size_t level) {
    const std::uint8_t byte = vendor[kCpiValues + level / 2];
    return level % 2 == 0 ? byte & 0x0F : static_cast<std::uint8_t>(byte >> 4);
}

std::string ledType(std::uint8_t value) {
    const unsigned type = value >> 6;
    if (type == 0)
        return "RGB, mode " + std::to_string(value & 0x0F);
    if (type == 1)
        return "Sync, mode " + std::to_string(value & 0x0F);
    if (type == 2 && (value & 0x30) == 0)
        return "MCULED, mode " + std::to_string(value & 0x0F);
    return "NT, " + std::to_string(((value >> 4) & 0x07) + 1) + " LEDs, mode " +
           std::to_string(value & 0x0F);
}

} // namespace

std::string productString(const VendorSection& vendor) {
    std::string text;
    for (std::size_t i = 0; i < kUsbDescLength && vendor[kUsbDesc + i] != 0; ++i)
        text += static_cast<char>(vendor[kUsbDesc + i]);
    return text;
}

std::string describeConfig(const MouseConfig& config) {
    const VendorSection& vendor = config.copies.vendor;
    const UserSection& user = config.copies.user;
    std::ostringstream out;
    out << "Report rate:    " << kReportRatesHz[(vendor[kOption0] >> 4) & 0x03] << " Hz\n";

    const unsigned levels = (vendor[kCpiSteps] & 0x07u) + 1;
    out << "CPI levels:    ";
    for (std::size_t level = 0; level < levels; ++level) {
        const std::uint8_t index = cpiValueIndex(vendor, level);
        out << ' ';
        if (index < std::size(kCpiValueTable))
            out << kCpiValueTable[index];
        else
            out << (index == kHiddenLevel ? "(hidden)" : "(invalid)");
    }
    out << "\nCurrent CPI:    level " << static_cast<int>(user[kCurrentCpi]) + 1 << '\n';
    out << "Current profile: " << (user[kProfileByte] & 0x0F) + 1 << '\n';
    out << "LED:            " << ledType(user[kLedTypeMode]) << '\n';

    for (std::size_t p = 0; p < layout::kProfileCount; ++p) {
        out << "Profile " << p + 1 << " keys: ";
        for (std::size_t k = 0; k < layout::kKeysPerProfile; ++k)
            out << ' ' << config.functionCodes[p * layout::kKeysPerProfile + k];
        out << '\n';
    }
    out << "Combo keys:    ";
    for (std::size_t c = 0; c < layout::kComboKeyCount; ++c)
        out << ' ' << config.functionCodes[layout::kProfileCount * layout::kKeysPerProfile + c];
    out << '\n';
    return out.str();
}

} // namespace gm
