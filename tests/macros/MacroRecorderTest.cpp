#include "macros/MacroRecorder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace gm {
namespace {

using Lines = std::vector<std::string>;
using enum KeyboardHookState;

constexpr int kVkA = 0x41;
constexpr int kVkB = 0x42;
constexpr int kVkC = 0x43;
constexpr std::size_t kLibraryRoom = 255; // 256 bytes less the end byte

// The event bytes of the list as the encoder writes them (its script less the end byte).
std::size_t eventBytes(const MacroWorkingList& list) {
    return encodeScript(list, StopSetting{}).size() - 1;
}

// Feeds key downs and ups through the capture's counter, as the input layer does.
struct Keyboard {
    MacroRecorder& recorder;
    KeyboardHookCounter counter;
    RecordEventResult down(int vk, std::uint32_t now) {
        return recorder.keyEvent(vk, counter.keyDown(), now);
    }
    RecordEventResult up(int vk, std::uint32_t now) {
        return recorder.keyEvent(vk, counter.keyUp(), now);
    }
};

TEST(MacroRecorder, KeysInEachDelayMode) {
    struct Case {
        DelaySetting delay;
        Lines expected;
    };
    const Case cases[] = {
        {{DelayMode::Recorded, 1},
         {"10", "1 A CODE:8204", "0 120", "1 B CODE:8205", "0 30", "2 B CODE:0205", "0 5",
          "2 A CODE:0204"}},
        {{DelayMode::Fixed, 20},
         {"0120", "1 A CODE:8204", "0 20", "1 B CODE:8205", "0 20", "2 B CODE:0205", "0 20",
          "2 A CODE:0204"}},
        {{DelayMode::None, 20},
         {"00", "1 A CODE:8204", "1 B CODE:8205", "2 B CODE:0205", "2 A CODE:0204"}},
    };
    for (const Case& c : cases) {
        MacroWorkingList list;
        MacroRecorder recorder(list);
        ASSERT_TRUE(recorder.startNew(c.delay, kLibraryRoom));
        Keyboard keyboard{recorder, {}};
        // Hold A (the keyboard repeats it), press B (repeated too), release B, then A.
        EXPECT_TRUE(keyboard.down(kVkA, 1000).recorded);
        EXPECT_FALSE(keyboard.down(kVkA, 1030).recorded);
        EXPECT_FALSE(keyboard.down(kVkA, 1060).recorded);
        EXPECT_TRUE(keyboard.down(kVkB, 1120).recorded);
        EXPECT_FALSE(keyboard.down(kVkB, 1140).recorded);
        EXPECT_TRUE(keyboard.up(kVkB, 1150).recorded);
        EXPECT_TRUE(keyboard.up(kVkA, 1155).recorded);

        EXPECT_EQ(list.lines(), c.expected);
        EXPECT_EQ(static_cast<std::size_t>(recorder.RecordedBytes()), eventBytes(list));
        EXPECT_EQ(recorder.scriptBytes(), eventBytes(list));
        EXPECT_EQ(recorder.HeldCount(), 0);
        EXPECT_EQ(recorder.LastKey(), kVkA);
        EXPECT_EQ(list.selectedRow(), static_cast<int>(list.eventCount()) - 1);
        EXPECT_EQ(recorder.stop(), RecordingMode::New);
        EXPECT_FALSE(recorder.Recording());
    }
}

TEST(MacroRecorder, RecordedDelays) {
    struct Case {
        std::uint32_t first;
        std::uint32_t second;
        const char* delay;
    };
    const Case cases[] = {
        {100, 100, "0 0"},           // two events in the same tick
        {0, 40, "0 40"},             // a first event at tick 0 still counts as an event
        {5, 70005, "0 65535"},       // clamped
        {0xFFFFFFF0u, 0x10, "0 32"}, // the tick count wrapped
    };
    for (const Case& c : cases) {
        MacroWorkingList list;
        MacroRecorder recorder(list);
        ASSERT_TRUE(recorder.startNew({DelayMode::Recorded, 1}, kLibraryRoom));
        (void)recorder.mouseButton(MouseButton::Right, true, c.first);
        (void)recorder.mouseButton(MouseButton::Right, false, c.second);
        EXPECT_EQ(list.lines(),
                  (Lines{"10", "1 RightKey CODE:00A2", c.delay, "2 RightKey CODE:0022"}))
            << c.first << " " << c.second;
        EXPECT_EQ(recorder.RecordedBytes(), 5);
        EXPECT_EQ(recorder.LastEventTick(), c.second);
    }
}

TEST(MacroRecorder, KeyCodes) {
    struct Case {
        int vk;
        const char* press; // nullptr: the key is not recorded
        const char* release;
    };
    const Case cases[] = {
        {17, "1 Ctrl CODE:8101", "2 Ctrl CODE:0101"},
        {16, "1 Shift CODE:8102", "2 Shift CODE:0102"},
        {18, "1 Alt CODE:8104", "2 Alt CODE:0104"},
        {91, "1 Left Windows CODE:8108", "2 Left Windows CODE:0108"},
        {92, "1 Right Windows CODE:8180", "2 Right Windows CODE:0180"},
        {0x21, "1 Page Up CODE:824B", "2 Page Up CODE:024B"},
        {0x60, "1 0 (numeric pad) CODE:8262", "2 0 (numeric pad) CODE:0262"},
        {0xFF, nullptr, nullptr}, // the "255" row
        {0x07, nullptr, nullptr}, // no row
    };
    for (const Case& c : cases) {
        MacroWorkingList list;
        MacroRecorder recorder(list);
        ASSERT_TRUE(recorder.startNew({DelayMode::None, 1}, kLibraryRoom));
        Keyboard keyboard{recorder, {}};
        (void)keyboard.down(c.vk, 1);
        (void)keyboard.up(c.vk, 2);
        const Lines expected = c.press ? Lines{"00", c.press, c.release} : Lines{"00"};
        EXPECT_EQ(list.lines(), expected) << c.vk;
    }
}

// Key presses are taken while RecordedBytes leaves room for the margin: up to 249 without
// delays, up to 243 with them. Clicks and a stray release bring RecordedBytes to the
// boundaries first; then press/release pairs run until the recorder asks to stop.
TEST(MacroRecorder, KeyPressLimits) {
    struct Case {
        DelayMode mode;
        int clicks;
        bool strayRelease;
        int lastTakenBefore;
        int refusedBefore;
    };
    const Case cases[] = {
        {DelayMode::None, 1, false, 249, 253},     {DelayMode::None, 2, false, 246, 250},
        {DelayMode::Recorded, 4, false, 243, 253}, {DelayMode::Recorded, 3, true, 234, 244},
        {DelayMode::Fixed, 4, false, 243, 253},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusedBefore);
        MacroWorkingList list;
        MacroRecorder recorder(list);
        ASSERT_TRUE(recorder.startNew({c.mode, 10}, kLibraryRoom));
        Keyboard keyboard{recorder, {}};
        std::uint32_t now = 1000;
        for (int i = 0; i < c.clicks; ++i)
            (void)recorder.mouseButton(MouseButton::Middle, i % 2 == 0, now += 10);
        if (c.strayRelease)
            (void)keyboard.up(kVkC, now += 10);

        int lastTaken = -1;
        int refused = -1;
        for (int pair = 0; pair < 200 && refused < 0; ++pair) {
            const int before = recorder.RecordedBytes();
            const std::size_t linesBefore = list.lines().size();
            const RecordEventResult press = keyboard.down(kVkA, now += 10);
            if (!press.recorded) {
                refused = before;
                EXPECT_TRUE(press.stop);
                EXPECT_TRUE(recorder.StopRequested());
                EXPECT_EQ(list.lines().size(), linesBefore); // no line for the refused press
                break;
            }
            lastTaken = before;
            ASSERT_FALSE(press.stop);
            ASSERT_TRUE(keyboard.up(kVkA, now += 10).recorded);
        }
        EXPECT_EQ(lastTaken, c.lastTakenBefore);
        EXPECT_EQ(refused, c.refusedBefore);
        EXPECT_LE(recorder.scriptBytes(), kLibraryRoom);
        EXPECT_EQ(recorder.scriptBytes(), eventBytes(list));
        // Once the recorder asked to stop, nothing more is taken.
        EXPECT_FALSE(recorder.mouseButton(MouseButton::Right, true, now += 10).recorded);
        EXPECT_EQ(recorder.stop(), RecordingMode::New);
        EXPECT_FALSE(recorder.StopRequested());
    }
}

