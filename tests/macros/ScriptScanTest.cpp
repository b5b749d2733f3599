/*
 * Tests the script scanner. eventFor classifies a single byte as an event kind with its length in
 * bytes. scanScript walks a store one whole event at a time and reports where it stopped and why:
 * Ended, NotAnEvent or RunsPast. scriptLength gives a length only when the script ended. The tests
 * check every byte value against a fixed code table, check fixed good and bad stores for their
 * exact stop points, and run a seeded random walk that checks each stop against the event lengths.
 */
#include "macros/ScriptScan.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace gm::script {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The table lists every event code, so each of the 256 byte values not in it must give no event at
// all.
TEST(ScriptScan, EveryEventCodeHasItsLengthAndNoOtherByteIsAnEvent) {
    struct Code {
        std::uint8_t code;
        EventKind kind;
        std::size_t length;
    };
    // Each length counts the code byte plus its operands. For example, Move is 0x04 followed by
    // two operand bytes, and Wait is 0xFE followed by two.
    const Code codes[] = {
        {0x00, EventKind::End, 1},
        {0x81, EventKind::ModifierPress, 2},
        {0x01, EventKind::ModifierRelease, 2},
        {0x82, EventKind::KeyPress, 2},
        {0x02, EventKind::KeyRelease, 2},
        {0xA1, EventKind::ButtonPress, 1},
        {0xA2, EventKind::ButtonPress, 1},
        {0xA4, EventKind::ButtonPress, 1},
        {0xA8, EventKind::ButtonPress, 1},
        {0xB0, EventKind::ButtonPress, 1},
        {0x21, EventKind::ButtonRelease, 1},
        {0x22, EventKind::ButtonRelease, 1},
        {0x24, EventKind::ButtonRelease, 1},
        {0x28, EventKind::ButtonRelease, 1},
        {0x30, EventKind::ButtonRelease, 1},
        {0x04, EventKind::Move, 3},
        {0xFE, EventKind::Wait, 3},
        {0xFD, EventKind::RepeatStart, 2},
        {0xFC, EventKind::RepeatEnd, 1},
    };
    // The counter is unsigned rather than uint8_t because a uint8_t counter could never reach 256,
    // and the loop would never end.
    for (unsigned value = 0; value < 256; ++value) {
        SCOPED_TRACE(value);
        const auto event = eventFor(static_cast<std::uint8_t>(value));
        const auto listed = std::find_if(std::begin(codes), std::end(codes),
                                         [value](const Code& c) { return c.code == value; });
        if (listed == std::end(codes)) {
            EXPECT_FALSE(event.has_value());
            continue;
        }
        ASSERT_TRUE(event.has_value());
        EXPECT_EQ(event->kind, listed->kind);
        EXPECT_EQ(event->length, listed->length);
    }
}

// length is the expected count of bytes up to and including the end byte. Any bytes after it are
// not part of the script.
struct GoodCase {
    const char* what;
    Bytes store;
    std::size_t length;
};

// The fire macro case traces as A1 (1), FE 00 18 (4), FD 00 (6), 04 00 05 (9), FE 00 32 (12), FC
// (13), 21 (14), FE 00 10 (17), A1 (18), 21 (19), 00 (20). The trailing zero padding is never
// reached.
TEST(ScriptScan, WellFormedScriptsEndAfterTheirEndByte) {
    const GoodCase cases[] = {
        {"empty script", {0x00, 0xAA, 0xBB}, 1},
        {"Ctrl+A with waits",
         {0x81, 0x01, 0xFE, 0x00, 0x32, 0x82, 0x04, 0xFE, 0x00, 0x32, 0x02, 0x04, 0xFE, 0x00, 0x32,
          0x01, 0x01, 0x00},
         18},
        {"fire macro, then record padding",
         {0xA1, 0xFE, 0x00, 0x18, 0xFD, 0x00, 0x04, 0x00, 0x05, 0xFE, 0x00, 0x32,
          0xFC, 0x21, 0xFE, 0x00, 0x10, 0xA1, 0x21, 0x00, 0x00, 0x00, 0x00, 0x00},
         20},
        // Operand bytes are never taken for event codes, even 00 or a foreign value.
        {"operands that look like codes",
         {0x04, 0x00, 0x33, 0xFE, 0x00, 0x00, 0x82, 0x00, 0x00},
         9},
        {"every button",
         {0xA2, 0x22, 0xA4, 0x24, 0xA8, 0x28, 0xB0, 0x30, 0xFD, 0x05, 0xFC, 0x00},
         12},
        {"end byte is the last byte of the store", {0xA1, 0x21, 0x00}, 3},
    };
    for (const GoodCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case here must stop as Ended, and scriptLength must agree with the length
        // scanScript reports.
        const ScanResult result = scanScript(c.store);
        EXPECT_EQ(result.stop, ScanStop::Ended);
        EXPECT_EQ(result.length, c.length);
        EXPECT_EQ(scriptLength(c.store), c.length);
    }
}

