#include "macros/FireMacroCodec.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace gm {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Lines = std::vector<std::string>;

constexpr std::size_t kRecord7721B = 24;
constexpr std::size_t kRecord7723B = 32;

Bytes record(Bytes script, std::size_t size) {
    script.resize(size, 0x00);
    return script;
}

Bytes withEnd(Bytes script) {
    script.push_back(0x00);
    return script;
}

Bytes withTail(Bytes head, const Bytes& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

MacroWorkingList listOf(const Lines& lines) {
    MacroWorkingList list;
    for (const std::string& line : lines)
        list.AppendLine(line);
    return list;
}

TEST(FireLength, IsOnePastTheFirstRunOfThreeZeros) {
    struct Case {
        const char* what;
        Bytes record;
        std::optional<std::size_t> length;
    };
    const Case cases[] = {
        {"the 7721B example",
         record({0xA1, 0xFE, 0x00, 0x01, 0xFD, 0x00, 0x04, 0x00, 0x01, 0xFE, 0x00, 0x28, 0xFC, 0x21,
                 0xFE, 0x00, 0x01, 0x00},
                kRecord7721B),
         18},
        {"empty record", Bytes(kRecord7721B, 0x00), 1},
        // A wait of 0 before the end byte is itself a run of three zeros.
        {"wait 0, then end", record({0xFE, 0x00, 0x00, 0x00}, kRecord7721B), 2},
        // Bytes past the end count as zero.
        {"end byte last", record(Bytes(23, 0xA1), kRecord7721B), 24},
        {"two zeros at the end", Bytes{0xA1, 0xA1, 0x00, 0x00}, 3},
        {"no zero at all", Bytes(kRecord7721B, 0xA1), std::nullopt},
        // The scan starts at the first 24 bytes only, on the 7723B too: a script that runs
        // past them has no length there (the editor keeps the one it had).
        {"7723B record with 29 script bytes", record(Bytes(29, 0x21), kRecord7723B), std::nullopt},
        {"7723B record with 24 script bytes", record(withEnd(Bytes(23, 0x21)), kRecord7723B), 24},
        {"7723B record with a run at 24", record(Bytes(24, 0x21), kRecord7723B), std::nullopt},
        // A run that starts in the first 24 bytes reads on into the rest of the record.
        {"7723B record, bytes 24 and on not zero",
         withTail(withEnd(Bytes(23, 0x21)), Bytes(8, 0xEE)), std::nullopt},
        {"7723B record, end byte at 21",
         withTail(withTail(withEnd(Bytes(21, 0x21)), {0x00, 0x00}), Bytes(8, 0xEE)), 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FireLength(c.record), c.length);
    }
}

TEST(DecodeFireMacro, TheExampleRecordOpensAsHeaderAndEightLines) {
    const Bytes example = record({0xA1, 0xFE, 0x00, 0x01, 0xFD, 0x00, 0x04, 0x00, 0x01, 0xFE, 0x00,
                                  0x28, 0xFC, 0x21, 0xFE, 0x00, 0x01, 0x00},
                                 kRecord7721B);
    MacroWorkingList list;
    const FireDecodeResult result = DecodeFireMacro(example, *FireLength(example), list);
    const Lines expected = {"00",   "1 LeftKey CODE:00A1", "0 1", "7 FD00", "3 040001", "0 40",
                            "8 FC", "2 LeftKey CODE:0021", "0 1"};
    EXPECT_EQ(list.lines(), expected);
    EXPECT_TRUE(result.complete);
    EXPECT_EQ(list.scriptTrace(), "A1FE0001FD00040001FE0028FC21FE000100");
}

TEST(DecodeFireMacro, StopsInsideTheRecord) {
    struct Case {
        const char* what;
        Bytes record;
        std::size_t fireLength;
        bool complete;
        Lines lines;
    };
    const Case cases[] = {
        {"length 1 opens nothing", record({0x00}, 24), 1, true, {}},
        {"foreign byte",
         record({0xA1, 0x99, 0x21, 0x00}, 24),
         4,
         false,
         {"00", "1 LeftKey CODE:00A1"}},
        {"end byte before the length",
         record({0x21, 0x00, 0xA1, 0x00}, 24),
         4,
         true,
         {"00", "2 LeftKey CODE:0021"}},
        // A length past the record (kept from a longer one) never reads past it.
        {"event cut by the record's end",
         Bytes{0x21, 0x21, 0xFE, 0x00},
         40,
         false,
         {"00", "2 LeftKey CODE:0021", "2 LeftKey CODE:0021"}},
        // Key events are not made by the fire editor but keep their lines, so re-encoding
        // loses nothing.
        {"other events",
         record({0x82, 0x04, 0x02, 0x04, 0x00}, 24),
         5,
         true,
         {"00", "1 A CODE:8204", "2 A CODE:0204"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MacroWorkingList list;
        const FireDecodeResult result = DecodeFireMacro(c.record, c.fireLength, list);
        EXPECT_EQ(result.complete, c.complete);
        EXPECT_EQ(list.lines(), c.lines);
    }
}

// The script goes into the first 24 bytes of the record, cleared first; the 7723B record's last
// 8 bytes stay as they are. A longer script is refused on both chips.
TEST(EncodeFireMacro, WritesTheFirst24BytesOrRefuses) {
    MacroWorkingList list =
        listOf({"00", "1 LeftKey CODE:00A1", "7 FD00", "3 0400FB", "8 FC", "2 LeftKey CODE:0021"});
    const Bytes script = {0xA1, 0xFD, 0x00, 0x04, 0x00, 0xFB, 0xFC, 0x21, 0x00};
    for (const std::size_t size : {kRecord7721B, kRecord7723B}) {
        SCOPED_TRACE(size);
        Bytes target(size, 0xEE);
        const StoreResult stored = EncodeFireMacro(list, target);
        ASSERT_TRUE(stored.stored());
        EXPECT_EQ(stored.length, script.size());
        // No stop-mode wrap; zero up to byte 23.
        EXPECT_EQ(target, withTail(record(script, 24), Bytes(size - 24, 0xEE)));
        EXPECT_EQ(list.scriptTrace(), "A1FD000400FBFC2100");
    }

    Lines lines = {"00"};
    for (int i = 0; i < 8; ++i)
        lines.push_back("0 " + std::to_string(i + 1)); // 8 waits and the end byte: 25 bytes
    for (const std::size_t size : {kRecord7721B, kRecord7723B}) {
        SCOPED_TRACE(size);
        MacroWorkingList tooLong = listOf(lines);
        Bytes target(size, 0xEE);
        const StoreResult refused = EncodeFireMacro(tooLong, target);
        EXPECT_EQ(refused.status, StoreStatus::TooLong);
        EXPECT_EQ(refused.needed, 25u);
        EXPECT_EQ(target, Bytes(size, 0xEE));
        EXPECT_EQ(tooLong.scriptTrace(), "");
    }
    lines.pop_back(); // seven waits: 21 bytes
    lines.push_back("2 LeftKey CODE:0021");
    lines.push_back("1 LeftKey CODE:00A1"); // and the end byte: all 24 bytes
    MacroWorkingList full = listOf(lines);
    Bytes target(kRecord7723B, 0xEE);
    EXPECT_TRUE(EncodeFireMacro(full, target).stored());
    EXPECT_EQ(target[23], 0x00);
    EXPECT_EQ(target[24], 0xEE);
}

// Every record the encoder writes opens again as the lines it came from.
TEST(FireMacroRoundTrip, EncodedRecordsDecodeToTheirLines) {
    const Lines macros[] = {
        {"00", "1 LeftKey CODE:00A1", "0 24", "7 FD00", "3 040005", "0 50", "8 FC",
         "2 LeftKey CODE:0021", "0 16", "1 LeftKey CODE:00A1", "2 LeftKey CODE:0021"},
        {"00", "7 FD0A", "3 0400FF", "0 0", "8 FC"},
        {"00", "3 040000"},
        {"00", "0 0"},
        {"00", "1 LeftKey CODE:00A1", "0 65535", "2 LeftKey CODE:0021"},
    };
    for (const std::size_t size : {kRecord7721B, kRecord7723B}) {
        for (const Lines& macro : macros) {
            SCOPED_TRACE(macro.size() * 100 + size);
            MacroWorkingList list = listOf(macro);
            Bytes target(size);
            ASSERT_TRUE(EncodeFireMacro(list, target).stored());
            const auto length = FireLength(target);
            ASSERT_TRUE(length.has_value());
            MacroWorkingList decoded;
            DecodeFireMacro(target, *length, decoded);
            EXPECT_EQ(decoded.lines(), macro);
        }
    }
}

TEST(FireMacroCodecFuzz, RandomRecordsDecodeWithinTheRecord) {
    std::mt19937 random(0xF1AE);
    const Bytes codes = {0x00, 0xA1, 0x21, 0x04, 0xFE, 0xFD, 0xFC, 0x82, 0x01, 0x77};
    for (int round = 0; round < 4000; ++round) {
        const std::size_t size = round % 2 ? kRecord7721B : kRecord7723B;
        auto bytes = std::make_unique<std::uint8_t[]>(size); // exact size: overreads trap
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] =
                random() % 3 ? codes[random() % codes.size()] : static_cast<std::uint8_t>(random());
        const std::span<const std::uint8_t> target(bytes.get(), size);
        const auto found = FireLength(target);
        ASSERT_LE(found.value_or(0), size);
        // A length kept from another record may be anything.
        const std::size_t length = found.value_or(random() % 64);
        MacroWorkingList list;
        const FireDecodeResult result = DecodeFireMacro(target, length, list);
        ASSERT_LE(result.read, size);
        ASSERT_LE(list.eventCount(), size);

        // What was shown encodes into the record's size again, unless it was cut.
        Bytes again(size);
        MacroWorkingList copy = list;
        if (EncodeFireMacro(copy, again).stored() && list.eventCount() > 0) {
            MacroWorkingList reopened;
            DecodeFireMacro(again, FireLength(again).value_or(0), reopened);
            ASSERT_EQ(reopened.lines(), list.lines()) << scriptTrace(target);
        }
    }
}

} // namespace
} // namespace gm