// Releases are taken while RecordedBytes is below 254; one that takes it past 254 is recorded
// and stops the recording, and keys still held keep their presses without releases.
TEST(MacroRecorder, ReleasesNearCapacity) {
    struct Release {
        bool recorded;
        bool stop;
    };
    struct Case {
        int clicks;
        int heldKeys; // pressed together after the pairs, released in reverse order
        std::vector<Release> releases;
        int heldAtEnd;
    };
    const Case cases[] = {
        // 241 + 5 presses = 251; releases to 253, 255 (past 254: stop), then none.
        {1, 5, {{true, false}, {true, true}, {false, true}}, 2},
        // 242 + 4 presses = 250; releases to 252, 254, then none at 254.
        {2, 4, {{true, false}, {true, false}, {false, true}}, 1},
    };
    const int keys[] = {kVkA, kVkB, kVkC, 0x44, 0x45}; // A..E
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heldKeys);
        MacroWorkingList list;
        MacroRecorder recorder(list);
        // A roomy store, so only the capacity rules decide.
        ASSERT_TRUE(recorder.startNew({DelayMode::None, 1}, 1000));
        Keyboard keyboard{recorder, {}};
        for (int i = 0; i < c.clicks; ++i)
            (void)recorder.mouseButton(MouseButton::Middle, i % 2 == 0, 0);
        for (int pair = 0; pair < 60; ++pair) {
            (void)keyboard.down(kVkA, 0);
            (void)keyboard.up(kVkA, 0);
        }
        for (int k = 0; k < c.heldKeys; ++k)
            ASSERT_TRUE(keyboard.down(keys[k], 0).recorded);

        int k = c.heldKeys;
        for (const Release& expected : c.releases) {
            const std::size_t linesBefore = list.lines().size();
            const RecordEventResult result = keyboard.up(keys[--k], 0);
            EXPECT_EQ(result.recorded, expected.recorded) << k;
            EXPECT_EQ(result.stop, expected.stop) << k;
            EXPECT_EQ(list.lines().size(), linesBefore + (expected.recorded ? 1 : 0));
        }
        EXPECT_TRUE(recorder.StopRequested());
        EXPECT_EQ(recorder.HeldCount(), c.heldAtEnd);
        EXPECT_EQ(recorder.scriptBytes(), eventBytes(list));
        EXPECT_LE(recorder.scriptBytes(), kLibraryRoom);
    }
}

