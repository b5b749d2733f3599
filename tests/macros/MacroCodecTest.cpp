/*
 * Exercises the conversion between a macro's text lines and the byte script held in a library
 * store. Encoding skips the header line and turns each event line into its bytes. It can wrap them
 * in an FD count … FC repeat block and ends with 00, and EncodeMacro also writes the store and the
 * list's hex script trace. DecodeMacro reads bytes back into lines, chooses a header from the
 * first delays, and reports the stop mode, how many bytes it read and whether it met the end byte.
 * ApplyStopMode edits a stored script in place, the name helpers map text to 16-byte UTF-16 names,
 * and round-trip and fuzz tests tie the two directions together.
 */
#include "macros/MacroCodec.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace gm {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Lines = std::vector<std::string>;

MacroWorkingList listOf(const Lines& lines) {
    MacroWorkingList list;
    for (const std::string& line : lines)
        list.AppendLine(line);
    return list;
}

// Drops the header, because decoding derives it from the delays. kCtrlA's 0150 comes back as 10
// (three delays of 50, not four), so only event lines can be compared across a round trip.
Lines eventLines(const MacroWorkingList& list) {
    const auto& lines = list.lines();
    return lines.empty() ? Lines{} : Lines(lines.begin() + 1, lines.end());
}

// Each key line encodes to its two CODE bytes and each 0 50 to FE 00 32, the delay as a 16-bit
// value high byte first (50 is 0x32), giving the 17 bytes below.
const Lines kCtrlA = {"0150", "1 Ctrl CODE:8101", "0 50", "1 A CODE:8204",
                      "0 50", "2 A CODE:0204",    "0 50", "2 Ctrl CODE:0101"};
const Bytes kCtrlAEvents = {0x81, 0x01, 0xFE, 0x00, 0x32, 0x82, 0x04, 0xFE, 0x00,
                            0x32, 0x02, 0x04, 0xFE, 0x00, 0x32, 0x01, 0x01};

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// --- encoding ----------------------------------------------------------------------------------

struct EncodeCase {
    const char* what;
    Lines lines;
    StopSetting stop;
    Bytes script;
};

TEST(EncodeMacro, LinesBecomeScriptBytes) {
    const StopSetting once{StopMode::PlayOnce};
    // Play once adds only the 00 end byte. Cycles and until-released wrap the events in FD n … FC,
    // with n 0 standing for until released. A mouse button's 00 first byte is dropped, counts
    // clamp into 1..254 (300 gives FE, 0 gives 01), and a list with its own repeat block keeps its
    // own count instead of the stop setting.
    const EncodeCase cases[] = {
        {"Ctrl+A, play once", kCtrlA, once, concat({kCtrlAEvents, {0x00}})},
        {"Ctrl+A, five cycles",
         kCtrlA,
         {StopMode::Cycles, 5},
         concat({{0xFD, 0x05}, kCtrlAEvents, {0xFC, 0x00}})},
        {"Ctrl+A, until released",
         kCtrlA,
         {StopMode::UntilReleased},
         concat({{0xFD, 0x00}, kCtrlAEvents, {0xFC, 0x00}})},
        {"mouse button is one byte", {"00", "1 LeftKey CODE:00A1"}, once, {0xA1, 0x00}},
        {"move keeps its signed bytes", {"00", "3 04FF80"}, once, {0x04, 0xFF, 0x80, 0x00}},
        {"own repeated block is not wrapped again",
         {"00", "7 FD03", "1 LeftKey CODE:00A1", "8 FC"},
         {StopMode::Cycles, 9},
         {0xFD, 0x03, 0xA1, 0xFC, 0x00}},
        // The header is never an event, even when it reads like a delay or a press.
        {"header only", {"0150"}, once, {0x00}},
        {"empty list, until released", {}, {StopMode::UntilReleased}, {0xFD, 0x00, 0xFC, 0x00}},
        {"cycle count taken into 1..254",
         {"00"},
         {StopMode::Cycles, 300},
         {0xFD, 0xFE, 0xFC, 0x00}},
        {"cycle count 0 is one cycle", {"00"}, {StopMode::Cycles, 0}, {0xFD, 0x01, 0xFC, 0x00}},
        {"unreadable delay waits 0", {"00", "0 fifty"}, once, {0xFE, 0x00, 0x00, 0x00}},
        {"delay above the wait's range", {"00", "0 70000"}, once, {0xFE, 0xFF, 0xFF, 0x00}},
        // Lines that would not form a whole event add nothing, so the script stays readable.
        {"lines that are no event",
         {"00", "5 what", "1 X CODE:04ZZ", "1 X CODE:0404", "2 X CODE:0099", "3 0401", "",
          "2 LeftKey CODE:0021"},
         once,
         {0x21, 0x00}},
    };
    for (const EncodeCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(encodeScript(listOf(c.lines), c.stop), c.script);
    }
}

