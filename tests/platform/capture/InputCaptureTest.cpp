// A recording driven through the capture interface by a scripted source: keys (with the
// keyboard's own repeats), the five mouse buttons, each delay mode, and the stop at capacity,
// where the source stops before the events after the refused one and the held keys get their
// releases.
#include "ScriptedCapture.h"
#include "macros/MacroCodec.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace gm::test {
namespace {

using Lines = std::vector<std::string>;

constexpr int kVkShift = 0x10;
constexpr int kVkA = 0x41;
constexpr int kVkB = 0x42;
constexpr std::size_t kPlayOnceRoom = 255; // a library macro: 256 bytes less the end byte

// A recording whose source feeds the recorder and stops itself when the recorder asks to, as the
// macro page wires them.
struct Recording {
    explicit Recording(const DelaySetting& delay) : recorder(list), feed(recorder) {
        EXPECT_TRUE(recorder.startNew(delay, kPlayOnceRoom));
        EXPECT_TRUE(capture.start([this](const InputEvent& event) {
            if (feed(event).stop) {
                ++stops;
                capture.stop();
            }
        }));
    }
    void play(std::initializer_list<InputEvent> events) {
        state->waiting.insert(state->waiting.end(), events);
        capture.readPending();
    }
    void finish() {
        capture.stop();
        (void)recorder.stopReleasingHeld(feed.lastTime());
    }

    MacroWorkingList list;
    MacroRecorder recorder;
    RecorderFeed feed;
    std::shared_ptr<ScriptedCapture::State> state = std::make_shared<ScriptedCapture::State>();
    ScriptedCapture capture{state};
    int stops = 0;
};

TEST(CaptureRecording, KeysAndButtonsInEachDelayMode) {
    struct Case {
        DelaySetting delay;
        Lines expected;
    };
    const Case cases[] = {
        {{DelayMode::Recorded, 1},
         {"10", "1 Shift CODE:8102", "0 40", "1 A CODE:8204", "0 60", "2 A CODE:0204", "0 5",
          "2 Shift CODE:0102", "0 300", "1 RightKey CODE:00A2", "0 80", "2 RightKey CODE:0022"}},
        {{DelayMode::Fixed, 15},
         {"0115", "1 Shift CODE:8102", "0 15", "1 A CODE:8204", "0 15", "2 A CODE:0204", "0 15",
          "2 Shift CODE:0102", "0 15", "1 RightKey CODE:00A2", "0 15", "2 RightKey CODE:0022"}},
        {{DelayMode::None, 1},
         {"00", "1 Shift CODE:8102", "1 A CODE:8204", "2 A CODE:0204", "2 Shift CODE:0102",
          "1 RightKey CODE:00A2", "2 RightKey CODE:0022"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.delay.mode));
        Recording recording(c.delay);
        // Shift+A with A repeated by the keyboard, then a right click.
        recording.play({keyDown(kVkShift, 1000), keyDown(kVkA, 1040), keyDown(kVkA, 1070),
                        keyDown(kVkA, 1090), keyUp(kVkA, 1100), keyUp(kVkShift, 1105),
                        buttonDown(MouseButton::Right, 1405), buttonUp(MouseButton::Right, 1485)});
        recording.finish();
        EXPECT_EQ(recording.list.lines(), c.expected);
        EXPECT_EQ(recording.stops, 0);
    }
}

TEST(CaptureRecording, TheFiveButtonsAndKeysWithoutARow) {
    Recording recording({DelayMode::None, 1});
    const MouseButton buttons[] = {MouseButton::Left, MouseButton::Middle, MouseButton::Right,
                                   MouseButton::Backward, MouseButton::Forward};
    for (const MouseButton button : buttons)
        recording.play({buttonDown(button, 0), buttonUp(button, 0)});
    // A key the key table has no row for (virtual key 0) adds nothing.
    recording.play({keyDown(0, 0), keyUp(0, 0)});
    recording.finish();
    EXPECT_EQ(recording.list.lines(),
              (Lines{"00", "1 LeftKey CODE:00A1", "2 LeftKey CODE:0021", "1 MiddleKey CODE:00A4",
                     "2 MiddleKey CODE:0024", "1 RightKey CODE:00A2", "2 RightKey CODE:0022",
                     "1 Backward CODE:00B0", "2 Backward CODE:0030", "1 Forward CODE:00A8",
                     "2 Forward CODE:0028"}));
}

// Typing A and B in turn with Shift held: the press that no longer fits stops the source, the
// events after it never reach the recorder, and ending the recording releases Shift. The script
// fits its store.
TEST(CaptureRecording, CapacityStopsTheSource) {
    struct Case {
        DelayMode mode;
        long pairs;             // presses taken, each with its release
        std::size_t eventBytes; // the script less its end byte
    };
    const Case cases[] = {
        // 2 + 4 bytes a pair: the 63rd press finds RecordedBytes at 250, past 254 less 4.
        {DelayMode::None, 62, 250 + 2},
        // 2 + 10 bytes a pair: the 25th press, its release and Shift's release (each with a
        // delay) would not fit the 255 bytes left for events.
        {DelayMode::Fixed, 24, 242 + 5},
        {DelayMode::Recorded, 24, 242 + 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Recording recording({c.mode, 7});
        recording.play({keyDown(kVkShift, 0)});
        std::uint32_t now = 0;
        for (int i = 0; i < 200 && recording.capture.running(); ++i) {
            const int key = i % 2 ? kVkB : kVkA;
            recording.play({keyDown(key, now += 9), keyUp(key, now += 9)});
        }
        EXPECT_EQ(recording.stops, 1);
        EXPECT_FALSE(recording.capture.running());
        // The release of the refused press stayed behind, and so does anything later.
        EXPECT_EQ(recording.state->waiting.size(), 1u);
        recording.finish();

        const Lines& lines = recording.list.lines();
        const auto count = [&lines](const char* line) {
            return std::count(lines.begin(), lines.end(), line);
        };
        EXPECT_EQ(lines.back(), "2 Shift CODE:0102");
        EXPECT_EQ(count("1 A CODE:8204"), count("2 A CODE:0204"));
        EXPECT_EQ(count("1 B CODE:8205"), count("2 B CODE:0205"));
        EXPECT_EQ(count("1 A CODE:8204") + count("1 B CODE:8205"), c.pairs);
        EXPECT_EQ(encodeScript(recording.list, StopSetting{}).size(), c.eventBytes + 1);
    }
}

TEST(CaptureRecording, ARefusedStartDeliversNothing) {
    auto state = std::make_shared<ScriptedCapture::State>();
    state->refuseStart = true;
    ScriptedCapture capture(state);
    int delivered = 0;
    EXPECT_FALSE(capture.start([&](const InputEvent&) { ++delivered; }));
    EXPECT_FALSE(capture.reason().empty());
    state->waiting.push_back(keyDown(kVkA, 0));
    capture.readPending();
    EXPECT_EQ(delivered, 0);
}

} // namespace
} // namespace gm::test
