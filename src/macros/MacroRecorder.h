#pragma once

#include "macros/MacroCodec.h"
#include "macros/MacroEditing.h"
#include "macros/MacroLine.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gm {

// What the keyboard capture reports with every key event: the first key down since the last
// key up, any further key down while keys are held (the keyboard's own auto-repeat included),
// or a key up.
enum class KeyboardHookState { kh_On, kh_Off, kh_Repeat };

// The capture's key counter: key downs since the last key up. The input layer feeds it every
// key down and up of the keyboard and hands the resulting state to the recorder.
class KeyboardHookCounter {
public:
    KeyboardHookState keyDown();
    KeyboardHookState keyUp();
    int count() const { return m_count; }

private:
    int m_count = 0;
};

enum class MouseButton { Left, Right, Middle, Forward, Backward };

// How a recording spaces its events: the measured gap (0..65535 ms), the page's fixed delay,
// or no delay lines. Each page keeps its own choice and fixed delay.
struct DelaySetting {
    DelayMode mode = DelayMode::Recorded;
    unsigned fixedDelay = 1; // 1..65535 ms; larger values are taken as 65535, 0 as 1
};

// Line 0 of a recording: "10", "01" + the fixed delay, or "00".
[[nodiscard]] std::string headerLine(const DelaySetting& delay);

// The bytes of a store that events may fill: the store less the end byte, and less the
// repeat wrap (start, count, end of block) when the macro's stop mode adds one.
[[nodiscard]] std::size_t eventRoom(std::size_t storeBytes, bool stopModeWrap);

enum class RecordingMode { Idle, New, Insert, Fire };

struct RecordEventResult {
    bool recorded = false; // a line for the event was added
    bool stop = false;     // the recording ran out of room: stop it as its button would
};

// Turns live key and mouse-button events into macro lines in the working list.
//
// Key events follow the byte budget `RecordCapacity` (254) with a margin that keeps room for a
// press, its release and their delays (4 bytes when the running recording adds no delays, 10
// when it does). Mouse-button events are not held to that budget; instead every event, keys
// and buttons alike, is refused when it and its delay line would make the target's script
// outgrow its store (`eventRoom`). The store keeps room for the release (and its delay) of
// every press taken and not yet released: a press is taken only when it, its release and their
// delays fit besides, so the release of a taken press always fits the store.
// A refused event sets `StopRequested` and asks the caller to stop the recording, so a
// recording made only of clicks still ends before its script stops fitting.
//
// Threads: the recorder is not thread-safe. Every call, including the input events, must come
// from the one thread that owns the working list (the user-interface thread). Input captured on
// another thread is handed over with its time stamp, taken when the input arrived; delays
// come only from those time stamps, so queueing does not change them.
class MacroRecorder {
public:
    static constexpr int kRecordCapacity = 254;
    static constexpr int kMarginNoDelay = 4;
    static constexpr int kMarginWithDelays = 10;

    explicit MacroRecorder(MacroWorkingList& list) : m_list(list) {}

    // A new recording replaces the open macro. False while another recording runs. `room` is
    // the target's eventRoom: a library macro's store (less the stop-mode wrap when the macro
    // page wraps it) or the fire-macro record.
    bool startNew(const DelaySetting& delay, std::size_t room);
    // An insert recording puts its lines before or after the selected row. False while another
    // recording runs, without a selected row, or when `MacroBytes` is 254 or more.
    // `RecordedBytes` goes on from the last recording.
    bool startInsert(InsertSide side, const DelaySetting& delay, std::size_t room);
    // A fire recording replaces the open macro and takes the left button only.
    bool startFire(const DelaySetting& delay, std::size_t room);
    // Ends the running recording; gives the mode that ran (Idle when none did).
    RecordingMode stop();
    // Ends it as stop() does, after adding the releases of the keys and buttons still held (each
    // with its delay line, the last at `now`), latest press first, so the macro leaves no key
    // down. The store kept room for them since their presses were taken.
    RecordingMode stopReleasingHeld(std::uint32_t now);

    // A key event of the keyboard capture; `now` is its time stamp in milliseconds (a
    // wrapping 32-bit tick count). Taken during new and insert recordings only; keys the mouse
    // cannot play (see captureKey) are ignored.
    RecordEventResult keyEvent(int virtualKey, KeyboardHookState state, std::uint32_t now);
    // A mouse button going down or up.
    RecordEventResult mouseButton(MouseButton button, bool down, std::uint32_t now);

    // Set while the pointer is over one of the macro page's buttons, so the click on "Stop"
    // does not end up in the macro.
    void setPointerOverRecorderButton(bool over) { m_pointerOverRecorderButton = over; }
    bool PointerOverRecorderButton() const { return m_pointerOverRecorderButton; }

    // Bytes used in the device macro block; set by the block rebuild, grown by every recorded
    // line, saved when an insert recording starts and put back when the insertion is cancelled.
    void setMacroBytes(int bytes) { m_macroBytes = bytes; }
    int MacroBytes() const { return m_macroBytes; }
    void restoreMacroBytes() { m_macroBytes = m_savedMacroBytes; }

    RecordingMode mode() const { return m_mode; }
    bool Recording() const { return m_mode != RecordingMode::Idle; }
    bool InsertRecording() const { return m_mode == RecordingMode::Insert; }
    int InsertPosition() const { return m_insertPosition; }
    int RecordCapacity() const { return m_recordCapacity; }
    int RecordedBytes() const { return m_recordedBytes; }
    int LastKey() const { return m_lastKey; }
    int HeldCount() const { return m_heldCount; }
    bool StopRequested() const { return m_stopRequested; }
    std::optional<std::uint32_t> LastEventTick() const { return m_lastEventTick; }
    // Event bytes of the target's script so far, lines that were there before included.
    std::size_t scriptBytes() const { return m_scriptBytes; }

private:
    void begin(RecordingMode mode, const DelaySetting& delay, std::size_t room);
    void ensureHeader();
    // What a press or release comes from: a key (its virtual key) or a mouse button (its
    // release code), and the script bytes its press and its release take alike.
    struct Source {
        bool key = false;
        int code = 0;
        int bytes = 0;
        bool operator==(const Source&) const = default;
    };
    bool addPress(std::string line, const Source& press, std::uint32_t now);
    bool addRelease(std::string line, const Source& release, std::uint32_t now);
    // Adds the event's line after its delay line when both fit the store with `keep` bytes
    // left over; otherwise asks to stop.
    bool addEvent(std::string line, int bytes, std::uint32_t now, std::size_t keep);
    std::size_t releaseRoom(const Source& press) const;
    std::size_t heldRoom() const;
    void addLine(std::string line, int bytes);

    MacroWorkingList& m_list;
    RecordingMode m_mode = RecordingMode::Idle;
    DelaySetting m_delay;
    InsertSide m_insertSide = InsertSide::Before;
    int m_insertPosition = 0;
    int m_recordCapacity = kRecordCapacity;
    int m_recordedBytes = 0;
    int m_macroBytes = 0;
    int m_savedMacroBytes = 0;
    int m_lastKey = -1;
    int m_heldCount = 0;
    bool m_stopRequested = false;
    bool m_pointerOverRecorderButton = false;
    std::optional<std::uint32_t> m_lastEventTick;
    std::size_t m_room = 0;
    std::size_t m_scriptBytes = 0;
    std::vector<Source> m_held; // the presses taken and not yet released
};

} // namespace gm