// The Cycles 5 script is 2 + 17 + 2 = 21 bytes. Every byte of the store behind it is zeroed, and
// the list's scriptTrace holds the written bytes as hex.
TEST(EncodeMacro, StoresIntoTheLibraryStoreOrRefusesWithoutWriting) {
    MacroWorkingList list = listOf(kCtrlA);
    Bytes store(kLibraryScriptStore, 0xAA);
    const StoreResult stored = EncodeMacro(list, {StopMode::Cycles, 5}, store);
    ASSERT_TRUE(stored.stored());
    EXPECT_EQ(stored.length, 21u);
    EXPECT_EQ(Bytes(store.begin(), store.begin() + 21),
              concat({{0xFD, 0x05}, kCtrlAEvents, {0xFC, 0x00}}));
    EXPECT_EQ(std::count(store.begin(), store.end(), 0xAA), 0); // cleared behind the script
    EXPECT_EQ(list.scriptTrace(), "FD058101FE00328204FE00320204FE00320101FC00");

    // 86 waits and the end byte are 259 bytes: more than the store holds.
    Lines longLines{"10"};
    // Each delay line is three bytes whatever its value, so only the count matters. With 85 lines
    // the total is 85 × 3 + 1 = 256, which the last check equates to kLibraryScriptStore.
    for (int i = 0; i < 86; ++i)
        longLines.push_back("0 " + std::to_string(i));
    MacroWorkingList tooLong = listOf(longLines);
    const Bytes before = store;
    // A refused script leaves the store byte for byte as it was and sets no trace, while needed
    // reports the full size the script would take.
    const StoreResult refused = EncodeMacro(tooLong, {StopMode::PlayOnce}, store);
    EXPECT_EQ(refused.status, StoreStatus::TooLong);
    EXPECT_EQ(refused.needed, 259u);
    EXPECT_EQ(store, before);
    EXPECT_EQ(tooLong.scriptTrace(), "");

    // 85 waits and the end byte fill the store exactly.
    longLines.pop_back();
    MacroWorkingList exact = listOf(longLines);
    EXPECT_EQ(EncodeMacro(exact, {StopMode::PlayOnce}, store).length, kLibraryScriptStore);
}

// --- decoding ----------------------------------------------------------------------------------

TEST(DecodeMacro, ShowsEveryEventAsItsLine) {
    // The FD 00 start and FC stop add no lines but still count as read. Modifier presses and
    // releases are shown with the modifier's name, and the unknown 81 10 pair is consumed without
    // a line. A2 and 30 are single-byte button events, and 04 05 FB is a move.
    MacroWorkingList list;
    const Bytes script = concat({{0xFD, 0x00},
                                 kCtrlAEvents,
                                 {0x81, 0x02, 0x81, 0x04, 0x81, 0x08, 0x01, 0x80, 0x81, 0x10},
                                 {0xA2, 0x30, 0x04, 0x05, 0xFB, 0xFC, 0x00}});
    const DecodeResult result = DecodeMacro(script, list);
    const Lines expected = {
        "10", // three delays of 50 and a missing fourth are not all equal
        "1 Ctrl CODE:8101",
        "0 50",
        "1 A CODE:8204",
        "0 50",
        "2 A CODE:0204",
        "0 50",
        "2 Ctrl CODE:0101",
        "1 Shift CODE:8102",
        "1 Alt CODE:8104",
        "1 Left Windows CODE:8108",
        "2 Right Windows CODE:0180",
        // 81 10 is no modifier: no line
        "1 RightKey CODE:00A2",
        "2 Backward CODE:0030",
        "3 0405FB",
    };
    EXPECT_EQ(list.lines(), expected);
    EXPECT_TRUE(result.ended);
    EXPECT_EQ(result.read, script.size());
    EXPECT_EQ(list.scriptTrace(), scriptTrace(script));
}

