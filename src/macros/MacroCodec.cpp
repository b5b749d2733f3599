/*
 * Converts between a macro's working list of text lines and the byte script the mouse stores, and
 * between macro names and their stored UTF-16 form. Encoding walks the lines after the header and
 * turns each recognised line into event bytes. It may wrap them in a repeat block for the stop
 * mode and always ends them with the end byte. Decoding measures the stored script with the
 * scanner and turns its events back into lines. It also derives the header, the delay mode and the
 * stop choice. ApplyStopMode rewrites the stop wrap of a stored script in place.
 */
#include "macros/MacroCodec.h"

#include "config/KeyTable.h"
#include "macros/ScriptScan.h"

#include <algorithm>
#include <charconv>

namespace gm {

namespace {

using script::EventKind;

constexpr std::size_t kFirstDelays = 4; // the delays that decide the delay mode
constexpr unsigned kMaxDelay = 65535;
constexpr std::uint8_t kRepeatKeepChoice = 0xFF; // FD FF: the page keeps its stop choice
constexpr std::size_t kStopWrapBytes = 3;        // FD n in front, FC behind
// A mouse-button line's code is 00 and the one-byte button event.
constexpr std::uint8_t kButtonLineMarker = 0x00;

std::uint8_t highByte(unsigned value) {
    return static_cast<std::uint8_t>((value >> 8) & 0xFF);
}
std::uint8_t lowByte(unsigned value) {
    return static_cast<std::uint8_t>(value & 0xFF);
}
// Two's complement: 0xFF gives -1 and 0x80 gives -128.
int signedByte(std::uint8_t value) {
    return value >= 128 ? value - 256 : value;
}

// A delay line's milliseconds: the text after the kind, read as a decimal number; 0 when it is
// not one, and at most 65535 (the wait event's range).
unsigned delayOf(std::string_view line) {
    // The first two characters are skipped as the kind. The tail "70000" gives 65535, "12a" or an
    // empty tail gives 0, and a number too large for 64 bits also gives 65535.
    const std::string_view digits = line.size() > 2 ? line.substr(2) : std::string_view{};
    unsigned long long value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error == std::errc::result_out_of_range)
        return kMaxDelay;
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty())
        return 0;
    return static_cast<unsigned>(std::min<unsigned long long>(value, kMaxDelay));
}

std::uint8_t stopValue(StopSetting stop) {
    // Until-released uses the scanner's repeat-while-held value; a cycle count is clamped to the
    // allowed range rather than refused.
    if (stop.mode == StopMode::UntilReleased)
        return script::kRepeatWhileHeld;
    return static_cast<std::uint8_t>(std::clamp(stop.count, kMinStopCount, kMaxStopCount));
}

// The bytes of a press or release line, when they form one whole event: a mouse button (one
// byte after the 00 marker) or a modifier or key event (two bytes).
bool appendKeyEvent(std::string_view line, std::vector<std::uint8_t>& out) {
    const auto key = macroline::parseKeyLine(line);
    if (!key)
        return false;
    // With the 00 marker the second byte is the button event. Otherwise the first byte is itself
    // the event code and the second its operand. A line that forms no whole press or release event
    // adds nothing.
    if (key->first == kButtonLineMarker) {
        const auto button = script::eventFor(key->second);
        if (!button ||
            (button->kind != EventKind::ButtonPress && button->kind != EventKind::ButtonRelease))
            return false;
        out.push_back(key->second);
        return true;
    }
    const auto event = script::eventFor(key->first);
    if (!event ||
        (event->kind != EventKind::ModifierPress && event->kind != EventKind::ModifierRelease &&
         event->kind != EventKind::KeyPress && event->kind != EventKind::KeyRelease))
        return false;
    out.push_back(key->first);
    out.push_back(key->second);
    return true;
}

std::string modifierName(std::uint8_t bit) {
    // Empty when no modifier has this bit; eventLine then drops the event's line.
    for (const ModifierKey& modifier : kModifierKeys) {
        if (modifier.bit == bit)
            return std::string(KeyIndexName(VirtualKeyToKeyIndex(modifier.virtualKey)));
    }
    return {};
}