// A press goes into the store only with room for its release: the press, its release and their
// delays must fit, with the releases of the keys and buttons still held. Lone releases (of a
// button held since before the start) shift the bytes in use; then one pattern repeats until
// the recorder refuses a press. Every release of a press it took is taken.
TEST(MacroRecorder, APressIsTakenOnlyWithRoomForItsRelease) {
    enum class Pattern { KeyPairs, CtrlChord, Clicks };
    struct Case {
        RecordingMode mode;
        DelayMode delay;
        std::size_t room;
        Pattern pattern;
    };
    const std::size_t untilReleased = eventRoom(kLibraryScriptStore, true); // 252
    const std::size_t playOnce = eventRoom(kLibraryScriptStore, false);     // 255
    const Case cases[] = {
        {RecordingMode::New, DelayMode::None, untilReleased, Pattern::KeyPairs},
        {RecordingMode::New, DelayMode::None, playOnce, Pattern::KeyPairs},
        {RecordingMode::New, DelayMode::Recorded, untilReleased, Pattern::KeyPairs},
        {RecordingMode::New, DelayMode::Fixed, untilReleased, Pattern::KeyPairs},
        {RecordingMode::New, DelayMode::None, untilReleased, Pattern::CtrlChord},
        {RecordingMode::New, DelayMode::Recorded, playOnce, Pattern::CtrlChord},
        {RecordingMode::New, DelayMode::None, untilReleased, Pattern::Clicks},
        {RecordingMode::Fire, DelayMode::None, eventRoom(24, false), Pattern::Clicks},
        {RecordingMode::Fire, DelayMode::Recorded, eventRoom(24, false), Pattern::Clicks},
        {RecordingMode::Fire, DelayMode::Fixed, eventRoom(32, false), Pattern::Clicks},
    };
    constexpr int kVkCtrl = 17;
    for (const Case& c : cases) {
        for (int lone = 0; lone < 10; ++lone) {
            SCOPED_TRACE(testing::Message()
                         << static_cast<int>(c.pattern) << " room " << c.room << " delay "
                         << static_cast<int>(c.delay) << " lone " << lone);
            MacroWorkingList list;
            MacroRecorder recorder(list);
            const DelaySetting delay{c.delay, 20};
            ASSERT_TRUE(c.mode == RecordingMode::Fire ? recorder.startFire(delay, c.room)
                                                      : recorder.startNew(delay, c.room));
            Keyboard keyboard{recorder, {}};
            std::uint32_t now = 100;
            int loneTaken = 0;
            for (int i = 0; i < lone; ++i)
                loneTaken += recorder.mouseButton(MouseButton::Left, false, now += 7).recorded;

            // Presses in the order given, then releases in reverse order.
            auto play = [&](const std::vector<int>& keys) {
                std::size_t taken = 0;
                for (; taken < keys.size(); ++taken) {
                    const RecordEventResult press =
                        keys[taken] < 0 ? recorder.mouseButton(MouseButton::Left, true, now += 7)
                                        : keyboard.down(keys[taken], now += 7);
                    if (!press.recorded) {
                        EXPECT_TRUE(press.stop);
                        break;
                    }
                }
                for (std::size_t k = taken; k-- > 0;) {
                    const RecordEventResult release =
                        keys[k] < 0 ? recorder.mouseButton(MouseButton::Left, false, now += 7)
                                    : keyboard.up(keys[k], now += 7);
                    if (taken == keys.size()) {
                        EXPECT_TRUE(release.recorded) << "release " << k;
                    }
                }
                return taken == keys.size();
            };
            const std::vector<int> keys = c.pattern == Pattern::KeyPairs ? std::vector{kVkA}
                                          : c.pattern == Pattern::CtrlChord
                                              ? std::vector{kVkCtrl, kVkC}
                                              : std::vector{-1};
            int rounds = 0;
            while (rounds < 300 && play(keys))
                ++rounds;
            EXPECT_LT(rounds, 300);
            EXPECT_TRUE(recorder.StopRequested());
            EXPECT_LE(eventBytes(list), c.room);
            EXPECT_EQ(recorder.scriptBytes(), eventBytes(list));
            // No press is left without its release.
            const Lines& lines = list.lines();
            const auto count = [&lines](const char* line) {
                return std::count(lines.begin(), lines.end(), line);
            };
            EXPECT_EQ(count("1 A CODE:8204"), count("2 A CODE:0204"));
            EXPECT_EQ(count("1 C CODE:8206"), count("2 C CODE:0206"));
            EXPECT_EQ(count("1 LeftKey CODE:00A1") + loneTaken, count("2 LeftKey CODE:0021"));
        }
    }
}