// In these cases the header is 01 followed by the delay when the first four delays match and are
// nonzero (0150 for four waits of 50). It is 10 when there are fewer than four matching delays,
// and 00 when the first four are all zero or there are no delays at all.
TEST(DecodeMacro, FirstFourDelaysChooseTheDelayMode) {
    struct Case {
        Bytes script;
        const char* header;
        DelayMode mode;
        unsigned fixed;
    };
    const Bytes wait50 = {0xFE, 0x00, 0x32};
    const Case cases[] = {
        {concat({wait50, wait50, wait50, wait50, {0x00}}), "0150", DelayMode::Fixed, 50},
        {concat({wait50, wait50, {0x00}}), "10", DelayMode::Recorded, 0},
        // only the first four count
        {concat({wait50, wait50, wait50, wait50, {0xFE, 0x01, 0x00, 0x00}}), "0150",
         DelayMode::Fixed, 50},
        {{0xFE, 0, 0, 0xFE, 0, 0, 0xFE, 0, 0, 0xFE, 0, 0, 0x00}, "00", DelayMode::None, 0},
        {{0xA1, 0x21, 0x00}, "00", DelayMode::None, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        MacroWorkingList list;
        const DecodeResult result = DecodeMacro(c.script, list);
        ASSERT_FALSE(list.lines().empty());
        EXPECT_EQ(list.lines()[0], c.header);
        EXPECT_EQ(result.delayMode, c.mode);
        EXPECT_EQ(result.fixedDelay, c.fixed);
    }
}

// A repeat value of 0 means until released, FF leaves the stop setting unchanged, and other values
// are a cycle count. When a script has several repeat starts, the last one decides. One list
// serves every case, so the last case checks that a script with no repeat start reports None after
// scripts that had one.
TEST(DecodeMacro, RepeatValueChoosesTheStopMode) {
    struct Case {
        Bytes script;
        StopChoice stop;
        int count;
    };
    const Case cases[] = {
        {{0xFD, 0x05, 0xA1, 0xFC, 0x00}, StopChoice::Cycles, 5},
        {{0xFD, 0x00, 0xA1, 0xFC, 0x00}, StopChoice::UntilReleased, 0},
        {{0xFD, 0xFF, 0xA1, 0xFC, 0x00}, StopChoice::Unchanged, 0},
        // Every repeat start sets the value: the last one decides.
        {{0xFD, 0x07, 0xFD, 0x00, 0xA1, 0xFC, 0xFC, 0x00}, StopChoice::UntilReleased, 0},
        {{0xFD, 0x00, 0xFC, 0xFD, 0x09, 0xA1, 0xFC, 0x00}, StopChoice::Cycles, 9},
        {{0xFD, 0x05, 0xA1, 0xFC, 0xFD, 0xFF, 0xFC, 0x00}, StopChoice::Unchanged, 0},
        // Nothing is carried over from the script decoded before.
        {{0xA1, 0x00}, StopChoice::None, 0},
    };
    MacroWorkingList list;
    for (const Case& c : cases) {
        SCOPED_TRACE(scriptTrace(c.script));
        const DecodeResult result = DecodeMacro(c.script, list);
        EXPECT_EQ(result.stop, c.stop);
        EXPECT_EQ(result.stopCount, c.count);
        EXPECT_EQ(list.eventCount(), 1u); // repeat bytes show no line
    }
}

// A byte that starts no event, or the store's end, ends the script there: the whole events
// before it are shown and the result says the script was cut.
TEST(DecodeMacro, StopsAtAForeignByteOrTheStoreEnd) {
    struct Case {
        const char* what;
        Bytes store;
        std::size_t read;
        Lines lines;
    };
    // An FE wait needs three bytes, so FE 00 at the store end is not read. Without an end byte
    // every whole event is read, but ended stays false.
    const Case cases[] = {
        {"foreign byte", {0xA1, 0x77, 0x21, 0x00}, 1, {"00", "1 LeftKey CODE:00A1"}},
        {"foreign first byte", {0x99, 0x00}, 0, {"00"}},
        {"event cut by the store end", {0xA1, 0xFE, 0x00}, 1, {"00", "1 LeftKey CODE:00A1"}},
        {"no end byte", {0xA1, 0x21}, 2, {"00", "1 LeftKey CODE:00A1", "2 LeftKey CODE:0021"}},
        {"empty store", {}, 0, {"00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MacroWorkingList list;
        const DecodeResult result = DecodeMacro(c.store, list);
        EXPECT_FALSE(result.ended);
        EXPECT_EQ(result.read, c.read);
        EXPECT_EQ(list.lines(), c.lines);
        // The trace holds two hex digits per byte read, so it never includes the cut or foreign
        // bytes.
        EXPECT_EQ(list.scriptTrace().size(), 2 * c.read);
    }
}

// Every script the encoder writes reads back as the lines it came from, with its stop mode.
TEST(MacroCodecRoundTrip, EncodedScriptsDecodeToTheirLines) {
    // The macros cover every mouse button, delays at both ends of their range, signed moves,
    // modifier keys and a header-only list.
    const Lines macros[] = {
        kCtrlA,
        {"10", "1 LeftKey CODE:00A1", "0 0", "2 LeftKey CODE:0021", "0 65535",
         "1 RightKey CODE:00A2", "2 RightKey CODE:0022", "1 MiddleKey CODE:00A4",
         "2 MiddleKey CODE:0024", "1 Forward CODE:00A8", "2 Forward CODE:0028",
         "1 Backward CODE:00B0", "2 Backward CODE:0030"},
        {"00", "3 0405FB", "3 04FF80", "3 047F00", "1 Right Windows CODE:8180",
         "1 Page Up CODE:824B", "2 Page Up CODE:024B", "2 Right Windows CODE:0180"},
        {"00", "1 Shift CODE:8102", "1 Alt CODE:8104", "1 Left Windows CODE:8108",
         "1 F12 CODE:8245", "2 F12 CODE:0245", "2 Left Windows CODE:0108", "2 Alt CODE:0104",
         "2 Shift CODE:0102"},
        {"00"},
    };
    // Play once decodes as no stop choice; cycle counts 1 and 254 are the two ends of the
    // encodable range.
    const StopSetting stops[] = {{StopMode::PlayOnce},
                                 {StopMode::UntilReleased},
                                 {StopMode::Cycles, 1},
                                 {StopMode::Cycles, 254}};
    const StopChoice choices[] = {StopChoice::None, StopChoice::UntilReleased, StopChoice::Cycles,
                                  StopChoice::Cycles};
    for (const Lines& macro : macros) {
        for (std::size_t s = 0; s < std::size(stops); ++s) {
            // Labels a failure by the macro's line count times ten plus the stop index.
            SCOPED_TRACE(macro.size() * 10 + s);
            MacroWorkingList list = listOf(macro);
            Bytes store(kLibraryScriptStore);
            ASSERT_TRUE(EncodeMacro(list, stops[s], store).stored());
            MacroWorkingList decoded;
            const DecodeResult result = DecodeMacro(store, decoded);
            EXPECT_EQ(eventLines(decoded), eventLines(list));
            EXPECT_EQ(result.stop, choices[s]);
            if (stops[s].mode == StopMode::Cycles) {
                EXPECT_EQ(result.stopCount, stops[s].count);
            }
        }
    }
}

// --- stop mode ---------------------------------------------------------------------------------

TEST(ApplyStopMode, WrapsOrRewritesTheRepeatValueInPlace) {
    struct Case {
        const char* what;
        Bytes store;
        StopSetting stop;
        StoreStatus status;
        Bytes after;
    };
    const StopSetting released{StopMode::UntilReleased};
    // Wrapping adds FD n in front and FC before the end byte, three bytes more, so A1 21 00 needs
    // six: a six-byte store takes it and a five-byte one refuses and stays untouched. An existing
    // FD value is rewritten without moving any bytes, and a cut script keeps only its whole events
    // before the foreign 99.
    const Case cases[] = {
        {"wraps",
         {0xA1, 0x21, 0x00, 0x00, 0x00, 0x00},
         {StopMode::Cycles, 3},
         StoreStatus::Stored,
         {0xFD, 0x03, 0xA1, 0x21, 0xFC, 0x00}},
        {"rewrites the value",
         {0xFD, 0x03, 0xA1, 0xFC, 0x00, 0x00},
         released,
         StoreStatus::Stored,
         {0xFD, 0x00, 0xA1, 0xFC, 0x00, 0x00}},
        {"empty script",
         {0x00, 0x00, 0x00, 0x00},
         released,
         StoreStatus::Stored,
         {0xFD, 0x00, 0xFC, 0x00}},
        {"wrap does not fit",
         {0xA1, 0x21, 0x00, 0x00, 0x00},
         released,
         StoreStatus::TooLong,
         {0xA1, 0x21, 0x00, 0x00, 0x00}},
        {"play once changes nothing",
         {0xFD, 0x03, 0xA1, 0xFC, 0x00},
         {StopMode::PlayOnce},
         StoreStatus::Unchanged,
         {0xFD, 0x03, 0xA1, 0xFC, 0x00}},
        {"cut script is closed after its whole events",
         {0xA1, 0x99, 0x21, 0x00, 0x00, 0x00},
         released,
         StoreStatus::Stored,
         {0xFD, 0x00, 0xA1, 0xFC, 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes store = c.store;
        const StoreResult result = ApplyStopMode(store, c.stop);
        EXPECT_EQ(result.status, c.status);
        EXPECT_EQ(store, c.after);
        if (result.stored()) {
            EXPECT_EQ(result.length, scriptExtent(store).length());
        }
    }
}

// --- names -------------------------------------------------------------------------------------

TEST(MacroName, Macro1IsUtf16HighByteFirst) {
    // Eight UTF-16 units, high byte first, in 16 bytes; the six letters take twelve bytes and the
    // rest is zero.
    const MacroNameBytes expected = {0x00, 0x4D, 0x00, 0x61, 0x00, 0x63, 0x00, 0x72,
                                     0x00, 0x6F, 0x00, 0x31, 0x00, 0x00, 0x00, 0x00};
    EXPECT_EQ(MacroNameStrToUnicode("Macro1"), expected);
    EXPECT_EQ(macroNameText(expected), "Macro1");
}

TEST(MacroName, EveryCharacterSurvivesTheRoundTrip) {
    struct Case {
        const char* text;
        const char* shown; // after the 8-unit cut
        bool fits;
    };
    // A name fits in eight UTF-16 units, so ABCDEFGHI loses its ninth letter. ABCDEFG plus a
    // surrogate pair would need nine units, so the whole pair is dropped rather than half of it.
    const Case cases[] = {
        {"宏一", "宏一", true},
        {"Ünïcødé", "Ünïcødé", true},
        {"a😀b", "a😀b", true}, // a surrogate pair
        {"ABCDEFGH", "ABCDEFGH", true},
        {"ABCDEFGHI", "ABCDEFGH", false},
        {"ABCDEFG😀", "ABCDEFG", false}, // the pair is not split
        {"A\xFF"
         "B",
         "A\xEF\xBF\xBD"
         "B",
         true}, // malformed UTF-8 shows U+FFFD
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(macroNameFits(c.text), c.fits);
        EXPECT_EQ(macroNameText(MacroNameStrToUnicode(c.text)), c.shown);
    }
    // The shown name ends at the first zero unit; a lone surrogate shows as U+FFFD.
    const MacroNameBytes bytes = {0x00, 0x41, 0xD8, 0x00, 0x00, 0x42, 0x00, 0x00,
                                  0x00, 0x43, 0,    0,    0,    0,    0,    0};
    // The units read 0041, D800, 0042, 0000, 0043, so the C after the zero unit is not shown.
    EXPECT_EQ(macroNameText(bytes), "A\xEF\xBF\xBD"
                                    "B");
}

// A first unit of 00 00, or one with an FF byte in either position, marks no name; any other pair
// counts as present, including 41 00.
TEST(MacroName, PresentUnlessFirstUnitIsZeroOrHasAnFF) {
    const struct {
        std::uint8_t first, second;
        bool present;
    } cases[] = {{0x00, 0x41, true},  {0x5B, 0x8F, true},  {0x41, 0x00, true},
                 {0x00, 0x00, false}, {0xFF, 0x41, false}, {0x00, 0xFF, false}};
    for (const auto& c : cases) {
        const std::uint8_t name[2] = {c.first, c.second};
        EXPECT_EQ(isMacroNamePresent(name), c.present) << int(c.first) << " " << int(c.second);
    }
}

// --- robustness --------------------------------------------------------------------------------

// Random stores of every size up to one past a library store: decoding ends inside the store,
// and what it shows encodes to a script that shows the same again.
TEST(MacroCodecFuzz, RandomBytesDecodeWithinTheirStore) {
    // The fixed seed makes every run draw the same 4000 stores, so a failure repeats.
    std::mt19937 random(0x5EED);
    // Weighted towards event codes so scripts get past their first bytes.
    const Bytes codes = {0x00, 0x81, 0x01, 0x82, 0x02, 0xA1, 0x21, 0xB0,
                         0x30, 0x04, 0xFE, 0xFD, 0xFC, 0x55, 0xFF};
    for (int round = 0; round < 4000; ++round) {
        // Sizes run from 0 to kLibraryScriptStore + 1, one past the largest store.
        const std::size_t size = random() % (kLibraryScriptStore + 2);
        auto store = std::make_unique<std::uint8_t[]>(size); // exact size: overreads trap
        for (std::size_t i = 0; i < size; ++i)
            store[i] =
                random() % 2 ? codes[random() % codes.size()] : static_cast<std::uint8_t>(random());
        const std::span<const std::uint8_t> bytes(store.get(), size);
        MacroWorkingList list;
        const DecodeResult result = DecodeMacro(bytes, list);
        ASSERT_LE(result.read, size);
        // Each event takes at least one byte, so there can be no more events than bytes.
        ASSERT_LE(list.eventCount(), size);
        ASSERT_EQ(list.scriptTrace().size(), 2 * result.read);

        MacroWorkingList again;
        // The decoded lines must re-encode to a script whose decode shows the same events again.
        DecodeMacro(encodeScript(list, {StopMode::PlayOnce}), again);
        ASSERT_EQ(eventLines(again), eventLines(list)) << scriptTrace(bytes);

        Bytes copy(bytes.begin(), bytes.end());
        // ApplyStopMode on random bytes must stay within the store. When it writes, it must leave
        // a script whose end byte scriptExtent finds.
        const StoreResult applied = ApplyStopMode(copy, {StopMode::Cycles, 2});
        ASSERT_LE(applied.length, size);
        if (applied.stored()) {
            ASSERT_TRUE(scriptExtent(copy).ended);
        }
    }
}

} // namespace
} // namespace gm
