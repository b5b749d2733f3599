/*
 * Turns the engineer page's hex text edits into an XDATA address and a byte, then turns its read,
 * write and fixed-change buttons into device link calls. A read sends a ReadXData command with the
 * address split into high and low bytes, fetches the answer and formats its first byte. A write
 * goes through WriteXData only after both edits parse, and its result is ignored.
 */
#include "operations/XDataAccess.h"

#include "config/FieldWriteText.h"
#include "device/DeviceLink.h"

namespace gm {

namespace {

// Accepts one to maxDigits hex digits in either case. Empty text, longer text or any other
// character gives nothing. With at most four digits the value stays at or below 0xFFFF, so the
// uint32 accumulator cannot overflow. For example, "1a" gives 1*16 + 10 = 26.
std::optional<std::uint32_t> parseHex(std::string_view text, std::size_t maxDigits) {
    if (text.empty() || text.size() > maxDigits)
        return std::nullopt;
    std::uint32_t value = 0;
    for (const char c : text) {
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return value;
}

// The address goes out as two command bytes: high() takes bits 8..15 and low() takes bits 0..7.
std::uint8_t high(std::uint16_t address) {
    return static_cast<std::uint8_t>(address >> 8);
}
std::uint8_t low(std::uint16_t address) {
    return static_cast<std::uint8_t>(address & 0xFF);
}

} // namespace

std::optional<std::uint16_t> parseXDataAddress(std::string_view text) {
    const auto value = parseHex(text, xdata::kAddressDigits);
    // The digit limit keeps the value within 16 bits, so the narrowing cast loses nothing.
    // parseXDataValue does the same with two digits and 8 bits.
    return value ? std::optional<std::uint16_t>(static_cast<std::uint16_t>(*value)) : std::nullopt;
}

std::optional<std::uint8_t> parseXDataValue(std::string_view text) {
    const auto value = parseHex(text, xdata::kValueDigits);
    return value ? std::optional<std::uint8_t>(static_cast<std::uint8_t>(*value)) : std::nullopt;
}

std::optional<std::string> btn_XDataReadClick(DeviceLink& link, std::string_view addressText) {
    const std::optional<std::uint16_t> address = parseXDataAddress(addressText);
    if (!address)
        return std::nullopt;
    // Command 2 with a one-byte answer; only a command frame that went out gives a value (a lost
    // answer reads as 0xFF, as every fetch does).
    if (!link.SendCommand(Command::ReadXData, high(*address), low(*address), 0, 1))
        return std::nullopt;
    // Whether the fetch succeeded is not checked; the first byte of DataIn() is formatted whatever
    // it holds.
    link.ReceiveData();
    return hexByteText(link.DataIn()[0]);
}

bool btn_XDataWriteClick(DeviceLink& link, std::string_view addressText,
                         std::string_view valueText) {
    const std::optional<std::uint16_t> address = parseXDataAddress(addressText);
    const std::optional<std::uint8_t> value = parseXDataValue(valueText);
    if (!address || !value)
        return false;
    (void)link.WriteXData(*address, *value); // no read-back, no message
    // True means only that both edits parsed. The write's outcome is not reported.
    return true;
}

void btn_ChangeXDataClick(DeviceLink& link) {
    for (const xdata::Write& write : xdata::kChangedXData)
        (void)link.WriteXData(write.address, write.value);
}

} // namespace gm