TEST(MacroRecorder, MouseButtons) {
    struct Case {
        bool fire;
        bool pointerOverButton;
        Lines expected;
    };
    const Case cases[] = {
        {false,
         false,
         {"00", "1 LeftKey CODE:00A1", "2 LeftKey CODE:0021", "1 RightKey CODE:00A2",
          "2 RightKey CODE:0022", "1 MiddleKey CODE:00A4", "2 MiddleKey CODE:0024",
          "1 Forward CODE:00A8", "2 Forward CODE:0028", "1 Backward CODE:00B0",
          "2 Backward CODE:0030"}},
        // The click on "Stop" is not recorded; the other buttons are.
        {false,
         true,
         {"00", "1 RightKey CODE:00A2", "2 RightKey CODE:0022", "1 MiddleKey CODE:00A4",
          "2 MiddleKey CODE:0024", "1 Forward CODE:00A8", "2 Forward CODE:0028",
          "1 Backward CODE:00B0", "2 Backward CODE:0030"}},
        // The fire recorder takes the left button only, and no keys.
        {true, false, {"00", "1 LeftKey CODE:00A1", "2 LeftKey CODE:0021"}},
        {true, true, {"00"}},
    };
    for (const Case& c : cases) {
        MacroWorkingList list;
        MacroRecorder recorder(list);
        recorder.setPointerOverRecorderButton(c.pointerOverButton);
        ASSERT_TRUE(c.fire ? recorder.startFire({DelayMode::None, 1}, 31)
                           : recorder.startNew({DelayMode::None, 1}, kLibraryRoom));
        for (const MouseButton button : {MouseButton::Left, MouseButton::Right, MouseButton::Middle,
                                         MouseButton::Forward, MouseButton::Backward}) {
            (void)recorder.mouseButton(button, true, 0);
            (void)recorder.mouseButton(button, false, 0);
        }
        if (c.fire) {
            EXPECT_FALSE(recorder.keyEvent(kVkA, kh_On, 0).recorded);
        }
        EXPECT_EQ(list.lines(), c.expected);
        EXPECT_EQ(static_cast<std::size_t>(recorder.RecordedBytes()), list.eventCount());
    }
}