// --- UTF-8 and UTF-16 --------------------------------------------------------------------------

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kSurrogateFirst = 0xD800;
constexpr char32_t kLowSurrogateFirst = 0xDC00;
constexpr char32_t kSurrogateLast = 0xDFFF;
constexpr char32_t kMaxCodePoint = 0x10FFFF;
constexpr char32_t kFirstSupplementary = 0x10000;

// Decodes one character from the front of text, advancing past it. Malformed input (a stray
// continuation byte, a cut or overlong sequence, a surrogate, a value past U+10FFFF) gives
// U+FFFD and advances by one byte.
char32_t nextCodePoint(std::string_view& text) {
    // Sequence length, payload bits of the lead byte and smallest value, by lead-byte pattern.
    struct Lead {
        unsigned char mask, pattern;
        std::size_t count;
        char32_t minimum;
    };
    static constexpr Lead kLeads[] = {
        {0x80, 0x00, 1, 0x00},
        {0xE0, 0xC0, 2, 0x80},
        {0xF0, 0xE0, 3, 0x800},
        {0xF8, 0xF0, 4, kFirstSupplementary},
    };
    // Needs a non-empty text, since the first byte is read unchecked; utf16Units calls it only
    // while bytes remain. For example, C3 A9 matches the two-byte lead: 0xC3 & 0x1F is 3, then (3
    // << 6) | 0x29 gives U+00E9.
    const auto first = static_cast<unsigned char>(text[0]);
    const Lead* lead = std::find_if(std::begin(kLeads), std::end(kLeads), [first](const Lead& l) {
        return (first & l.mask) == l.pattern;
    });
    const auto malformed = [&text] {
        text.remove_prefix(1);
        return kReplacement;
    };
    // Bytes F8-FF and lone continuation bytes 80-BF match no lead. A sequence cut short by the end
    // of the text is malformed too.
    if (lead == std::end(kLeads) || text.size() < lead->count)
        return malformed();
    char32_t value = first & static_cast<unsigned char>(~lead->mask);
    for (std::size_t i = 1; i < lead->count; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80)
            return malformed();
        value = (value << 6) | (next & 0x3Fu);
    }
    // The minimum rejects overlong forms: C0 80 decodes to 0, which is below 0x80, so it becomes
    // U+FFFD.
    if (value < lead->minimum || value > kMaxCodePoint ||
        (value >= kSurrogateFirst && value <= kSurrogateLast))
        return malformed();
    text.remove_prefix(lead->count);
    return value;
}

void appendUtf8(std::string& out, char32_t value) {
    auto put = [&out](char32_t byte) { out.push_back(static_cast<char>(byte)); };
    // Expects a value no greater than U+10FFFF; the four-byte branch takes everything from U+10000
    // up.
    if (value < 0x80) {
        put(value);
    } else if (value < 0x800) {
        put(0xC0 | (value >> 6));
        put(0x80 | (value & 0x3F));
    } else if (value < kFirstSupplementary) {
        put(0xE0 | (value >> 12));
        put(0x80 | ((value >> 6) & 0x3F));
        put(0x80 | (value & 0x3F));
    } else {
        put(0xF0 | (value >> 18));
        put(0x80 | ((value >> 12) & 0x3F));
        put(0x80 | ((value >> 6) & 0x3F));
        put(0x80 | (value & 0x3F));
    }
}

// The UTF-16 units of a text.
std::vector<char16_t> utf16Units(std::string_view text) {
    std::vector<char16_t> units;
    while (!text.empty()) {
        const char32_t value = nextCodePoint(text);
        // Values from U+10000 up become a surrogate pair: U+1F600 has offset F600, which gives
        // D83D and DE00.
        if (value < kFirstSupplementary) {
            units.push_back(static_cast<char16_t>(value));
        } else {
            const char32_t offset = value - kFirstSupplementary;
            units.push_back(static_cast<char16_t>(kSurrogateFirst + (offset >> 10)));
            units.push_back(static_cast<char16_t>(kLowSurrogateFirst + (offset & 0x3FF)));
        }
    }
    return units;
}

bool isHighSurrogate(char32_t unit) {
    return unit >= kSurrogateFirst && unit < kLowSurrogateFirst;
}
bool isLowSurrogate(char32_t unit) {
    return unit >= kLowSurrogateFirst && unit <= kSurrogateLast;
}

} // namespace

