#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gm {

class DeviceLink;

// Single bytes of the MCU's XDATA memory, as the engineer page reads and writes them through
// its two hex edits: the address (up to four digits) and the value (up to two).
namespace xdata {
inline constexpr std::size_t kAddressDigits = 4;
inline constexpr std::size_t kValueDigits = 2;
inline constexpr std::string_view kInitialAddress = "7241";
inline constexpr std::string_view kInitialValue = "00";

struct Write {
    std::uint16_t address = 0;
    std::uint8_t value = 0;
};
// "Changed XData": the same three bytes, in this order, whatever the edits hold.
inline constexpr std::array<Write, 3> kChangedXData{
    {{0x7241, 0x01}, {0x7242, 0x06}, {0x7243, 0x01}}};
} // namespace xdata

// The edits' values: one to four (two) hex digits, nothing else; empty otherwise.
[[nodiscard]] std::optional<std::uint16_t> parseXDataAddress(std::string_view text);
[[nodiscard]] std::optional<std::uint8_t> parseXDataValue(std::string_view text);

// btn_XDataReadClick: the byte at the address as the value edit shows it (two upper-case hex
// digits). Empty when the address is not one, or the command frame did not go out; the value
// edit then keeps its text.
[[nodiscard]] std::optional<std::string> btn_XDataReadClick(DeviceLink& link,
                                                            std::string_view addressText);

// btn_XDataWriteClick: the value edit's byte to the address edit's address; no read-back. False
// (nothing sent) when either edit does not hold a hex number of its width.
bool btn_XDataWriteClick(DeviceLink& link, std::string_view addressText,
                         std::string_view valueText);

// btn_ChangeXDataClick: the three fixed writes.
void btn_ChangeXDataClick(DeviceLink& link);

} // namespace gm
