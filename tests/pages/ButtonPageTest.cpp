// The button page offscreen against the simulated mouse: assignments through the menus and what
// the mouse receives, the left-button guard, engineer buttons, combo entries, the macro list and
// where the menus open.
#include "pages/ButtonPage.h"

#include "PageRig.h"
#include "app/BusyRelay.h"
#include "config/DeviceIds.h"
#include "device/DeviceLink.h"
#include "macros/DeviceMacroDirectory.h"

#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <gtest/gtest.h>

namespace gm::test {
namespace {

// These are the submenu panels shownMenus checks, in the order it reports them after Pnl_Main.
// Expected lists below must follow that order.
const char* const kSubmenus[] = {"Pnl_MseKey",  "Pnl_Special", "Pnl_Media",   "Pnl_WWW",
                                 "Pnl_MyPC",    "LB_Name",     "LB_Script",   "Pnl_CPIKey",
                                 "Pnl_FireKey", "Pnl_ACPI",    "Pnl_Profile", "Pnl_AdjustXY"};

std::vector<std::string> shownMenus(const WindowRig& rig) {
    std::vector<std::string> shown;
    if (!rig.find("Pnl_Main")->isHidden())
        shown.emplace_back("Pnl_Main");
    for (const char* name : kSubmenus) {
        if (!rig.find(name)->isHidden())
            shown.emplace_back(name);
    }
    return shown;
}

TEST(ButtonPage, VolumeUpOnProfile2ReachesTheMouse) {
    WindowRig rig;
    MainWindow& window = startReady(rig);
    rig.takeFramesSent();
    // Switching to profile 2 sends these six single-byte writes before any assignment.
    click(rig.find("Btn_Switch_1"));
    EXPECT_EQ(rig.takeFramesSent(),
              (std::vector<std::string>{"40 05 00 A7 00 00 00 01", "40 05 00 A8 0F 00 00 01",
                                        "40 05 00 A9 00 00 00 01", "40 05 00 AA 18 00 00 01",
                                        "40 05 00 A4 F1 00 00 01", "40 05 00 BF C0 00 00 01"}));

    // Key 3 of profile 2 is slot 15, so index 14 in the code list.
    chooseFromMenu(rig, 3, {"Key_Media"}, "Key_VolumePlus");

    EXPECT_EQ(window.config().functionCodes[15 - 1], "0300E900");
    EXPECT_EQ(rig.find<QLabel>("Key3")->text(), "Volume +");
    // Making a choice closes every menu.
    EXPECT_TRUE(shownMenus(rig).empty());
    const std::vector<std::string> profiles = {
        "41 01 01 00 00 01 08 00", "41 00 06 12 00 3C 01 02", "41 00 00 01 10 00 00 02",
        "41 08 07 00 01 04 00 00", "41 09 00 00 00 08 00 00", "41 00 00 00 00 00 00 00",
        "41 00 00 00 00 00 00 C0", "41 01 01 00 00 01 08 00", "41 00 03 00 E9 00 01 02",
        "41 00 00 01 10 00 00 02", "41 08 07 00 01 04 00 00", "41 09 00 00 00 08 00 00",
        "41 00 00 00 00 00 00 00", "41 00 00 00 00 00 00 68", "41 01 01 00 00 01 08 00",
        "41 00 06 12 00 3C 01 02", "41 00 00 01 10 00 00 02", "41 08 07 00 01 04 00 00",
        "41 09 00 00 00 08 00 00", "41 00 00 00 00 00 00 00", "41 00 00 00 00 00 00 C0"};
    // "40 07 00 C0 00 93" announces 0x93 = 147 bytes at 0xC0 = 192, which is all three 49-byte
    // profiles. They are carried seven bytes at a time by the 21 frames above (21 x 7 = 147). Next
    // comes a command naming 164 with length 0x1C = 28, the span up to 192, then two writes to
    // 164.
    std::vector<std::string> expected = {"40 07 00 C0 00 93 00 00"};
    expected.insert(expected.end(), profiles.begin(), profiles.end());
    expected.insert(expected.end(), {"40 06 00 A4 00 1C 00 00", "40 05 00 A4 0F 00 00 01",
                                     "40 05 00 A4 F1 00 00 01"});
    EXPECT_EQ(rig.takeFramesSent(), expected);

    // Profile 2 starts at 241; key 3 is its bytes 8..11.
    const ConfigImage memory = rig.mouse->memory();
    // The four code bytes sit at 241 + 8 = 249 and hold 03 00 E9 00.
    EXPECT_EQ((std::vector<int>{memory[249], memory[250], memory[251], memory[252]}),
              (std::vector<int>{0x03, 0x00, 0xE9, 0x00}));
    EXPECT_TRUE(profileChecksumsHold(memory));
}

struct GuardCase {
    const char* profileButton;
    int slot;
    const char* caption;
    const char* code;
};

TEST(ButtonPage, ProfileOneKeepsItsOnlyLeftButton) {
    // The first case tries to turn profile 1's only left button into a right button: the label and
    // code stay left, yet the commit still goes out. On profile 2, key 1 is slot 13 and takes the
    // right button.
    const GuardCase cases[] = {
        {"Btn_Main_1", 1, "Left Button", "01010000"},     // refused, still committed
        {"Btn_Switch_1", 13, "Right Button", "01020000"}, // profile 2 takes it
    };
    for (const GuardCase& c : cases) {
        WindowRig rig;
        MainWindow& window = startReady(rig);
        click(rig.find(c.profileButton));
        rig.takeFramesSent();
        chooseFromMenu(rig, 1, {"Key_Standard"}, "Key_Right");
        EXPECT_EQ(rig.find<QLabel>("Key1")->text(), c.caption) << c.profileButton;
        EXPECT_EQ(window.config().functionCodes[static_cast<std::size_t>(c.slot - 1)], c.code)
            << c.profileButton;
        EXPECT_EQ(rig.takeFramesSent(), commitFrames(rig.mouse->memory())) << c.profileButton;
    }
}

TEST(ButtonPage, EngineerComboKeyButtonSendsItsKeySettingThenTheCommit) {
    WindowRig rig;
    MainWindow& window = startReady(rig);
    click(rig.find("Btn_Engineer_1")); // sizes the menu for the engineer page
    auto* button = rig.find<QPushButton>("btn_ComboKey003");
    ASSERT_NE(button, nullptr);
    rig.takeFramesSent();

    // The handler is called directly with the button, as its click would do. For this button the
    // menu offers the engineer fire-macro entry instead of the usual one.
    window.findChild<ButtonPage*>()->TLShowPnlMain_OnClick(button);
    EXPECT_TRUE(rig.find("Key_TLFireMacro")->isVisibleTo(rig.find("Pnl_Main")));
    EXPECT_FALSE(rig.find("Key_FireMacro")->isVisibleTo(rig.find("Pnl_Main")));
    enter(rig.find("Key_Standard"));
    click(rig.find("Key_Middle"));

    // Combo key 3 is slot 39.
    EXPECT_EQ(window.config().functionCodes[39 - 1], "01040000");
    EXPECT_EQ(button->text(), "Middle Button");
    // Combo key 3 at 135, then the vendor checksum.
    std::vector<std::string> expected = {"40 05 01 87 01 04 00 00", "40 05 00 A3 CA 00 00 01"};
    const std::vector<std::string> commit = commitFrames(rig.mouse->memory());
    expected.insert(expected.end(), commit.begin(), commit.end());
    EXPECT_EQ(rig.takeFramesSent(), expected);
}

TEST(ButtonPage, ComboEntryTogglesTheLongPressSwitchOnlyWithItsKey) {
    WindowRig rig;
    MainWindow& window = startReady(rig);
    click(rig.find("Btn_Main_1"));
    rig.takeFramesSent();

    // Profile 1 has no DPI Down key: entry 5 does nothing.
    click(rig.find("IB_ComboKey5"));
    EXPECT_TRUE(rig.takeFramesSent().empty());
    EXPECT_TRUE(showsPicture(rig, "Img_ComboKey5", "CbS_D"));

    // The middle button (key 7) switches profiles by a long press, with the switch code the
    // mouse was made with (offset 0x018) also when the entry is ticked again.
    for (int tick = 1; tick <= 2; ++tick) {
        // Ticking entry 2 writes ComboKey4 (slot 40) as 07D1F018, adds 08 to key 7's code and
        // rewrites the vendor section in three-byte writes. Write n covers offsets 3n to 3n+2, so
        // 164 bytes take 55 writes: frame 46 is at 0x8A = 138 and frame 54 at 0xA2 = 162. The
        // commit of 25 frames follows.
        click(rig.find("Img_ComboKey2"));
        EXPECT_TRUE(showsPicture(rig, "Img_ComboKey2", "CbS_E"));
        EXPECT_EQ(window.config().functionCodes[40 - 1], "07D1F018"); // ComboKey4
        EXPECT_EQ(window.config().functionCodes[7 - 1], "01040008");
        const std::vector<std::string> frames = rig.takeFramesSent();
        ASSERT_EQ(frames.size(), 55u + 25u); // the vendor section in 3-byte writes, then the commit
        EXPECT_EQ(frames.front().substr(0, 11), "40 05 00 00");
        EXPECT_EQ(frames[46], "40 05 00 8A 00 07 D1 03") << tick; // ComboKey4 at 139..142
        EXPECT_EQ(frames[47], "40 05 00 8D F0 18 00 03") << tick;
        EXPECT_EQ(frames[54].substr(0, 11), "40 05 00 A2");
        EXPECT_EQ(std::vector<std::string>(frames.begin() + 55, frames.end()),
                  commitFrames(rig.mouse->memory()));
        const ConfigImage memory = rig.mouse->memory();
        EXPECT_EQ((std::vector<int>{memory[139], memory[140], memory[141], memory[142]}),
                  (std::vector<int>{0x07, 0xD1, 0xF0, 0x18}));

        // Unticking clears ComboKey4 to zeros and restores key 7's code, again with 80 frames.
        click(rig.find("IB_ComboKey2"));
        EXPECT_TRUE(showsPicture(rig, "Img_ComboKey2", "CbS_D"));
        EXPECT_EQ(window.config().functionCodes[40 - 1], "00000000");
        EXPECT_EQ(window.config().functionCodes[7 - 1], "01040000");
        EXPECT_EQ(rig.takeFramesSent().size(), 55u + 25u);
    }
}

// Fire keys 1 and 2 with the same settings give one code, which is named after fire key 1; the
// key just given fire key 2 shows "Fire Key2" all the same.
TEST(ButtonPage, KeyLabelShowsTheChosenFireKey) {
    WindowRig rig;
    {
        NoBusyIndicator busy;
        DeviceLink link(rig.backend, rig.time, busy);
        ASSERT_TRUE(link.OpenMouse(kDefaultVendorId, kDefaultProductId));
        // Fire keys 1 and 2: three shots 60 ms apart; fire key 3 eight.
        const std::array<std::uint8_t, 12> fireKeys{0xFF, 0xFF, 0x02, 0x00, 0x3C, 0x02,
                                                    0x00, 0x3C, 0x07, 0x00, 0x3C, 0xE0};
        // The 12 bytes at 484 place fire key 1 at 486 to 488 and fire key 2 at 489 to 491, both
        // holding 02 00 3C; fire key 3 at 492 to 494 holds 07 00 3C. This separate link runs
        // before the window starts, so the window reads the block as the mouse's own.
        ASSERT_TRUE(link.WriteMemory(484, fireKeys));
    }
    MainWindow& window = startReady(rig);
    click(rig.find("Btn_Switch_1"));
    rig.takeFramesSent();

    // Profile 2 key 4 is slot 16, at bytes 253 to 256 (241 + 12). It gets the code shared with
    // fire key 1, yet its label names fire key 2.
    chooseFromMenu(rig, 4, {"Key_Special", "Key_Fire"}, "Key_Fire2");

    EXPECT_EQ(rig.find<QLabel>("Key4")->text(), "Fire Key2");
    EXPECT_EQ(window.config().functionCodes[16 - 1], "0612003C");
    const ConfigImage memory = rig.mouse->memory();
    EXPECT_EQ((std::vector<int>{memory[253], memory[254], memory[255], memory[256]}),
              (std::vector<int>{0x06, 0x12, 0x00, 0x3C}));
    EXPECT_EQ(rig.takeFramesSent(), commitFrames(memory));
}

TEST(ButtonPage, HoveringOpensOneBranchAtATime) {
    WindowRig rig;
    MainWindow& window = startReady(rig);
    // Clicking a key opens the main menu, whose caption, arrow and Tag values are pinned here.
    click(rig.find("Key1"));
    EXPECT_EQ(rig.find<QLabel>("Key_Standard")->text(), " * Standard Mouse Key");
    EXPECT_EQ(rig.find<QLabel>("ST_Standard")->text(), ">>");
    EXPECT_EQ(rig.find("Key_VolumePlus")->property("Tag").toInt(), 1104);

    const struct {
        const char* item;
        std::vector<std::string> shown;
    } steps[] = {
        {"Key_Media", {"Pnl_Main", "Pnl_Media"}},
        {"Key_Special", {"Pnl_Main", "Pnl_Special"}},
        {"Key_ProfileKey", {"Pnl_Main", "Pnl_Special", "Pnl_Profile"}},
        {"Key_AIM", {"Pnl_Main", "Pnl_Special"}},
        {"Key_WWW", {"Pnl_Main", "Pnl_WWW"}},
        {"Key_Macro", {"Pnl_Main"}}, // no device macros: the list stays closed
        {"Key_Assembly", {"Pnl_Main"}},
    };
    // Each step enters one item and then leaves it. Only the branch of the item just entered is
    // open, and a third-level branch keeps its parent open.
    for (const auto& step : steps) {
        enter(rig.find(step.item));
        EXPECT_EQ(shownMenus(rig), step.shown) << step.item;
        leave(rig.find(step.item));
    }
    // The category of the open branch keeps the layout's hover colours.
    enter(rig.find("Key_Special"));
    enter(rig.find("Key_ProfileKey"));
    leave(rig.find("Key_Special"));
    const QPalette palette = rig.find("Key_Special")->palette();
    EXPECT_EQ(palette.color(QPalette::Window), QColor(0, 104, 140));
    EXPECT_EQ(palette.color(QPalette::WindowText), QColor(255, 255, 255));
    EXPECT_EQ(rig.find("Key_Media")->palette().color(QPalette::WindowText), QColor(230, 230, 230));

    // A click on the page background or on the mouse picture closes everything.
    click(rig.find("Img_P1"));
    EXPECT_TRUE(shownMenus(rig).empty());
    (void)window;
}

TEST(ButtonPage, MenusStayInsideTheWindowForEveryKey) {
    WindowRig rig;
    MainWindow& window = startReady(rig);
    const QRect inside = window.rect();
    // Each shown panel must lie inside the window and must not overlap any panel checked before it
    // in shownMenus order.
    const auto check = [&](int key, const char* at) {
        std::vector<QRect> open;
        for (const std::string& name : shownMenus(rig)) {
            const QRect geometry = rig.find(QString::fromStdString(name))->geometry();
            EXPECT_TRUE(inside.contains(geometry)) << "Key" << key << " " << at << " " << name;
            for (const QRect& other : open)
                EXPECT_FALSE(geometry.intersects(other))
                    << "Key" << key << " " << at << " " << name;
            open.push_back(geometry);
        }
    };
    for (int key = 1; key <= 12; ++key) {
        click(rig.find(QString("Key%1").arg(key)));
        for (const char* second : {"Key_Standard", "Key_Media", "Key_WWW", "Key_MyPC"}) {
            enter(rig.find(second));
            check(key, second);
        }
        enter(rig.find("Key_Special"));
        for (const char* third : {"Key_CPIKey", "Key_Fire", "Key_ACPIKey", "Key_ProfileKey"}) {
            enter(rig.find(third));
            // A third-level branch shows exactly three panels: the main menu, the special menu and
            // the branch itself.
            ASSERT_EQ(shownMenus(rig).size(), 3u) << "Key" << key << " " << third;
            check(key, third);
        }
        // Clicking Img_Base_1 ends each key's round before the next key is clicked.
        click(rig.find("Img_Base_1"));
    }
}

TEST(ButtonPage, DeviceMacroListOpensWithMacrosAndAssignsOne) {
    WindowRig rig;
    {
        // A macro in the mouse before the window reads it.
        Macro7790Block block{};
        // The directory builds the macro's block, which a separate link writes at 496 before the
        // window reads the mouse, so the list holds one entry.
        DeviceMacroDirectory directory;
        ASSERT_EQ(directory.addMacro(MacroNameStrToUnicode("Reload"),
                                     std::vector<std::uint8_t>{0xA1, 0x21, 0x00}, block),
                  AddMacroResult::Added);
        BusyRelay busy;
        DeviceLink link(rig.backend, rig.time, busy);
        ASSERT_TRUE(link.OpenMouse(kDefaultVendorId, kDefaultProductId));
        ASSERT_TRUE(link.WriteMemory(496, block));
        link.forget();
    }
    MainWindow& window = startReady(rig);
    click(rig.find("Btn_Switch_1"));
    // Passing nullptr clicks no item, leaving the device macro list open.
    chooseFromMenu(rig, 6, {"Key_Macro"}, nullptr);
    auto* list = rig.find<QListWidget>("LB_Name");
    ASSERT_FALSE(list->isHidden());
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), "Reload");

    rig.takeFramesSent();
    emit list->itemClicked(list->item(0));
    EXPECT_EQ(rig.find<QLabel>("Key6")->text(), "Reload");
    // Profile 2 key 6 is slot 18, so index 17 in the code list.
    EXPECT_EQ(window.config().functionCodes[18 - 1], "10020000"); // script at 512
    EXPECT_EQ(rig.takeFramesSent(), commitFrames(rig.mouse->memory()));
    EXPECT_TRUE(list->isHidden());
}

TEST(ButtonPage, HoveredKeyShowsTheHoverFrame) {
    WindowRig rig;
    startReady(rig);
    enter(rig.find("Key4"));
    // Entering a key swaps its frame picture for the hover one, and leaving restores it without
    // changing the caption.
    EXPECT_TRUE(showsPicture(rig, "Img_Key4", "KeyS_02"));
    leave(rig.find("Key4"));
    EXPECT_TRUE(showsPicture(rig, "Img_Key4", "KeyS_01"));
    EXPECT_EQ(rig.find<QLabel>("Key4")->text(), "Right Button");
}

} // namespace
} // namespace gm::test