TEST(MacroRecorder, InsertRecording) {
    struct Case {
        InsertSide side;
        std::size_t firstLine; // where the first recorded line lands
    };
    const Lines macro = {"10",   "1 A CODE:8204", "0 10", "2 A CODE:0204", "1 B CODE:8205",
                         "0 10", "2 B CODE:0205"};
    const Case cases[] = {{InsertSide::Before, 4}, {InsertSide::After, 5}};
    for (const Case& c : cases) {
        MacroWorkingList list;
        for (const std::string& line : macro)
            list.AppendLine(line);
        list.selectRow(3);
        MacroRecorder recorder(list);
        recorder.setMacroBytes(100);
        ASSERT_TRUE(recorder.startInsert(c.side, {DelayMode::Fixed, 7}, kLibraryRoom));
        EXPECT_EQ(recorder.scriptBytes(), eventBytes(list));
        (void)recorder.mouseButton(MouseButton::Right, true, 10);
        (void)recorder.mouseButton(MouseButton::Right, false, 20);

        const Lines& lines = list.lines();
        ASSERT_EQ(lines.size(), macro.size() + 3);
        EXPECT_EQ(lines[c.firstLine], "1 RightKey CODE:00A2");
        EXPECT_EQ(lines[c.firstLine + 1], "0 7");
        EXPECT_EQ(lines[c.firstLine + 2], "2 RightKey CODE:0022");
        EXPECT_EQ(recorder.InsertPosition(), 6);
        EXPECT_EQ(list.selectedRow(), 6);
        EXPECT_EQ(recorder.MacroBytes(), 105);
        EXPECT_EQ(recorder.stop(), RecordingMode::Insert);
        // Cancelling the insertion puts MacroBytes back to where it started.
        recorder.restoreMacroBytes();
        EXPECT_EQ(recorder.MacroBytes(), 100);

        // RecordedBytes carries over into the next insert recording, whose first event again
        // has no delay line.
        ASSERT_TRUE(recorder.startInsert(c.side, {DelayMode::Fixed, 7}, kLibraryRoom));
        EXPECT_EQ(recorder.RecordedBytes(), 5);
        EXPECT_TRUE(recorder.mouseButton(MouseButton::Middle, true, 500).recorded);
        EXPECT_EQ(recorder.RecordedBytes(), 6);
        EXPECT_EQ(list.lines().size(), macro.size() + 4);
    }
}

