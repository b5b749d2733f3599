// The advanced page against the simulated mouse: CPI levels, report rate, colours, fire keys,
// and the desktop's pointer settings through a recording store.
#include "pages/AdvancedPage.h"

#include "PageRig.h"
#include "config/FunctionCode.h"
#include "config/SectionChecksum.h"
#include "pages/CpiLevelsGroup.h"
#include "pages/FireKeysGroup.h"
#include "pages/PointerSettingsGroup.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

namespace gm::test {
namespace {

using Frames = std::vector<std::string>;

// This is the message the window shows when it loses the mouse. A new report rate restarts the
// mouse, so the rate test expects exactly this one message.
const std::string kDisconnected =
    "Wait for reloading\nPlease check your device is attached to USB port";

// Builds a one-byte vendor-section write as the tests expect it: settingFrame(45, 0x28) gives "40
// 05 00 2D 28 00 00 01". In the expectations, each such frame is followed by a write to 0xA3
// (163). That is the last byte of the 164-byte vendor section whose checksum updateChecksum
// maintains.
std::string settingFrame(std::uint8_t offset, std::uint8_t value) {
    return "40 05 00 " + hexText(offset, 2) + " " + hexText(value, 2) + " 00 00 01";
}

// A window that has read built-in image 1 (six levels at indices 3, 6, 8, 9, 10, 11, the mouse
// at level 2, 1000 Hz, fire key 1 at 3 x 60 ms on key 3 of every profile), showing the
// advanced page.
struct AdvancedRig : WindowRig {
    AdvancedRig() {
        // The page switch's frames are dropped, so each test sees only what its own actions send.
        startReady(*this);
        click(find("Btn_Adv_1"));
        takeFramesSent();
    }
    AdvancedPage& page() { return *window->findChild<AdvancedPage*>(); }
    // Reads the simulated mouse's memory rather than the window's copy, so checks show what
    // actually reached the device.
    std::uint8_t memory(std::size_t offset) const { return mouse->memory()[offset]; }
};

// --- CPI levels ------------------------------------------------------------------------------

TEST(AdvancedPageCpi, ShowsTheLevelsTheirCountValuesAndTheCurrentLevel) {
    AdvancedRig rig;
    // The combo index is the level count minus one: six levels show as index 5, and the byte at 43
    // holds the same number.
    EXPECT_EQ(rig.find<QComboBox>("combox_dpi_count")->currentIndex(), 5);
    const char* values[] = {"800", "1600", "2400", "3200", "4800", "6400"};
    // Levels 1 to 6 are inside the count and must be visible, enabled and named in white. Levels 7
    // and 8 must be hidden, disabled and grey.
    for (int n = 1; n <= 8; ++n) {
        const bool inside = n <= 6;
        EXPECT_EQ(rig.find(QString("Img_DPI%1").arg(n))->isHidden(), !inside) << n;
        EXPECT_EQ(rig.find(QString("slider_DPI%1").arg(n))->isEnabled(), inside) << n;
        EXPECT_EQ(rig.find(QString("lbl_DPI%1Col").arg(n))->isHidden(), !inside) << n;
        const QColor name =
            rig.find<QLabel>(QString("lbl_DPI%1").arg(n))->palette().color(QPalette::WindowText);
        EXPECT_EQ(name, inside ? QColor(255, 255, 255) : QColor(120, 120, 120)) << n;
        if (inside) {
            EXPECT_EQ(rig.find<QLabel>(QString("lbl_DPI%1Value").arg(n))->text(), values[n - 1]);
        }
    }
    // The slider value is the index times 100: level 3 at index 8 shows 800.
    EXPECT_EQ(rig.find<QSlider>("slider_DPI3")->value(), 800);
    // Current level 2 shows the enabled check picture and level 1 the disabled one; the 1000 Hz
    // radio (Img_Rep4) follows the same rule.
    EXPECT_TRUE(showsPicture(rig, "Img_DPI2", "CbS_E"));
    EXPECT_TRUE(showsPicture(rig, "Img_DPI1", "CbS_D"));
    EXPECT_TRUE(showsPicture(rig, "Img_Rep4", "RdS_E"));
    EXPECT_TRUE(showsPicture(rig, "Img_Rep1", "RdS_D"));
    // Level 1's colour (the image's CPICol1) on its swatch.
    const std::array<std::uint8_t, 3> col1{rig.memory(87), rig.memory(88), rig.memory(89)};
    EXPECT_EQ(rig.find<QFrame>("cs_DPI1Col")->palette().color(QPalette::Window),
              QColor(col1[0], col1[1], col1[2]));
}

TEST(AdvancedPageCpi, AValueStepSendsItsByteThenNudgesTheCurrentLevel) {
    AdvancedRig rig;
    // Level 4 to index 2 and the mouse to level 1 first.
    click(rig.find("Img_DPI4_3"));
    click(rig.find("Img_DPI1"));
    EXPECT_EQ(rig.takeFramesSent(),
              (Frames{settingFrame(45, 0x28), "40 05 00 A3 41 00 00 01", settingFrame(166, 0),
                      "40 05 00 BF D8 00 00 01", settingFrame(166, 1), "40 05 00 BF D9 00 00 01",
                      settingFrame(166, 0), "40 05 00 BF D8 00 00 01"}));

    // With the mouse now at level 1 (166 = 0), the nudge goes to level 2 and back. Img_DPI3_10 is
    // index 9, so byte 45 becomes 0x29.
    click(rig.find("Img_DPI3_10"));

    EXPECT_EQ(rig.takeFramesSent(),
              (Frames{settingFrame(45, 0x29), "40 05 00 A3 46 00 00 01", settingFrame(166, 1),
                      "40 05 00 BF D9 00 00 01", settingFrame(166, 0), "40 05 00 BF D8 00 00 01"}));
    EXPECT_EQ(rig.memory(45), 0x29);
    EXPECT_EQ(rig.memory(166), 0);
    EXPECT_EQ(rig.find<QLabel>("lbl_DPI3Value")->text(), "3200");
    // Index 9 on level 3 shows 3200 and puts the slider at 900.
    EXPECT_EQ(rig.find<QSlider>("slider_DPI3")->value(), 900);
}

TEST(AdvancedPageCpi, AStepSendsEvenItsOwnValueAndASliderClickOnItsOwnStopSendsNothing) {
    AdvancedRig rig;
    // Level 5 holds index 10; the mouse works at level 2 (index 1).
    click(rig.find("Img_DPI5_11"));
    EXPECT_EQ(rig.takeFramesSent(),
              (Frames{settingFrame(46, 0xBA), "40 05 00 A3 D1 00 00 01", settingFrame(166, 0),
                      "40 05 00 BF D8 00 00 01", settingFrame(166, 1), "40 05 00 BF D9 00 00 01"}));

    auto* slider = rig.find<QSlider>("slider_DPI5");
    // The slider is divided into 11 stops. Stop 10 gives value 1000, which is level 5's current
    // index, so the click sends nothing.
    const int stop = slider->width() / 11;
    clickAt(slider, QPoint(10 * stop, slider->height() / 2));
    EXPECT_TRUE(rig.takeFramesSent().empty());
    EXPECT_EQ(slider->value(), 1000);

    // A click one stop lower: index 9 for level 5, beside level 6 at 11.
    clickAt(slider, QPoint(9 * stop, slider->height() / 2));
    // Stop 9 gives 0xB9, keeping level 6's 11 in the high nibble.
    EXPECT_EQ(rig.takeFramesSent(),
              (Frames{settingFrame(46, 0xB9), "40 05 00 A3 D0 00 00 01", settingFrame(166, 0),
                      "40 05 00 BF D8 00 00 01", settingFrame(166, 1), "40 05 00 BF D9 00 00 01"}));
    EXPECT_EQ(rig.find<QLabel>("lbl_DPI5Value")->text(), "3200");
}

TEST(AdvancedPageCpi, AHiddenLevelKeepsWhatItShowedAndItsIndexGoesOutWithItsPartner) {
    AdvancedRig rig;
    // The mouse's vendor section with level 4 hidden (15) beside level 3 at index 8, then read.
    ConfigImage memory = rig.mouse->memory();
    memory[45] = 0xF8;
    // Recomputing the checksum over the first 164 bytes keeps the section valid so the re-read
    // accepts it. Pulling out and plugging in, with a tick after each, makes the window read the
    // mouse again.
    updateChecksum(std::span(memory).first(164));
    ASSERT_TRUE(rig.window->link().WriteMemory(0, std::span(memory).first(164)));
    rig.mouse->pullOut();
    rig.tick();
    rig.mouse->plugIn();
    rig.tick();
    ASSERT_EQ(rig.window->uiState(), WindowState::Ready);
    ASSERT_EQ(rig.window->config().copies.vendor[45], 0xF8);
    click(rig.find("Btn_Adv_1"));
    rig.takeFramesSent();

    EXPECT_EQ(rig.find<QLabel>("lbl_DPI4Value")->text(), "3200"); // index 9 from before
    EXPECT_EQ(rig.find<QSlider>("slider_DPI4")->value(), 900);
    // Level 3 goes to index 0, and 45 becomes 0x90: level 4's shown index 9 goes out in the high
    // nibble instead of the 15 the mouse held.
    click(rig.find("Img_DPI3_1"));
    EXPECT_EQ(rig.takeFramesSent(),
              (Frames{settingFrame(45, 0x90), "40 05 00 A3 D9 00 00 01", settingFrame(166, 0),
                      "40 05 00 BF D8 00 00 01", settingFrame(166, 1), "40 05 00 BF D9 00 00 01"}));
}

TEST(AdvancedPageCpi, CurrentLevelAndLevelCount) {
    AdvancedRig rig;
    click(rig.find("Img_DPI4"));
    // Setting the current level writes only byte 166 (level 4 is 3) and its companion write at
    // 0xBF.
    EXPECT_EQ(rig.takeFramesSent(), (Frames{settingFrame(166, 3), "40 05 00 BF DF 00 00 01"}));
    EXPECT_TRUE(showsPicture(rig, "Img_DPI4", "CbS_E"));
    EXPECT_TRUE(showsPicture(rig, "Img_DPI2", "CbS_D"));

    auto* count = rig.find<QComboBox>("combox_dpi_count");
    // setCurrentIndex alone emits no activated signal, so the test emits it as a user's choice
    // would; index 2 means three levels.
    count->setCurrentIndex(2);
    emit count->activated(2);
    // Only the count goes out; the last level of the count shows as current.
    EXPECT_EQ(rig.takeFramesSent(), (Frames{settingFrame(43, 2), "40 05 00 A3 D2 00 00 01"}));
    EXPECT_EQ(rig.memory(43), 2);
    EXPECT_TRUE(rig.find("Img_DPI4")->isHidden());
    EXPECT_FALSE(rig.find("slider_DPI4")->isEnabled());
    EXPECT_TRUE(showsPicture(rig, "Img_DPI3", "CbS_E"));
    EXPECT_EQ(rig.find<QLabel>("lbl_DPI5")->palette().color(QPalette::WindowText),
              QColor(120, 120, 120));
    // The next value change re-applies the level shown as current.
    click(rig.find("Img_DPI1_1"));
    // With level 3 shown as current (166 = 2), the nudge goes to level 2 (1) and back. Img_DPI1_1
    // puts level 1 at index 0, so byte 44 becomes 0x60 while level 2's 6 is kept.
    EXPECT_EQ(rig.takeFramesSent(),
              (Frames{settingFrame(44, 0x60), "40 05 00 A3 DF 00 00 01", settingFrame(166, 1),
                      "40 05 00 BF D9 00 00 01", settingFrame(166, 2), "40 05 00 BF DE 00 00 01"}));
}

TEST(AdvancedPageCpi, TheColourDialogSetsTheSwatchAndSendsEachChannelThenAllThree) {
    AdvancedRig rig;
    const QColor before = rig.find<QFrame>("cs_DPI2Col")->palette().color(QPalette::Window);
    QColor offered;
    std::optional<QColor> answer;
    // Replacing the chooser means no dialog opens. It records the colour offered and returns
    // `answer`, where an empty optional stands for Cancel.
    rig.page().cpiLevels().setColourChooser([&](QWidget*, const QColor& initial) {
        offered = initial;
        return answer;
    });

    click(rig.find("lbl_DPI2Col")); // Cancel
    EXPECT_EQ(offered, before);
    EXPECT_TRUE(rig.takeFramesSent().empty());

    answer = QColor(0x12, 0x34, 0x56);
    click(rig.find("lbl_DPI2Col"));
    // Each channel goes out as its own byte followed by the checksum. Then all three go out
    // together as one write at 0x5A (90), and the checksum is sent once more.
    EXPECT_EQ(rig.takeFramesSent(),
              (Frames{settingFrame(90, 0x12), "40 05 00 A3 C4 00 00 01", settingFrame(91, 0x34),
                      "40 05 00 A3 89 00 00 01", settingFrame(92, 0x56), "40 05 00 A3 73 00 00 01",
                      "40 05 00 5A 12 34 56 03", "40 05 00 A3 73 00 00 01"}));
    EXPECT_EQ(rig.find<QFrame>("cs_DPI2Col")->palette().color(QPalette::Window), *answer);
}

// --- report rate -----------------------------------------------------------------------------

TEST(AdvancedPageRate, TheRateAlreadySetSendsOption0WithoutARestart) {
    AdvancedRig rig;
    // The report rate lives in the byte at 4. Re-clicking the current 1000 Hz radio resends that
    // byte unchanged.
    const std::uint8_t option0 = rig.memory(4);
    click(rig.find("lbl_Rep4"));
    EXPECT_EQ(rig.takeFramesSent(), (Frames{settingFrame(4, option0), "40 05 00 A3 D1 00 00 01"}));
    // No message and a window still Ready show that no restart happened.
    EXPECT_TRUE(rig.messages.empty());
    EXPECT_EQ(rig.window->uiState(), WindowState::Ready);
}

TEST(AdvancedPageRate, ANewRateIsSentThenTheMouseRestartsAndIsReadAgain) {
    AdvancedRig rig;
    // Bits 0x30 of the byte at 4 select the rate. The test clears them and sets 0x10, leaving the
    // other bits as they were.
    const auto option0 = static_cast<std::uint8_t>((rig.memory(4) & ~0x30) | 0x10); // 250 Hz
    click(rig.find("lbl_Rating_Value2")); // the caption clicks like its radio
    const Frames frames = rig.takeFramesSent();
    ASSERT_GE(frames.size(), 4u);
    EXPECT_EQ(frames[0], settingFrame(4, option0));
    EXPECT_EQ(frames[1], "40 05 00 A3 31 00 00 01");
    // The third frame is the restart command, which comes right after the byte and its checksum.
    EXPECT_EQ(frames[2], "40 0E 00 00 00 00 00 00");
    EXPECT_EQ(frames.back(), "40 09 00 00 08 00 00 00"); // the whole image read again
    EXPECT_EQ(rig.memory(4), option0);
    // The window's copy comes from the re-read after the restart.
    EXPECT_EQ(rig.window->config().copies.vendor[4], option0); // not the defaults' 1000 Hz
    EXPECT_EQ(rig.messages, std::vector{kDisconnected});       // the restart
    EXPECT_EQ(rig.window->uiState(), WindowState::Ready);
}

// --- fire keys -------------------------------------------------------------------------------

void type(QLineEdit* edit, const char* text) {
    // Focus and select-all make the typed keys replace the field's text. keyClicks sends the keys
    // one at a time, so the page sees each intermediate text.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// The keys whose code is fire key 1's (3 x 60 ms, not continuous) before the change.
std::vector<std::size_t> fireKey1Slots(const MouseConfig& config) {
    std::vector<std::size_t> keys;
    // There are 36 slots: three profiles of twelve keys each. The last two bytes of "0612003C" are
    // the 60 ms interval (0x3C).
    for (std::size_t i = 0; i < 36; ++i) {
        if (config.functionCodes[i] == "0612003C")
            keys.push_back(i);
    }
    return keys;
}

TEST(AdvancedPageFireKeys, TypingTwentyShowsFifteenStoresFourteenAndRecodesTheSlots) {
    AdvancedRig rig;
    auto* repeat = rig.find<QLineEdit>("Edt_Repeat1");
    ASSERT_EQ(repeat->text(), "3");
    const std::vector<std::size_t> keys = fireKey1Slots(rig.window->config());
    ASSERT_EQ(keys.size(), 3u); // key 3 of each profile

    // 20 is above the limit, so the field shows 15 and the byte at 486 stores one less, 14.
    type(repeat, "20");

    EXPECT_EQ(repeat->text(), "15");
    EXPECT_EQ(rig.memory(486), 14);
    const ConfigImage memory = rig.mouse->memory();
    for (const std::size_t slot : keys) {
        EXPECT_EQ(rig.window->config().functionCodes[slot], "061E003C") << slot;
        // Profiles are 49 bytes each from 192, with four bytes per key. Slot 14 (profile 2, key 3)
        // is therefore at 192 + 49 + 8 = 249. The code's second byte goes from 0x12 to 0x1E, in
        // step with the stored count going from 2 to 14.
        const std::size_t at = 192 + slot / 12 * 49 + slot % 12 * 4;
        EXPECT_EQ(memory[at + 1], 0x1E) << slot;
    }
    EXPECT_TRUE(profileChecksumsHold(memory));
    // The last commit: the profiles, the block at 484, the profile byte as 15 and as itself.
    const Frames frames = rig.takeFramesSent();
    // "40 07 01 E4 00 0C" is the 12-byte block write at 484 (0x01E4), which holds all three fire
    // keys; fire key 1's count is its third byte, at 486.
    EXPECT_NE(std::find(frames.begin(), frames.end(), "40 07 01 E4 00 0C 00 00"), frames.end());
    EXPECT_EQ(frames.back(), settingFrame(164, memory[164]));
}

TEST(AdvancedPageFireKeys, BadInputIsClampedOrRefusedNeverSentRaw) {
    AdvancedRig rig;
    auto* repeat = rig.find<QLineEdit>("Edt_Repeat2");
    auto* interval = rig.find<QLineEdit>("Edt_DelayTime2");

    // Fire key 2 shows a count of 5. Its stored count is at 489 and its interval at 490 and 491,
    // big-endian.
    type(repeat, "abc"); // letters do not get in
    EXPECT_EQ(repeat->text(), "5");
    EXPECT_TRUE(rig.takeFramesSent().empty());

    // Zero is held back while the field has focus. Return makes the page settle it to the minimum
    // of 2, stored as 1.
    type(repeat, "0"); // not a count: nothing is sent until the field is left
    EXPECT_TRUE(rig.takeFramesSent().empty());
    QTest::keyClick(repeat, Qt::Key_Return);
    EXPECT_EQ(repeat->text(), "2");
    EXPECT_EQ(rig.memory(489), 1);

    // A 1 is sent at once as a stored 0; leaving the field lifts it to 2, stored as 1.
    type(repeat, "1"); // one is sent, and becomes two when the field is left
    EXPECT_EQ(rig.memory(489), 0);
    QTest::keyClick(repeat, Qt::Key_Return);
    EXPECT_EQ(repeat->text(), "2");
    EXPECT_EQ(rig.memory(489), 1);

    // 9999 is clamped to 4094, which is stored as 0x0F 0xFE.
    type(interval, "9999");
    EXPECT_EQ(interval->text(), "4094");
    EXPECT_EQ(rig.memory(490), 0x0F);
    EXPECT_EQ(rig.memory(491), 0xFE);

    // 0 is raised to the minimum interval of 1, stored as 0x00 0x01.
    type(interval, "0");
    EXPECT_EQ(interval->text(), "1");
    EXPECT_EQ(rig.memory(490), 0x00);
    EXPECT_EQ(rig.memory(491), 0x01);
    rig.takeFramesSent();

    interval->selectAll();
    QTest::keyClick(interval, Qt::Key_Backspace); // empty: nothing until it is left
    EXPECT_TRUE(rig.takeFramesSent().empty());
    QTest::keyClick(interval, Qt::Key_Return);
    EXPECT_EQ(interval->text(), "1");
    EXPECT_TRUE(rig.takeFramesSent().empty()); // 1 is what the mouse holds already
}

TEST(AdvancedPageFireKeys, ContinuousIsCodedIntoEveryKeyOfTheFireKey) {
    AdvancedRig rig;
    const std::vector<std::size_t> keys = fireKey1Slots(rig.window->config());
    // Clicking the caption turns continuous firing on. Each slot that held fire key 1's code gets
    // 0x92 as its second byte instead of 0x12.
    click(rig.find("lbl_Fire1Continue"));
    EXPECT_TRUE(showsPicture(rig, "Img_Fire1Continue", "CbS_E"));
    for (const std::size_t slot : keys)
        EXPECT_EQ(rig.window->config().functionCodes[slot], "0692003C") << slot;
    EXPECT_EQ(rig.memory(486), 2); // the block holds no continuous flag
}

// --- pointer settings ------------------------------------------------------------------------

// A store that holds what it is given and records every write.
class RecordingStore final : public PointerSettings {
public:
    // Settings listed as unsupported report PointerAccess::Unsupported and all others read-write;
    // the backend is fixed to X11.
    RecordingStore(StoredPointerValues values, std::vector<PointerSetting> unsupported = {})
        : m_values(values), m_unsupported(std::move(unsupported)) {}

    PointerBackend backend() const override { return PointerBackend::X11; }
    PointerAccess access(PointerSetting setting) const override {
        return std::find(m_unsupported.begin(), m_unsupported.end(), setting) != m_unsupported.end()
                   ? PointerAccess::Unsupported
                   : PointerAccess::ReadWrite;
    }

    struct Write {
        std::vector<PointerSetting> settings;
        StoredPointerValues values;
    };
    // This must point at a vector before the first write, because writeStore pushes through it
    // unchecked. PointerRig sets it before handing the store to the page.
    std::vector<Write>* writes = nullptr;

protected:
    // Reads back whatever the store was given or last wrote.
    StoreReading readStore() override { return {m_values, {}}; }
    PointerWriteResult writeStore(std::span<const PointerSetting> settings,
                                  const StoredPointerValues& values) override {
        // Records each write and adopts its values, so later reads see them. The result's first
        // part lists every requested setting.
        writes->push_back({{settings.begin(), settings.end()}, values});
        m_values = values;
        return {{settings.begin(), settings.end()}, {}};
    }

private:
    StoredPointerValues m_values;
    std::vector<PointerSetting> m_unsupported;
};

struct PointerRig : AdvancedRig {
    explicit PointerRig(std::vector<PointerSetting> unsupported = {}) {
        // Speed 10 shows as level 6 (slider 500), 500 ms as level 7 (600) and 3 lines as level 3
        // (200). Precision starts off.
        StoredPointerValues stored;
        stored.speedValue = 10;
        stored.acceleration = kPrecisionOff;
        stored.doubleClickTime = 500;
        stored.wheelLines = 3;
        auto store = std::make_unique<RecordingStore>(stored, std::move(unsupported));
        store->writes = &writes;
        // setStore makes the page read this store, so the controls show its values before any test
        // step runs.
        page().pointer().setStore(std::move(store));
    }
    std::vector<RecordingStore::Write> writes;
};

TEST(AdvancedPagePointer, ShowsTheStoreAndWritesOnlyWhatChanged) {
    PointerRig rig;
    EXPECT_EQ(rig.find<QSlider>("slider_Spd")->value(), 500);    // speed 10: level 6
    EXPECT_EQ(rig.find<QSlider>("slider_DbSpd")->value(), 600);  // 500 ms: level 7
    EXPECT_EQ(rig.find<QSlider>("slider_SrcSpd")->value(), 200); // 3 lines: level 3
    EXPECT_TRUE(showsPicture(rig, "Img_Spd6", "Bar1_E"));
    EXPECT_TRUE(showsPicture(rig, "Img_IsControl", "CbS_D"));
    EXPECT_TRUE(rig.find<QLabel>("lbl_PointerHint")->isHidden());

    // Level 3 writes speed 4 and only the speed setting.
    click(rig.find("Img_Spd3"));
    ASSERT_EQ(rig.writes.size(), 1u);
    EXPECT_EQ(rig.writes[0].settings, std::vector{PointerSetting::Speed});
    EXPECT_EQ(rig.writes[0].values.speedValue, 4);
    EXPECT_EQ(rig.find<QSlider>("slider_Spd")->value(), 500); // a step leaves the slider

    auto* slider = rig.find<QSlider>("slider_DbSpd");
    // Stops are 26 pixels apart, starting 6 pixels in. Stop 10 is the last one, giving slider
    // value 1000 and writing a 200 ms double-click time.
    clickAt(slider, QPoint(6 + 26 * 10, slider->height() / 2)); // the last stop
    ASSERT_EQ(rig.writes.size(), 2u);
    EXPECT_EQ(rig.writes[1].settings, std::vector{PointerSetting::DoubleClick});
    EXPECT_EQ(rig.writes[1].values.doubleClickTime, 200);
    EXPECT_EQ(slider->value(), 1000);

    click(rig.find("lbl_Is_Control")); // the caption toggles like the check
    ASSERT_EQ(rig.writes.size(), 3u);
    EXPECT_EQ(rig.writes[2].values.acceleration, kPrecisionOn);
    EXPECT_TRUE(showsPicture(rig, "Img_IsControl", "CbS_E"));
    EXPECT_TRUE(rig.takeFramesSent().empty()); // nothing of this goes to the mouse
}

TEST(AdvancedPagePointer, OneScreenAtATimeDisablesTheWheelRowAndReturnsToItsLevel) {
    PointerRig rig;
    // Scrolling one screen at a time is written as wheel lines -1 and disables the lines row.
    // Turning it off writes the earlier 3 back and enables the row again.
    click(rig.find("lbl_IsScreen"));
    ASSERT_EQ(rig.writes.size(), 1u);
    EXPECT_EQ(rig.writes[0].values.wheelLines, -1);
    EXPECT_FALSE(rig.find("slider_SrcSpd")->isEnabled());
    EXPECT_FALSE(rig.find("Img_ScrSpd4")->isEnabled());

    click(rig.find("lbl_IsScreen"));
    ASSERT_EQ(rig.writes.size(), 2u);
    EXPECT_EQ(rig.writes[1].values.wheelLines, 3);
    EXPECT_TRUE(rig.find("slider_SrcSpd")->isEnabled());
}

TEST(AdvancedPagePointer, SettingsTheDesktopLacksAreDisabledWithAHint) {
    // With wheel lines and one-screen scrolling unsupported, those rows are disabled and the hint
    // names the missing setting. Clicks on them write nothing, while speed stays usable.
    PointerRig rig({PointerSetting::WheelLines, PointerSetting::ScrollOneScreen});
    EXPECT_FALSE(rig.find("slider_SrcSpd")->isEnabled());
    EXPECT_FALSE(rig.find("lbl_IsScreen")->isEnabled());
    EXPECT_TRUE(rig.find("slider_Spd")->isEnabled());
    auto* hint = rig.find<QLabel>("lbl_PointerHint");
    EXPECT_FALSE(hint->isHidden());
    EXPECT_TRUE(hint->text().contains("Wheel scroll lines"));
    click(rig.find("lbl_Roll_All_Screen"));
    click(rig.find("Img_ScrSpd5"));
    EXPECT_TRUE(rig.writes.empty());

    // Without any store: every control disabled, the one-line hint, nothing written.
    rig.page().pointer().setStore(std::make_unique<NoPointerSettings>());
    EXPECT_FALSE(rig.find("slider_Spd")->isEnabled());
    EXPECT_FALSE(rig.find("lbl_IsControl")->isEnabled());
    EXPECT_EQ(hint->text().toStdString(), kNoPointerStoreHint);

    // A disabled picture is drawn in greys: the window's colour key (dark red) must not reach
    // the pages as their window colour, or every faded picture turns red.
    const QImage check = rig.find("Img_IsScreen")->grab().toImage();
    // Sums red and blue over the whole grabbed picture. A grey image has equal sums, while a red
    // tint pushes red above blue.
    long red = 0;
    long blue = 0;
    for (int y = 0; y < check.height(); ++y) {
        for (int x = 0; x < check.width(); ++x) {
            red += qRed(check.pixel(x, y));
            blue += qBlue(check.pixel(x, y));
        }
    }
    EXPECT_LE(red, blue);
}

} // namespace
} // namespace gm::test
