#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace gm {

// The byte language the mouse plays macros from. A script is a run of events ending with the
// end byte; every event starts with its code byte and has a fixed length. Device macros,
// library macros and fire macros all use it; only the store a script lives in differs.
namespace script {

enum class EventKind {
    End,             // 00
    ModifierPress,   // 81 m   (m: 01 Ctrl, 02 Shift, 04 Alt, 08 left Win, 80 right Win)
    ModifierRelease, // 01 m
    KeyPress,        // 82 u   (u: HID keyboard usage)
    KeyRelease,      // 02 u
    ButtonPress,     // A1 left, A2 right, A4 middle, A8 forward, B0 backward
    ButtonRelease,   // 21, 22, 24, 28, 30
    Move,            // 04 x y (signed bytes)
    Wait,            // FE h l (milliseconds, high byte first)
    RepeatStart,     // FD n   (0: while the macro's button is held, 1-254: n times)
    RepeatEnd,       // FC
};

inline constexpr std::uint8_t kEnd = 0x00;
inline constexpr std::uint8_t kModifierPress = 0x81;
inline constexpr std::uint8_t kModifierRelease = 0x01;
inline constexpr std::uint8_t kKeyPress = 0x82;
inline constexpr std::uint8_t kKeyRelease = 0x02;
inline constexpr std::uint8_t kMove = 0x04;
inline constexpr std::uint8_t kWait = 0xFE;
inline constexpr std::uint8_t kRepeatStart = 0xFD;
inline constexpr std::uint8_t kRepeatEnd = 0xFC;

// Mouse buttons: the press code is the release code with bit 7 set.
inline constexpr std::uint8_t kButtonPressFlag = 0x80;
inline constexpr std::uint8_t kLeftButton = 0x21;
inline constexpr std::uint8_t kRightButton = 0x22;
inline constexpr std::uint8_t kMiddleButton = 0x24;
inline constexpr std::uint8_t kForwardButton = 0x28;
inline constexpr std::uint8_t kBackwardButton = 0x30;
inline constexpr std::uint8_t press(std::uint8_t button) {
    return button | kButtonPressFlag;
}

// The repeat count that means "while the macro's button is held".
inline constexpr std::uint8_t kRepeatWhileHeld = 0x00;

struct EventCode {
    std::uint8_t code;
    EventKind kind;
    std::uint8_t length; // code byte included
};

inline constexpr std::array<EventCode, 19> kEventCodes = {{
    {kEnd, EventKind::End, 1},
    {kModifierPress, EventKind::ModifierPress, 2},
    {kModifierRelease, EventKind::ModifierRelease, 2},
    {kKeyPress, EventKind::KeyPress, 2},
    {kKeyRelease, EventKind::KeyRelease, 2},
    {press(kLeftButton), EventKind::ButtonPress, 1},
    {press(kRightButton), EventKind::ButtonPress, 1},
    {press(kMiddleButton), EventKind::ButtonPress, 1},
    {press(kForwardButton), EventKind::ButtonPress, 1},
    {press(kBackwardButton), EventKind::ButtonPress, 1},
    {kLeftButton, EventKind::ButtonRelease, 1},
    {kRightButton, EventKind::ButtonRelease, 1},
    {kMiddleButton, EventKind::ButtonRelease, 1},
    {kForwardButton, EventKind::ButtonRelease, 1},
    {kBackwardButton, EventKind::ButtonRelease, 1},
    {kMove, EventKind::Move, 3},
    {kWait, EventKind::Wait, 3},
    {kRepeatStart, EventKind::RepeatStart, 2},
    {kRepeatEnd, EventKind::RepeatEnd, 1},
}};

// The event a code byte starts, or nothing when the byte starts no event.
[[nodiscard]] std::optional<EventCode> eventFor(std::uint8_t code);

enum class ScanStop {
    Ended,      // the end byte was reached inside the store
    RunsPast,   // the store ends before the end byte, possibly in the middle of an event
    NotAnEvent, // a byte that starts no event
};

struct ScanResult {
    ScanStop stop = ScanStop::RunsPast;
    // Ended: the script length, end byte included. Otherwise: the offset of the first byte
    // that is not part of a whole event (the foreign byte, or the start of the cut event).
    std::size_t length = 0;
    bool ended() const { return stop == ScanStop::Ended; }
};

// Walks the script that starts at the first byte of the store, event by event, and says where
// it ends. Reads only bytes of the store and at most one step per byte.
[[nodiscard]] ScanResult scanScript(std::span<const std::uint8_t> store);

// The script length (end byte included) when the script ends inside the store.
[[nodiscard]] std::optional<std::size_t> scriptLength(std::span<const std::uint8_t> store);

} // namespace script
} // namespace gm