TEST(MacroRecorder, StartConditions) {
    MacroWorkingList list;
    MacroRecorder recorder(list);
    EXPECT_FALSE(recorder.startInsert(InsertSide::After, {}, kLibraryRoom)); // nothing selected
    list.AppendLine("00");
    list.AppendLine("0 5");
    recorder.setMacroBytes(254);
    EXPECT_FALSE(recorder.startInsert(InsertSide::After, {}, kLibraryRoom));
    recorder.setMacroBytes(253);
    EXPECT_TRUE(recorder.startInsert(InsertSide::After, {}, kLibraryRoom));
    EXPECT_FALSE(recorder.startNew({}, kLibraryRoom)); // one recording at a time
    EXPECT_FALSE(recorder.startFire({}, 23));
    (void)recorder.stop();
    EXPECT_EQ(recorder.stop(), RecordingMode::Idle);
    EXPECT_FALSE(recorder.mouseButton(MouseButton::Left, true, 0).recorded);
}

// Clicks are not held to RecordCapacity, but no event may make the script outgrow its store.
TEST(MacroRecorder, ClicksStopBeforeTheScriptOutgrowsItsStore) {
    struct Case {
        RecordingMode mode;
        DelayMode delay;
        std::size_t room;
        Lines macro; // lines already there (insert recordings)
    };
    const Case cases[] = {
        {RecordingMode::New, DelayMode::Recorded, eventRoom(kLibraryScriptStore, false), {}},
        {RecordingMode::New, DelayMode::None, eventRoom(kLibraryScriptStore, true), {}},
        {RecordingMode::Fire, DelayMode::Fixed, eventRoom(24, false), {}},
        {RecordingMode::Fire, DelayMode::None, eventRoom(32, false), {}},
        {RecordingMode::Insert,
         DelayMode::Recorded,
         eventRoom(kLibraryScriptStore, false),
         {"10", "1 A CODE:8204", "0 65535", "2 A CODE:0204", "3 0405FB"}},
    };
    for (const Case& c : cases) {
        MacroWorkingList list;
        for (const std::string& line : c.macro)
            list.AppendLine(line);
        MacroRecorder recorder(list);
        const DelaySetting delay{c.delay, 15};
        const bool started = c.mode == RecordingMode::New ? recorder.startNew(delay, c.room)
                             : c.mode == RecordingMode::Fire
                                 ? recorder.startFire(delay, c.room)
                                 : recorder.startInsert(InsertSide::Before, delay, c.room);
        ASSERT_TRUE(started);

        bool stopped = false;
        std::uint32_t now = 0;
        for (int i = 0; i < 1000 && !stopped; ++i) {
            const std::size_t before = recorder.scriptBytes();
            const RecordEventResult result =
                recorder.mouseButton(MouseButton::Left, i % 2 == 0, now += 25);
            stopped = result.stop;
            // An event is refused exactly when it and its delay would not fit; a press also
            // needs room for its release and the release's delay.
            const std::size_t needed = (c.delay == DelayMode::None || i == 0) ? 1 : 4;
            const std::size_t release = i % 2 ? 0 : (c.delay == DelayMode::None ? 1 : 4);
            EXPECT_EQ(result.recorded, before + needed + release <= c.room) << i;
            EXPECT_EQ(result.stop, !result.recorded) << i;
            // The release of a taken press is never refused.
            EXPECT_TRUE(i % 2 == 0 || result.recorded) << i;
        }
        EXPECT_TRUE(stopped);
        EXPECT_LE(eventBytes(list), c.room);
        EXPECT_EQ(recorder.scriptBytes(), eventBytes(list));
    }
}

TEST(MacroRecorder, HeaderAndRoom) {
    EXPECT_EQ(headerLine({DelayMode::Recorded, 5}), "10");
    EXPECT_EQ(headerLine({DelayMode::Fixed, 50}), "0150");
    EXPECT_EQ(headerLine({DelayMode::Fixed, 0}), "011");
    EXPECT_EQ(headerLine({DelayMode::None, 5}), "00");
    EXPECT_EQ(eventRoom(256, false), 255u);
    EXPECT_EQ(eventRoom(256, true), 252u);
    EXPECT_EQ(eventRoom(2, true), 0u);
}