ScriptExtent scriptExtent(std::span<const std::uint8_t> store) {
    const script::ScanResult scan = script::scanScript(store);
    // When the scan ended, events leaves out the last scanned byte, the end byte.
    if (scan.ended())
        return {scan.length - 1, true};
    return {scan.length, false};
}

std::string scriptTrace(std::span<const std::uint8_t> script) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string trace;
    trace.reserve(script.size() * 2);
    // Writes two upper-case hex digits per byte with no separator, so 0B 13 gives "0B13".
    for (const std::uint8_t byte : script) {
        trace.push_back(kHex[byte >> 4]);
        trace.push_back(kHex[byte & 0x0F]);
    }
    return trace;
}

// --- encoding ----------------------------------------------------------------------------------

std::vector<std::uint8_t> encodeScript(const MacroWorkingList& list, StopSetting stop) {
    std::vector<std::uint8_t> events;
    bool ownRepeatBlock = false;
    const auto& lines = list.lines();
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        const auto kind = macroline::kindOf(line);
        if (!kind)
            continue;
        switch (*kind) {
        case macroline::Kind::Press:
        case macroline::Kind::Release:
            // An unparsable press or release line adds nothing, and the rest of the script still
            // encodes.
            appendKeyEvent(line, events);
            break;
        case macroline::Kind::Move:
            if (const auto move = macroline::parseMove(line)) {
                events.push_back(script::kMove);
                // Offsets keep only their low 8 bits, so -1 is stored as FF.
                events.push_back(static_cast<std::uint8_t>(move->x & 0xFF));
                events.push_back(static_cast<std::uint8_t>(move->y & 0xFF));
            }
            break;
        case macroline::Kind::RepeatStart:
            if (const auto count = macroline::parseRepeatCount(line)) {
                events.push_back(script::kRepeatStart);
                events.push_back(static_cast<std::uint8_t>(*count));
                // A repeat start in the list marks the list as holding its own repeat block, which
                // suppresses the stop wrap below.
                ownRepeatBlock = true;
            }
            break;
        case macroline::Kind::RepeatEnd:
            events.push_back(script::kRepeatEnd);
            break;
        case macroline::Kind::Delay: {
            const unsigned delay = delayOf(line);
            events.push_back(script::kWait);
            // The wait is stored high byte first: 1000 ms gives 03 E8.
            events.push_back(highByte(delay));
            events.push_back(lowByte(delay));
            break;
        }
        }
    }

    std::vector<std::uint8_t> script;
    script.reserve(events.size() + kStopWrapBytes + 1);
    // Play-once, or a repeat block of the list's own, leaves the events unwrapped; otherwise FD n
    // goes in front and FC behind. The end byte is appended in every case.
    const bool wrap = !ownRepeatBlock && stop.mode != StopMode::PlayOnce;
    if (wrap) {
        script.push_back(script::kRepeatStart);
        script.push_back(stopValue(stop));
    }
    script.insert(script.end(), events.begin(), events.end());
    if (wrap)
        script.push_back(script::kRepeatEnd);
    script.push_back(script::kEnd);
    return script;
}

StoreResult EncodeMacro(MacroWorkingList& list, StopSetting stop, std::span<std::uint8_t> store) {
    const std::vector<std::uint8_t> script = encodeScript(list, stop);
    // TooLong leaves the store and the trace untouched and reports the size that would be needed.
    if (script.size() > store.size())
        return {StoreStatus::TooLong, 0, script.size()};
    // Bytes past the script are zeroed, so nothing of an older, longer script stays behind.
    std::fill(store.begin(), store.end(), std::uint8_t{0});
    std::copy(script.begin(), script.end(), store.begin());
    list.setScriptTrace(scriptTrace(script));
    return {StoreStatus::Stored, script.size(), script.size()};
}