struct BadCase {
    const char* what;
    Bytes store;
    ScanStop stop;
    std::size_t length;
};

TEST(ScriptScan, HostileStoresStopWithoutReadingPastThem) {
    // A length counts only whole events before the stop. In "move cut after one operand", A1 takes
    // one byte, and the three-byte Move needs more than the two bytes left, so the scan stops at
    // 1.
    const BadCase cases[] = {
        {"empty store", {}, ScanStop::RunsPast, 0},
        {"no end byte", {0xA1, 0x21, 0xFC}, ScanStop::RunsPast, 3},
        {"move cut after one operand", {0xA1, 0x04, 0x01}, ScanStop::RunsPast, 1},
        {"wait cut after its code", {0xFE}, ScanStop::RunsPast, 0},
        {"key press cut", {0x21, 0x82}, ScanStop::RunsPast, 1},
        {"foreign byte first", {0x33, 0x00}, ScanStop::NotAnEvent, 0},
        {"foreign byte after events", {0xFD, 0x00, 0xA1, 0x99, 0x00}, ScanStop::NotAnEvent, 3},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.what);
        const ScanResult result = scanScript(c.store);
        EXPECT_EQ(result.stop, c.stop);
        EXPECT_EQ(result.length, c.length);
        // Whenever the scan stops for any reason other than Ended, scriptLength gives no value.
        EXPECT_FALSE(scriptLength(c.store).has_value());
    }
}

// Each random store is its own exactly sized allocation, so the sanitizers see any read past it.
// Most bytes are event codes (so scripts of some length form and end), the rest anything.
TEST(ScriptScan, RandomBytesAlwaysStopAtAConsistentPlace) {
    // The seed is fixed, so a failing round repeats exactly on the next run.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> size(0, 48);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<std::size_t> code(1, kEventCodes.size() - 1); // not the end
    // Percent 0 to 84 draws a non-end event code, 85 to 89 draws the end byte, and 90 to 99 draws
    // any byte. This keeps end bytes rare enough for scripts to grow some length.
    std::uniform_int_distribution<int> percent(0, 99);
    // There is one counter per ScanStop value, indexed by the value's underlying integer.
    std::array<int, 3> stops{};
    for (int round = 0; round < 5000; ++round) {
        // The size ranges from 0 to 48 inclusive, so empty stores are tested too.
        Bytes store(static_cast<std::size_t>(size(random)));
        for (auto& b : store) {
            const int p = percent(random);
            b = p < 85 ? kEventCodes[code(random)].code
                       : static_cast<std::uint8_t>(p < 90 ? kEnd : byte(random));
        }

        const ScanResult result = scanScript(store);
        ++stops[static_cast<std::size_t>(result.stop)];
        ASSERT_LE(result.length, store.size());
        // The bytes before the stop are whole events, the end byte only as the last one.
        std::size_t position = 0;
        // Re-walking the reported prefix checks that each position starts a known event. The End
        // event may appear only as the final one.
        while (position < result.length) {
            const auto event = eventFor(store[position]);
            ASSERT_TRUE(event.has_value());
            ASSERT_TRUE(event->kind != EventKind::End || position + 1 == result.length);
            position += event->length;
        }
        // The walk must land exactly on the stop, which proves no event straddles it.
        ASSERT_EQ(position, result.length);
        switch (result.stop) {
        case ScanStop::Ended:
            // Ended means the end byte was consumed, so length is at least 1 and the index length
            // - 1 is valid.
            ASSERT_EQ(store[result.length - 1], kEnd);
            // A script that ends inside a store ends the same way in any store that holds it.
            ASSERT_EQ(scriptLength(std::span(store).first(result.length)), result.length);
            break;
        case ScanStop::NotAnEvent:
            // NotAnEvent means a byte was read at position length, so that position lies inside
            // the store.
            ASSERT_LT(result.length, store.size());
            ASSERT_FALSE(eventFor(store[result.length]).has_value());
            break;
        case ScanStop::RunsPast:
            // The || short-circuits when the store is used up. Otherwise the byte at length must
            // be a known event, or the scan would have stopped as NotAnEvent, so dereferencing the
            // optional holds here. That event must then need more bytes than remain.
            ASSERT_TRUE(result.length == store.size() ||
                        eventFor(store[result.length])->length > store.size() - result.length);
            break;
        }
    }
    // With 5000 rounds, each of the three outcomes must occur more than 100 times, so the byte mix
    // has to keep all of them common.
    for (const int count : stops)
        EXPECT_GT(count, 100); // every way of stopping was exercised
}

} // namespace
} // namespace gm::script