// Ending a recording while keys and buttons are held (the Stop button, a capacity stop) adds
// their releases, latest press first, each with its delay line in a delay mode: a macro never
// leaves a key down. A press the recorder refused has no release to add.
TEST(MacroRecorder, StoppingReleasesWhatIsStillHeld) {
    struct Case {
        DelaySetting delay;
        Lines expected;
    };
    const Case cases[] = {
        {{DelayMode::None, 1},
         {"00", "1 Ctrl CODE:8101", "1 RightKey CODE:00A2", "1 C CODE:8206", "2 C CODE:0206",
          "2 RightKey CODE:0022", "2 Ctrl CODE:0101"}},
        {{DelayMode::Recorded, 1},
         {"10", "1 Ctrl CODE:8101", "0 10", "1 RightKey CODE:00A2", "0 10", "1 C CODE:8206", "0 70",
          "2 C CODE:0206", "0 0", "2 RightKey CODE:0022", "0 0", "2 Ctrl CODE:0101"}},
        {{DelayMode::Fixed, 25},
         {"0125", "1 Ctrl CODE:8101", "0 25", "1 RightKey CODE:00A2", "0 25", "1 C CODE:8206",
          "0 25", "2 C CODE:0206", "0 25", "2 RightKey CODE:0022", "0 25", "2 Ctrl CODE:0101"}},
    };
    for (const Case& c : cases) {
        MacroWorkingList list;
        MacroRecorder recorder(list);
        ASSERT_TRUE(recorder.startNew(c.delay, kLibraryRoom));
        Keyboard keyboard{recorder, {}};
        ASSERT_TRUE(keyboard.down(0x11, 100).recorded);
        ASSERT_TRUE(recorder.mouseButton(MouseButton::Right, true, 110).recorded);
        ASSERT_TRUE(keyboard.down(kVkC, 120).recorded);
        EXPECT_EQ(recorder.stopReleasingHeld(190), RecordingMode::New);
        EXPECT_FALSE(recorder.Recording());
        EXPECT_EQ(recorder.HeldCount(), 0);
        EXPECT_EQ(list.lines(), c.expected);
        EXPECT_EQ(recorder.scriptBytes(), eventBytes(list));
    }

    // At capacity: the refused press gets no line, the presses taken get their releases, and
    // the script still fits the store. A and B take turns (a key pressed again right after its
    // own release, with Shift held, would count as the keyboard's repeat).
    for (const DelayMode mode : {DelayMode::None, DelayMode::Recorded}) {
        MacroWorkingList list;
        MacroRecorder recorder(list);
        ASSERT_TRUE(recorder.startNew({mode, 1}, kLibraryRoom));
        Keyboard keyboard{recorder, {}};
        std::uint32_t now = 0;
        ASSERT_TRUE(keyboard.down(0x10, now += 5).recorded); // Shift held throughout
        bool stopped = false;
        for (int i = 0; i < 300 && !stopped; ++i) {
            const int key = i % 2 ? kVkB : kVkA;
            stopped = keyboard.down(key, now += 5).stop;
            if (!stopped)
                stopped = keyboard.up(key, now += 5).stop;
        }
        ASSERT_TRUE(stopped);
        (void)recorder.stopReleasingHeld(now);
        const Lines& lines = list.lines();
        const auto count = [&lines](const char* line) {
            return std::count(lines.begin(), lines.end(), line);
        };
        EXPECT_EQ(lines.back(), "2 Shift CODE:0102");
        EXPECT_EQ(count("1 A CODE:8204"), count("2 A CODE:0204"));
        EXPECT_EQ(count("1 B CODE:8205"), count("2 B CODE:0205"));
        EXPECT_LE(eventBytes(list), kLibraryRoom);
    }

    // Nothing held, or no recording: nothing is added.
    MacroWorkingList list;
    MacroRecorder recorder(list);
    EXPECT_EQ(recorder.stopReleasingHeld(0), RecordingMode::Idle);
    EXPECT_TRUE(list.lines().empty());
    ASSERT_TRUE(recorder.startNew({DelayMode::None, 1}, kLibraryRoom));
    EXPECT_EQ(recorder.stopReleasingHeld(0), RecordingMode::New);
    EXPECT_EQ(list.lines(), Lines{"00"});
}

} // namespace
} // namespace gm
