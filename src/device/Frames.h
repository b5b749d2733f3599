#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace gm {

// Every exchange with the mouse is an 8-byte HID feature report; byte 0 is the report ID.
inline constexpr std::size_t kFrameLength = 8;
inline constexpr std::size_t kDataPayloadLength = 7; // a data frame carries bytes 1..7

inline constexpr std::uint8_t kCommandReportId = 0x40; // host -> mouse command frames
inline constexpr std::uint8_t kDataReportId = 0x41;    // data frames, both directions
inline constexpr std::uint8_t kStatusReportId = 0x42;  // input report: button events

// Byte 1 of a command frame. Bytes 2..7 are the command's parameters, big-endian where a
// parameter spans two bytes.
enum class Command : std::uint8_t {
    WriteXData = 1,       // addr hi, addr lo, value
    ReadXData = 2,        // addr hi, addr lo, 0, 1; one data frame in
    WriteSetting = 5,     // 0, offset, d0, d1, d2, count  |  1, offset, c0..c3 (key setting)
    ReadSettingBlock = 6, // offset hi, offset lo, 0, length; data frames in
    WriteMemory = 7,      // addr hi, addr lo, len hi, len lo; data frames out
    ReadMemory = 9,       // addr hi, addr lo, len hi, len lo; data frames in
    QueryChipId = 13,     // one data frame in: identity, ':'
    Restart = 14,
};

// Byte 2 of a WriteSetting command frame says what follows.
inline constexpr std::uint8_t kWriteSettingBytes = 0; // 1..3 setting bytes and their count
inline constexpr std::uint8_t kWriteSettingKey = 1;   // one 4-byte function code

inline constexpr std::uint8_t kChipIdMarker = ':'; // second byte of a valid identity answer

// Status report byte 3: which of the mouse's own keys was pressed, 0 on release.
inline constexpr std::size_t kStatusEventByte = 3;
enum class StatusEvent : std::uint8_t {
    Released = 0,
    CpiKey = 1,
    CpiUpKey = 2,
    CpiDownKey = 4,
    ProfileKey = 8,
};

using Frame = std::array<std::uint8_t, kFrameLength>;

// Number of data frames that carry a run of `length` bytes, 7 per frame.
constexpr std::size_t dataFrameCount(std::size_t length) {
    return (length + kDataPayloadLength - 1) / kDataPayloadLength;
}

} // namespace gm