StoreResult ApplyStopMode(std::span<std::uint8_t> store, StopSetting stop) {
    // Play-once returns the default result and leaves the stored bytes as they are, including any
    // existing wrap.
    if (stop.mode == StopMode::PlayOnce)
        return {};
    const ScriptExtent extent = scriptExtent(store);
    const std::uint8_t value = stopValue(stop);
    // A whole FD n event at the front means the script is already wrapped.
    const bool wrapped = extent.events >= 2 && store[0] == script::kRepeatStart;
    // An existing wrap only gets its count rewritten and needs no extra bytes; otherwise three
    // bytes are added.
    const std::size_t needed = extent.length() + (wrapped ? 0 : kStopWrapBytes);
    if (needed > store.size())
        return {StoreStatus::TooLong, 0, needed};
    if (wrapped) {
        store[1] = value;
    } else {
        // For 5 event bytes, the events move to indices 2-6, FD n fills 0-1 and FC lands at 7. The
        // end byte then goes at needed - 1, and every later byte is zeroed.
        std::copy_backward(store.begin(), store.begin() + static_cast<long>(extent.events),
                           store.begin() + static_cast<long>(extent.events + 2));
        store[0] = script::kRepeatStart;
        store[1] = value;
        store[extent.events + 2] = script::kRepeatEnd;
    }
    store[needed - 1] = script::kEnd;
    std::fill(store.begin() + static_cast<long>(needed), store.end(), std::uint8_t{0});
    return {StoreStatus::Stored, needed, needed};
}

// --- decoding ----------------------------------------------------------------------------------

std::string eventLine(std::span<const std::uint8_t> event, bool repeatLines) {
    // Empty text means the event shows nothing. That covers an unknown or cut event, a modifier
    // with no name, the end byte, and repeat events when repeatLines is false.
    if (event.empty())
        return {};
    const auto code = script::eventFor(event[0]);
    if (!code || event.size() < code->length)
        return {};
    using macroline::Kind;
    switch (code->kind) {
    case EventKind::ModifierPress:
    case EventKind::ModifierRelease: {
        const std::string name = modifierName(event[1]);
        if (name.empty())
            return {};
        const Kind kind = code->kind == EventKind::ModifierPress ? Kind::Press : Kind::Release;
        return macroline::keyLine(kind, name, event[0], event[1]);
    }
    case EventKind::KeyPress:
    case EventKind::KeyRelease: {
        const Kind kind = code->kind == EventKind::KeyPress ? Kind::Press : Kind::Release;
        return macroline::keyLine(kind, KeyUsageName(event[1]), event[0], event[1]);
    }
    case EventKind::ButtonPress:
        return macroline::buttonLine(
            Kind::Press, static_cast<std::uint8_t>(event[0] & ~script::kButtonPressFlag));
    case EventKind::ButtonRelease:
        return macroline::buttonLine(Kind::Release, event[0]);
    case EventKind::Move:
        return macroline::moveLine(signedByte(event[1]), signedByte(event[2]));
    case EventKind::Wait:
        // Read high byte first, matching the encoder: 03 E8 reads back as 1000.
        return macroline::delayLine(static_cast<unsigned>(event[1] << 8 | event[2]));
    case EventKind::RepeatStart:
        return repeatLines ? macroline::repeatStartLine(event[1]) : std::string{};
    case EventKind::RepeatEnd:
        return repeatLines ? macroline::repeatEndLine() : std::string{};
    case EventKind::End:
        break;
    }
    return {};
}

