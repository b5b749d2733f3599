/*
 * Tests how TraceOutput buffers trace lines on virtual time. gather holds lines back, and writeNow
 * sends them in a single write together with its own line. The oldest held line waits at most
 * kLongestWait, and flush or destruction writes whatever remains. Lines gathered from two threads
 * come out whole.
 */
#include "app/TraceOutput.h"

#include "device/VirtualTime.h"

#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>

namespace gm {
namespace {

// Keeps each write as its own string, so the tests can see how lines were grouped.
struct Written {
    std::vector<std::string> writes;
    TraceOutput::Write sink() {
        // The lambda holds this, so a Written must outlive the TraceOutput using its sink.
        return [this](std::string_view text) { writes.emplace_back(text); };
    }
};

TEST(TraceOutputTest, GathersLinesUntilOneMustGoOutThenWritesThemTogetherInOrder) {
    VirtualTime time;
    Written out;
    TraceOutput output(time, out.sink());
    output.gather("  10 -> 40 09\n");
    output.gather("  10 <- 41 12\n");
    EXPECT_TRUE(out.writes.empty());

    output.writeNow("  11 state Ready\n");
    EXPECT_EQ(out.writes,
              std::vector<std::string>{"  10 -> 40 09\n  10 <- 41 12\n  11 state Ready\n"});

    // A flush with nothing waiting makes no empty write.
    output.flush(); // nothing waits: nothing is written
    EXPECT_EQ(out.writes.size(), 1u);
}

TEST(TraceOutputTest, TheOldestLineWaitsAtMostItsLongestWaitOrUntilAFlush) {
    VirtualTime time;
    Written out;
    TraceOutput output(time, out.sink());
    output.gather("a\n");
    // One millisecond short of the longest wait, so gathering b writes nothing.
    time.advance(TraceOutput::kLongestWait - std::chrono::milliseconds(1));
    output.gather("b\n");
    EXPECT_TRUE(out.writes.empty());
    time.advance(std::chrono::milliseconds(1));
    // Exactly kLongestWait after a, gathering c writes all three together.
    output.gather("c\n");
    EXPECT_EQ(out.writes, std::vector<std::string>{"a\nb\nc\n"});

    // The wait starts again with the next line gathered.
    time.advance(std::chrono::seconds(1));
    output.gather("d\n");
    // The second that passed while nothing waited does not count; d's wait starts now.
    EXPECT_EQ(out.writes.size(), 1u);
    output.flush();
    EXPECT_EQ(out.writes.back(), "d\n");
}

TEST(TraceOutputTest, WhatStillWaitsIsWrittenWhenTheOutputEnds) {
    VirtualTime time;
    Written out;
    {
        TraceOutput output(time, out.sink());
        output.gather("last\n");
    }
    // Destroying the output writes the line still held.
    EXPECT_EQ(out.writes, std::vector<std::string>{"last\n"});
}

TEST(TraceOutputTest, LinesFromTwoThreadsArriveWholeAndNoneIsLost) {
    VirtualTime time;
    Written out;
    {
        TraceOutput output(time, out.sink());
        const auto writeLines = [&output](char mark) {
            for (int i = 0; i < 500; ++i)
                output.gather(std::string(20, mark) + '\n');
        };
        // Both threads gather 500 lines each, of 20 marks and a newline.
        std::thread listener(writeLines, 'l');
        writeLines('u');
        listener.join();
    }
    std::string all;
    for (const std::string& write : out.writes)
        all += write;
    // 1000 lines of 21 bytes; each 21-byte slice must be a single repeated mark, so no line was
    // split or interleaved.
    ASSERT_EQ(all.size(), 1000u * 21u);
    for (std::size_t at = 0; at < all.size(); at += 21)
        EXPECT_EQ(all.substr(at, 21), std::string(20, all[at]) + '\n') << at;
}

} // namespace
} // namespace gm
