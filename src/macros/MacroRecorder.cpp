/*
 * Turns captured key and mouse-button events into macro lines and keeps the byte counts that
 * decide whether each line still fits. startNew, startInsert and startFire set the target's
 * counters and call begin to reset the per-recording state; startNew and startFire also clear the
 * list and add the delay-mode header. keyEvent and mouseButton choose press or release and pass
 * the line to addPress or addRelease, which work out how many bytes must stay free for the
 * releases of presses still held. addEvent puts a delay line first when a delay mode is on and an
 * earlier event set the tick, and addLine counts the bytes and appends the line or inserts it at
 * the moving insert position. stopReleasingHeld adds the missing releases from m_held before stop
 * returns the mode to Idle.
 */
#include "macros/MacroRecorder.h"

#include "macros/ScriptScan.h"

#include <algorithm>

namespace gm {

namespace {

using macroline::Kind;

// Bytes each recorded line adds to the script: a wait event, a key event, a button event.
constexpr int kDelayLineBytes = 3;
constexpr int kKeyLineBytes = 2;
constexpr int kButtonLineBytes = 1;
// The end byte of a script: eventRoom keeps it out of the room, and startInsert takes it off the
// encoded size of the existing events.
constexpr std::size_t kEndBytes = 1;
constexpr std::size_t kStopModeWrapBytes = 3; // FD n before the events, FC after them

// Bounds shared by headerLine and begin, so the header text and the fixed delay lines agree: a
// fixed delay of 0 becomes 1, and 70000 becomes 65535.
constexpr unsigned kMinFixedDelay = 1;
constexpr unsigned kMaxFixedDelay = 65535;

struct EventBytes {
    std::uint8_t first;
    std::uint8_t second;
};

// The table is searched by virtual key; for a modifier key the usage argument is ignored and the
// modifier's bit is used as the second byte instead.
EventBytes keyEventBytes(int virtualKey, std::uint8_t usage, Kind kind) {
    const bool press = kind == Kind::Press;
    // The modifier keys are recorded as modifier events (81 m / 01 m), every other key as a key
    // event with its HID usage (82 u / 02 u).
    for (const ModifierKey& modifier : kModifierKeys) {
        if (modifier.virtualKey == virtualKey)
            return {press ? script::kModifierPress : script::kModifierRelease, modifier.bit};
    }
    return {press ? script::kKeyPress : script::kKeyRelease, usage};
}

// Maps each button to the code its line and Source carry; the return after the switch is reached
// only by a value outside the five enumerators.
std::uint8_t buttonCode(MouseButton button) {
    switch (button) {
    case MouseButton::Left:
        return script::kLeftButton;
    case MouseButton::Right:
        return script::kRightButton;
    case MouseButton::Middle:
        return script::kMiddleButton;
    case MouseButton::Forward:
        return script::kForwardButton;
    case MouseButton::Backward:
        return script::kBackwardButton;
    }
    return script::kLeftButton;
}

} // namespace

// The first down after a key up gives kh_On; every later down before a key up gives kh_Repeat,
// whether it is auto-repeat or a second key.
KeyboardHookState KeyboardHookCounter::keyDown() {
    ++m_count;
    return m_count == 1 ? KeyboardHookState::kh_On : KeyboardHookState::kh_Repeat;
}

// Any key up clears the whole count: with two keys held and one let go, the next down of either
// key is reported as kh_On again.
KeyboardHookState KeyboardHookCounter::keyUp() {
    m_count = 0;
    return KeyboardHookState::kh_Off;
}

// DelayMode::None, and any value outside the three cases, gives "00". A fixed delay of 250 gives
// "01" followed by "250"; a fixed delay of 0 is written as "1".
std::string headerLine(const DelaySetting& delay) {
    switch (delay.mode) {
    case DelayMode::Recorded:
        return std::string(macroline::kHeaderRecordedDelays);
    case DelayMode::Fixed:
        return macroline::fixedDelayHeader(
            std::to_string(std::clamp(delay.fixedDelay, kMinFixedDelay, kMaxFixedDelay)));
    case DelayMode::None:
        break;
    }
    return std::string(macroline::kHeaderNoDelays);
}

// Example: a 256-byte store with a wrap reserves 1 + 3 bytes and leaves 252; without a wrap it
// leaves 255. A store no larger than the reserve gives 0 instead of wrapping around.
std::size_t eventRoom(std::size_t storeBytes, bool stopModeWrap) {
    const std::size_t reserved = kEndBytes + (stopModeWrap ? kStopModeWrapBytes : 0);
    return storeBytes > reserved ? storeBytes - reserved : 0;
}

// Shared reset for all three start methods. It leaves the list, the byte counters and
// m_recordCapacity to the caller. Clearing the tick means the first event of the recording gets no
// delay line.
void MacroRecorder::begin(RecordingMode mode, const DelaySetting& delay, std::size_t room) {
    m_mode = mode;
    m_delay = delay;
    m_delay.fixedDelay = std::clamp(delay.fixedDelay, kMinFixedDelay, kMaxFixedDelay);
    m_room = room;
    m_stopRequested = false;
    m_lastEventTick.reset();
    m_lastKey = -1;
    // Releases of keys held since before the start would otherwise leave a count below zero
    // that makes the next press of that key look like auto-repeat.
    m_heldCount = 0;
    m_held.clear();
}

// The counters restart at zero because the list is cleared. ensureHeader has to run after begin,
// since the header is built from the m_delay that begin stores.
bool MacroRecorder::startNew(const DelaySetting& delay, std::size_t room) {
    if (Recording())
        return false;
    m_list.ClearList();
    m_recordCapacity = kRecordCapacity;
    m_recordedBytes = 0;
    m_scriptBytes = 0;
    begin(RecordingMode::New, delay, room);
    ensureHeader();
    return true;
}

// Unlike startNew, this keeps the list and leaves m_recordedBytes as it was. m_scriptBytes starts
// from the encoded size of the lines already present, so inserted lines share the store with them.
// MacroBytes is saved here for restoreMacroBytes.
bool MacroRecorder::startInsert(InsertSide side, const DelaySetting& delay, std::size_t room) {
    const int row = m_list.selectedRow();
    if (Recording() || row < 0 || m_macroBytes >= kRecordCapacity)
        return false;
    m_recordCapacity = kRecordCapacity;
    m_savedMacroBytes = m_macroBytes;
    m_insertSide = side;
    m_insertPosition = row;
    // The events already in the macro share the store with the inserted ones.
    m_scriptBytes = encodeScript(m_list, StopSetting{}).size() - kEndBytes;
    begin(RecordingMode::Insert, delay, room);
    return true;
}

// Clears the list and counters like startNew but leaves m_recordCapacity as it stands; the left
// button is then the only input taken.
bool MacroRecorder::startFire(const DelaySetting& delay, std::size_t room) {
    if (Recording())
        return false;
    m_list.ClearList();
    m_recordedBytes = 0;
    m_scriptBytes = 0;
    begin(RecordingMode::Fire, delay, room);
    ensureHeader();
    return true;
}

// Only the mode, stop request and tick are reset; m_held and m_heldCount stay until begin clears
// them at the next start.
RecordingMode MacroRecorder::stop() {
    const RecordingMode stopped = m_mode;
    m_mode = RecordingMode::Idle;
    m_stopRequested = false;
    m_lastEventTick.reset();
    return stopped;
}

// Releases are built from m_held back to front, so the latest press is released first. A key that
// captureKey no longer resolves gets an empty name and usage 0. If addEvent refuses, the loop ends
// and stop clears the stop request it set.
RecordingMode MacroRecorder::stopReleasingHeld(std::uint32_t now) {
    if (Recording()) {
        while (!m_held.empty()) {
            const Source press = m_held.back();
            std::string line;
            if (press.key) {
                const auto key = captureKey(press.code);
                const EventBytes bytes =
                    keyEventBytes(press.code, key ? key->usage : 0, Kind::Release);
                line = macroline::keyLine(Kind::Release, key ? key->name : std::string(),
                                          bytes.first, bytes.second);
            } else {
                line = macroline::buttonLine(Kind::Release, static_cast<std::uint8_t>(press.code));
            }
            m_held.pop_back();
            // The room kept for the held releases is theirs: nothing else is kept now.
            if (!addEvent(std::move(line), press.bytes, now, 0))
                break;
        }
        m_heldCount = 0;
    }
    return stop();
}

// Idle and Fire recordings ignore keys. The margin keeps presses below the capacity: with delays,
// 254 − 10 means a press fits only while m_recordedBytes is under 244. Releases are taken up to
// 254 itself. A press that does not fit still counts as held and raises the stop request.
RecordEventResult MacroRecorder::keyEvent(int virtualKey, KeyboardHookState state,
                                          std::uint32_t now) {
    if (m_mode != RecordingMode::New && m_mode != RecordingMode::Insert)
        return {};
    if (m_stopRequested)
        return {false, true};
    const auto key = captureKey(virtualKey);
    if (!key)
        return {};
    ensureHeader();

    const int margin = m_delay.mode == DelayMode::None ? kMarginNoDelay : kMarginWithDelays;
    const bool pressFits = m_recordCapacity - margin > m_recordedBytes;
    std::optional<Kind> kind;
    switch (state) {
    case KeyboardHookState::kh_On:
        // A further kh_On for the last key while a key is held is treated as that key's repeat and
        // dropped.
        if (virtualKey == m_lastKey && m_heldCount != 0)
            return {};
        if (pressFits)
            kind = Kind::Press;
        else
            m_stopRequested = true;
        m_lastKey = virtualKey;
        ++m_heldCount;
        break;
    case KeyboardHookState::kh_Repeat:
        // Auto-repeat of the last key pressed is dropped; a kh_Repeat for a different key is a
        // real second press.
        if (virtualKey == m_lastKey)
            return {};
        ++m_heldCount;
        if (pressFits)
            kind = Kind::Press;
        else
            m_stopRequested = true;
        m_lastKey = virtualKey;
        break;
    case KeyboardHookState::kh_Off:
        if (m_recordedBytes < m_recordCapacity)
            kind = Kind::Release;
        else
            m_stopRequested = true;
        m_lastKey = virtualKey;
        // Held at zero, so a release of a key held before the start does not drive the count
        // negative.
        m_heldCount = std::max(m_heldCount - 1, 0);
        break;
    }

    RecordEventResult result;
    if (kind) {
        const EventBytes bytes = keyEventBytes(virtualKey, key->usage, *kind);
        std::string line = macroline::keyLine(*kind, key->name, bytes.first, bytes.second);
        const Source event{true, virtualKey, kKeyLineBytes};
        result.recorded = *kind == Kind::Press ? addPress(std::move(line), event, now)
                                               : addRelease(std::move(line), event, now);
    }
    result.stop = m_recordedBytes > m_recordCapacity || m_stopRequested;
    return result;
}

// Buttons are taken in every running mode, Fire included, and are not held to the RecordCapacity
// margin; only the store room in addEvent limits them.
RecordEventResult MacroRecorder::mouseButton(MouseButton button, bool down, std::uint32_t now) {
    if (m_mode == RecordingMode::Idle)
        return {};
    if (m_stopRequested)
        return {false, true};
    if (button == MouseButton::Left && m_pointerOverRecorderButton)
        return {};
    if (m_mode == RecordingMode::Fire && button != MouseButton::Left)
        return {};
    ensureHeader();
    const std::uint8_t code = buttonCode(button);
    std::string line = macroline::buttonLine(down ? Kind::Press : Kind::Release, code);
    const Source event{false, code, kButtonLineBytes};
    RecordEventResult result;
    result.recorded =
        down ? addPress(std::move(line), event, now) : addRelease(std::move(line), event, now);
    result.stop = m_stopRequested;
    return result;
}

// Adds the header only when the list is empty, so calling it before every event is harmless.
void MacroRecorder::ensureHeader() {
    if (m_list.lines().empty())
        m_list.AppendLine(headerLine(m_delay));
}

// The bytes a release takes: in a delay mode it always gets a delay line, as the press before
// it has set the last event's tick.
std::size_t MacroRecorder::releaseRoom(const Source& press) const {
    // Example: a key release in a delay mode takes 2 + 3 = 5 bytes; a button release with no
    // delays takes 1.
    const int delay = m_delay.mode != DelayMode::None ? kDelayLineBytes : 0;
    return static_cast<std::size_t>(press.bytes + delay);
}

std::size_t MacroRecorder::heldRoom() const {
    std::size_t room = 0;
    for (const Source& press : m_held)
        room += releaseRoom(press);
    return room;
}

// Example in a delay mode with one key already held: a new key press needs 2 + 3 bytes itself and
// keeps 5 + 5 free for both releases. It is added to m_held only after addEvent accepted it.
bool MacroRecorder::addPress(std::string line, const Source& press, std::uint32_t now) {
    if (!addEvent(std::move(line), press.bytes, now, heldRoom() + releaseRoom(press)))
        return false;
    m_held.push_back(press);
    return true;
}

// Source equality covers kind, code and bytes. A release with no matching held press, such as a
// key held since before the start, still keeps the full held room.
bool MacroRecorder::addRelease(std::string line, const Source& release, std::uint32_t now) {
    // The release of a taken press uses the room kept for it.
    const auto held = std::find(m_held.begin(), m_held.end(), release);
    // The subtraction cannot go below zero, because the matched press's room is one term of
    // heldRoom.
    const std::size_t keep = heldRoom() - (held != m_held.end() ? releaseRoom(*held) : 0);
    if (!addEvent(std::move(line), release.bytes, now, keep))
        return false;
    if (held != m_held.end())
        m_held.erase(held);
    return true;
}

// Example: with room 100, m_scriptBytes 90, a key event with a delay needs 5 and keep is 5; 90 + 5
// + 5 is not over 100, so both lines are added. Refusal adds nothing and only sets the stop
// request.
bool MacroRecorder::addEvent(std::string line, int bytes, std::uint32_t now, std::size_t keep) {
    const bool withDelay = m_delay.mode != DelayMode::None && m_lastEventTick.has_value();
    const auto needed = static_cast<std::size_t>(bytes + (withDelay ? kDelayLineBytes : 0));
    if (m_scriptBytes + needed + keep > m_room) {
        m_stopRequested = true;
        return false;
    }
    if (withDelay) {
        // Unsigned subtraction keeps the gap right across a wrap of the tick count.
        const std::uint32_t gap = m_delay.mode == DelayMode::Recorded
                                      ? static_cast<std::uint32_t>(now - *m_lastEventTick)
                                      : m_delay.fixedDelay;
        addLine(macroline::delayLine(gap), kDelayLineBytes);
    }
    // The tick is set even by the first event, which had no delay line, so every later event gets
    // one.
    if (m_delay.mode != DelayMode::None)
        m_lastEventTick = now;
    addLine(std::move(line), bytes);
    return true;
}

// The delay lines go through here too, so all three counters include them. In an insert recording
// the position moves on after each line so the next line lands after it, and the selection follows
// the newest line.
void MacroRecorder::addLine(std::string line, int bytes) {
    m_recordedBytes += bytes;
    m_macroBytes += bytes;
    m_scriptBytes += static_cast<std::size_t>(bytes);
    if (m_mode != RecordingMode::Insert) {
        m_list.AppendLine(std::move(line));
        return;
    }
    m_list.InsertLine(insertLinePosition(m_insertPosition, m_insertSide), std::move(line));
    ++m_insertPosition;
    m_list.selectRow(m_insertPosition);
}

} // namespace gm