DecodeResult DecodeMacro(std::span<const std::uint8_t> store, MacroWorkingList& list) {
    list.ClearList();
    const ScriptExtent extent = scriptExtent(store);
    DecodeResult result;
    result.ended = extent.ended;
    // The read count, and the trace built from it, include the end byte only when the scan found
    // one.
    result.read = extent.ended ? extent.length() : extent.events;

    std::vector<std::string> lines;
    std::array<unsigned, kFirstDelays> delays{};
    std::size_t delayCount = 0;
    std::optional<std::uint8_t> repeatValue;
    for (std::size_t i = 0; i < extent.events;) {
        const auto code = script::eventFor(store[i]);
        if (!code || code->length > extent.events - i)
            break; // the extent holds whole events only; never reached
        const auto event = store.subspan(i, code->length);
        // Every wait still becomes its own line; only the first four also feed the delay-mode
        // decision.
        if (code->kind == EventKind::Wait && delayCount < kFirstDelays)
            delays[delayCount++] = static_cast<unsigned>(event[1] << 8 | event[2]);
        if (code->kind == EventKind::RepeatStart)
            repeatValue = event[1]; // every repeat start sets it: the last one decides
        // Repeat events get no line here (repeatLines is false) and only shape the stop choice.
        if (std::string line = eventLine(event, false); !line.empty())
            lines.push_back(std::move(line));
        i += code->length;
    }

    // Unfilled slots stay 0, so a single wait of 50 gives {50,0,0,0}. That is neither all zero nor
    // all equal, so the mode is Recorded. No waits, or only zero waits, give None.
    const bool allZero = std::all_of(delays.begin(), delays.end(), [](unsigned d) { return !d; });
    const bool allEqual =
        std::all_of(delays.begin(), delays.end(), [&](unsigned d) { return d == delays[0]; });
    if (allZero) {
        result.delayMode = DelayMode::None;
        list.AppendLine(std::string(macroline::kHeaderNoDelays));
    } else if (allEqual) {
        result.delayMode = DelayMode::Fixed;
        result.fixedDelay = delays[0];
        list.AppendLine(macroline::fixedDelayHeader(std::to_string(delays[0])));
    } else {
        result.delayMode = DelayMode::Recorded;
        list.AppendLine(std::string(macroline::kHeaderRecordedDelays));
    }
    for (std::string& line : lines)
        list.AppendLine(std::move(line));

    // No repeat start gives None, FD FF keeps the page's choice, and any other count becomes
    // Cycles with that count.
    if (!repeatValue) {
        result.stop = StopChoice::None;
    } else if (*repeatValue == script::kRepeatWhileHeld) {
        result.stop = StopChoice::UntilReleased;
    } else if (*repeatValue == kRepeatKeepChoice) {
        result.stop = StopChoice::Unchanged;
    } else {
        result.stop = StopChoice::Cycles;
        result.stopCount = *repeatValue;
    }
    list.setScriptTrace(scriptTrace(store.first(result.read)));
    return result;
}

// --- names -------------------------------------------------------------------------------------

MacroNameBytes MacroNameStrToUnicode(std::string_view text) {
    const std::vector<char16_t> units = utf16Units(text);
    // Longer texts are cut to kMacroNameUnits units, and the unused units stay 0.
    std::size_t count = std::min(units.size(), kMacroNameUnits);
    if (count > 0 && isHighSurrogate(units[count - 1]))
        --count; // its low half did not fit
    MacroNameBytes name{};
    for (std::size_t i = 0; i < count; ++i) {
        // Each unit is stored high byte first.
        name[2 * i] = highByte(units[i]);
        name[2 * i + 1] = lowByte(units[i]);
    }
    return name;
}

bool macroNameFits(std::string_view text) {
    // Counts UTF-16 units, so a character above U+FFFF uses two of the allowed units.
    return utf16Units(text).size() <= kMacroNameUnits;
}

std::string macroNameText(std::span<const std::uint8_t, kMacroNameLength> name) {
    std::string text;
    for (std::size_t i = 0; i < kMacroNameUnits; ++i) {
        const char32_t unit = static_cast<char32_t>(name[2 * i] << 8 | name[2 * i + 1]);
        // A zero unit ends the name, and later units are ignored.
        if (unit == 0)
            break;
        // A high surrogate pairs only with a low one directly after it inside the name; a lone
        // half of either kind is shown as U+FFFD.
        if (isHighSurrogate(unit) && i + 1 < kMacroNameUnits) {
            const char32_t low = static_cast<char32_t>(name[2 * i + 2] << 8 | name[2 * i + 3]);
            if (isLowSurrogate(low)) {
                appendUtf8(text, kFirstSupplementary + ((unit - kSurrogateFirst) << 10) +
                                     (low - kLowSurrogateFirst));
                ++i;
                continue;
            }
        }
        appendUtf8(text, isHighSurrogate(unit) || isLowSurrogate(unit) ? kReplacement : unit);
    }
    return text;
}

bool isMacroNamePresent(std::span<const std::uint8_t> name) {
    if (name.size() < 2)
        return false;
    // Only the first unit is examined. A zero first unit counts as no name, and so does an FF in
    // either of its two bytes; fewer than two bytes also gives false.
    const bool bothZero = name[0] == 0 && name[1] == 0;
    const bool erased = name[0] == 0xFF || name[1] == 0xFF;
    return !bothZero && !erased;
}

} // namespace gm
