// The gun page offscreen against the simulated mouse: opening it from the profile 2 menu, the
// seven guns and their columns, the clamps of the column edits, colours, keep-left, and what
// Confirm and Cancel send.
#include "pages/GunPage.h"

#include "GunRig.h"
#include "config/FunctionCode.h"
#include "config/SectionChecksum.h"
#include "operations/ComboKeys.h"
#include "pages/ButtonPage.h"

#include <QColorDialog>
#include <QRadioButton>

namespace gm::test {
namespace {

// Exercises the gun page offscreen against the simulated mouse, with a GunDisplay layout in scope.
// It covers opening from the profile 2 menu, which sends one read of the user section; switching
// among the seven guns and their one to three columns; column edits that patch the working-copy
// record or user section with clamps; colour choice; and Confirm and Cancel. Edits land only in
// the program's working copies, and nothing reaches the mouse before Confirm. takeFramesSent also
// clears the sent frames, so each test drains them before the action it checks. Confirm is judged
// against the mouse's memory: record bytes, the function code of key 5, and the checksums.
TEST(GunPage, OpensFromTheProfile2MenuWithTheUserSectionReadBackAndGun1) {
    const GunDisplay layout;
    WindowRig rig;
    startReady(rig);
    click(rig.find("Btn_Switch_1"));
    rig.takeFramesSent();
    chooseFromMenu(rig, 3, {}, "Key_FireMacro");

    EXPECT_FALSE(rig.find("gbPage6")->isHidden());
    EXPECT_TRUE(rig.find("gbPage1")->isHidden());
    EXPECT_TRUE(rig.find("Pnl_Main")->isHidden());
    EXPECT_EQ(rig.takeFramesSent(), std::vector<std::string>{"40 06 00 A4 00 1C 00 00"});
    EXPECT_TRUE(rig.find<QRadioButton>("rb_Fire1")->isChecked());
    EXPECT_TRUE(showsPicture(rig, "Img_Fire1", "Gun1_02"));
    EXPECT_TRUE(showsPicture(rig, "Img_Fire2", "Gun2_01"));
    // Record 0 of the built-in image: FD 00 A1 FE 00 0A 21 04 FF 06 FE 00 5A FC.
    EXPECT_EQ(shown(rig, "Edt_FireCnt1"), "0");
    EXPECT_EQ(shown(rig, "Edt_FireX1"), "-1");
    EXPECT_EQ(shown(rig, "Edt_FireY1"), "6");
    EXPECT_EQ(shown(rig, "Edt_FireTime1"), "90");
    EXPECT_EQ(rig.find<QLabel>("Btn_FireConfirm")->text(), "Confirm");
    EXPECT_EQ(rig.find<QLabel>("lbl_Fire_Marco_Count")->text(), "Fire Count");
}

TEST(GunPage, TheGunItemIsOfferedOnTheGameModeMenuOnlyWithTheGunDisplay) {
    const auto offered = [](WindowRig& rig, const char* profileButton) {
        click(rig.find(profileButton));
        click(rig.find("Key3"));
        // The item counts as offered only if it would be visible within Pnl_Main after the Key3
        // menu opens.
        return rig.find("Key_FireMacro")->isVisibleTo(rig.find("Pnl_Main"));
    };
    {
        WindowRig rig; // the built-in layout has no gun display
        startReady(rig);
        EXPECT_FALSE(offered(rig, "Btn_Switch_1"));
    }
    const GunDisplay layout;
    WindowRig rig;
    startReady(rig);
    EXPECT_FALSE(offered(rig, "Btn_Main_1"));
    // Of the three profile buttons tried, only Btn_Switch_1 offers the gun item.
    EXPECT_TRUE(offered(rig, "Btn_Switch_1"));
    EXPECT_FALSE(offered(rig, "Btn_Fixed_1"));
}

TEST(GunPage, EachGunShowsItsRecordsColumnsAndModePictures) {
    struct Case {
        int gun;
        std::vector<const char*> counts; // Edt_FireCnt1..n shown, the others hidden
        std::vector<const char*> xs;
        std::vector<int> modes; // Img_GunMode<m> shown
    };
    // Guns 1, 2 and 5 use one column, gun 6 two and gun 7 three. Gun 2 shows record 1, whose FD 03
    // gives the count 3.
    const Case cases[] = {
        {1, {"0"}, {"-1"}, {}},
        {2, {"3"}, {"1"}, {}},
        {5, {"0"}, {"-1"}, {}},
        {6, {"5", "0"}, {"1", "1"}, {1, 2}},
        {7, {"3", "7", "0"}, {"-1", "-1", "-2"}, {3, 4, 5}},
    };
    const GunDisplay layout;
    WindowRig rig;
    openGunPage(rig);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gun);
        click(rig.find(QString("Btn_Fire%1").arg(c.gun)));
        EXPECT_TRUE(rig.find<QRadioButton>(QString("rb_Fire%1").arg(c.gun))->isChecked());
        for (int g = 1; g <= 7; ++g) {
            // The selected gun's picture ends in _02 and every other gun's in _01.
            const std::string picture = "Gun" + std::to_string(g) + (g == c.gun ? "_02" : "_01");
            EXPECT_TRUE(showsPicture(rig, QString("Img_Fire%1").arg(g), picture.c_str()));
        }
        for (std::size_t column = 1; column <= 3; ++column) {
            const bool used = column <= c.counts.size();
            const QString n = QString::number(column);
            // An unused column hides both its count edit and its colour button.
            EXPECT_EQ(rig.find("Edt_FireCnt" + n)->isHidden(), !used) << column;
            EXPECT_EQ(rig.find("IB_FireColor" + n)->isHidden(), !used) << column;
            if (used) {
                EXPECT_EQ(shown(rig, "Edt_FireCnt" + n), c.counts[column - 1]);
                EXPECT_EQ(shown(rig, "Edt_FireX" + n), c.xs[column - 1]);
            }
        }
        for (int m = 1; m <= 5; ++m) {
            const bool wanted = std::find(c.modes.begin(), c.modes.end(), m) != c.modes.end();
            EXPECT_EQ(rig.find(QString("Img_GunMode%1").arg(m))->isHidden(), !wanted) << m;
        }
    }
}

TEST(GunPage, HoverLightsAGunAndLeavingKeepsOnlyTheSelectedOneLit) {
    const GunDisplay layout;
    WindowRig rig;
    openGunPage(rig);
    enter(rig.find("Btn_Fire4"));
    EXPECT_TRUE(showsPicture(rig, "Img_Fire4", "Gun4_02"));
    leave(rig.find("Btn_Fire4"));
    // Leaving an unselected gun turns it back to _01.
    EXPECT_TRUE(showsPicture(rig, "Img_Fire4", "Gun4_01"));
    enter(rig.find("Btn_Fire1"));
    leave(rig.find("Btn_Fire1"));
    // Leaving the selected gun keeps it lit.
    EXPECT_TRUE(showsPicture(rig, "Img_Fire1", "Gun1_02"));
}

TEST(GunPage, ColumnEditsPatchTheRecordInPlaceWithTheClamps) {
    struct Step {
        const char* edit;
        const char* typed;
        const char* shown;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::size_t byte; // record 1 byte, or 1000 + user-section offset
        int value;
    };
    // Record 1: FD 03 A1 FE 00 0A 21 04 01 04 FE 00 41 FC; its offsets at 172 and 182.
    const Case cases[] = {
        {"count above 255", {{"Edt_FireCnt1", "300", "255"}}, 1, 0xFF},
        {"count emptied", {{"Edt_FireCnt1", "", "0"}}, 1, 0x00},
        {"count below 0", {{"Edt_FireCnt1", "-4", "0"}}, 1, 0x00},
        {"X", {{"Edt_FireX1", "-20", "-20"}}, 8, 0xEC},
        {"X above 127", {{"Edt_FireX1", "500", "127"}}, 8, 0x7F},
        {"Y below -128", {{"Edt_FireY1", "-200", "-128"}}, 9, 0x80},
        {"lone minus", {{"Edt_FireY1", "-", "-"}}, 9, 0x04},
        {"offset against X",
         {{"Edt_FireX1", "100", "100"}, {"Edt_FireX1Offset", "40", "27"}},
         1000 + 172,
         27},
        {"X against offset",
         {{"Edt_FireY1Offset", "-100", "-100"}, {"Edt_FireY1", "-50", "-28"}},
         9,
         0xE4},
        {"delay", {{"Edt_FireTime1", "300", "300"}}, 11, 0x01},
        {"delay above 65535", {{"Edt_FireTime1", "70000", "65535"}}, 12, 0xFF},
    };
    // Each case starts from a fresh rig, so the cases do not see each other's edits.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GunDisplay layout;
        WindowRig rig;
        MainWindow& window = openGunPage(rig);
        click(rig.find("Btn_Fire2"));
        rig.takeFramesSent();
        for (const Step& step : c.steps) {
            type(rig, step.edit, step.typed);
            EXPECT_EQ(shown(rig, step.edit), step.shown) << step.edit;
        }
        const WorkingCopies& copies = window.config().copies;
        // Values from 1000 up are user-section offsets; the copy starts at offset 164, so offset
        // 1172 reads user[8].
        const int value =
            c.byte >= 1000 ? copies.user[c.byte - 1000 - 164] : copies.fireMacros[1][c.byte];
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(copies.fireMacros[1].size(), kRecordLength); // never longer
        EXPECT_TRUE(rig.takeFramesSent().empty());             // nothing goes out before Confirm
    }
}

// The seeded record 0 is FD 02 04 80 7F FC, so its move X is 0x80 and its Y is 0x7F.
TEST(GunPage, AMoveByte0x80ShowsAsMinus128AndACutRecordIsNotPatchedPastItsEnd) {
    const GunDisplay layout;
    WindowRig rig;
    // Record 0: shot count and move only; record 2: the move cut by the record's end.
    std::vector<std::uint8_t> moveOnly(kRecordLength, 0x00);
    const std::uint8_t items[] = {0xFD, 0x02, 0x04, 0x80, 0x7F, 0xFC};
    std::copy(std::begin(items), std::end(items), moveOnly.begin());
    seedMouse(rig, kFireRecords, moveOnly);
    // In record 2, the move byte 04 sits at 22 and its X at 23, so the Y would lie past the end.
    std::vector<std::uint8_t> cut(kRecordLength, 0x21);
    cut[22] = 0x04;
    cut[23] = 0x05;
    seedMouse(rig, kFireRecords + 2 * kRecordLength, cut);
    MainWindow& window = openGunPage(rig);

    EXPECT_EQ(shown(rig, "Edt_FireX1"), "-128");
    EXPECT_EQ(shown(rig, "Edt_FireY1"), "127");
    // No delay follows the move, so typing a delay has nothing to patch and record 0 stays as
    // seeded.
    EXPECT_EQ(shown(rig, "Edt_FireTime1"), "0"); // no delay after the move
    type(rig, "Edt_FireTime1", "500");
    EXPECT_EQ(window.config().copies.fireMacros[0], moveOnly);

    click(rig.find("Btn_Fire3"));
    // A cut move is not read as a move: X shows 0 although byte 23 is 5, and typing X leaves the
    // record as seeded.
    EXPECT_EQ(shown(rig, "Edt_FireX1"), "0");
    type(rig, "Edt_FireX1", "9");
    EXPECT_EQ(window.config().copies.fireMacros[2], cut);
}

TEST(GunPage, ConfirmAssignsTheGunAndSendsEverythingInOrder) {
    struct Case {
        int gun;
        bool keepLeft;
        std::vector<std::uint8_t> code; // b0..b2; b3 is the gun keys' mask
        std::size_t record;             // the first record, whose shot count was typed
        const char* name;
    };
    // Guns 7, 6 and 2 start at records 7, 5 and 1; only gun 7 also turns keep-left on.
    const Case cases[] = {
        {7, true, {0x0B, 0x17, 0x03}, 7, "7.62mm Fire"},
        {6, false, {0x0B, 0x05, 0x02}, 5, "5.56mm Fire"},
        {2, false, {0x0B, 0x01, 0x01}, 1, "M16A4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gun);
        const GunDisplay layout;
        WindowRig rig;
        // The page is opened for key 5, so Confirm assigns the gun to Key5 and to function code
        // 17.
        MainWindow& window = openGunPage(rig, 5);
        click(rig.find(QString("Btn_Fire%1").arg(c.gun)));
        if (c.keepLeft)
            click(rig.find("lbl_FireSelLeft"));
        EXPECT_TRUE(showsPicture(rig, "Img_FireSelLeft", c.keepLeft ? "CbS_E" : "CbS_D"));
        type(rig, "Edt_FireCnt1", "5");
        rig.takeFramesSent();
        click(rig.find("Btn_FireConfirm"));

        // b3 is taken from the button page's combo masks at Confirm time, so it is rebuilt here
        // the same way.
        const std::uint8_t mask = gunMaskOf(window.findChild<ButtonPage*>()->comboMaskTexts());
        std::vector<std::uint8_t> code = c.code;
        code.push_back(mask);
        EXPECT_EQ(window.config().functionCodes[17 - 1],
                  functionCodeText(FunctionCodeBytes{code[0], code[1], code[2], code[3]}));
        EXPECT_EQ(rig.find<QLabel>("Key5")->text(), c.name);
        EXPECT_FALSE(rig.find("gbPage1")->isHidden());
        EXPECT_TRUE(rig.find("gbPage6")->isHidden());

        const ConfigImage memory = rig.mouse->memory();
        // The frames sent must equal those that confirmFrames derives from the memory they
        // produced.
        EXPECT_EQ(rig.takeFramesSent(), confirmFrames(memory));
        // Byte 1 of the gun's first record is its shot count, typed as 5 above.
        EXPECT_EQ(memory[kFireRecords + c.record * kRecordLength + 1], 5);
        // With four bytes per key, key 5 lies (5 − 1) × 4 = 16 bytes past 241.
        EXPECT_EQ(bytesOf(memory, 241 + 16, 4), code); // key 5 of profile 2
        EXPECT_TRUE(profileChecksumsHold(memory));
        EXPECT_TRUE(hasValidChecksum(std::span(memory).subspan(0, 164)));
    }
}

TEST(GunPage, ConfirmRightAfterStartUpWritesTheFireKeyBlockAsRead) {
    const GunDisplay layout;
    WindowRig rig;
    const ConfigImage before = rig.mouse->memory();
    openGunPage(rig);
    rig.takeFramesSent();
    click(rig.find("Btn_FireConfirm"));
    const std::vector<std::string> frames = rig.takeFramesSent();
    // 484 to 495 is the fire-key block; it is written back with the bytes read at start-up.
    const std::vector<std::string> block = writeMemoryFrames(484, bytesOf(before, 484, 12));
    const auto found = std::search(frames.begin(), frames.end(), block.begin(), block.end());
    ASSERT_NE(found, frames.end());
    EXPECT_EQ(bytesOf(rig.mouse->memory(), 484, 12), bytesOf(before, 484, 12));
    // The 240 record bytes are ten records of 24, and they are also unchanged.
    EXPECT_EQ(bytesOf(rig.mouse->memory(), kFireRecords, 240), bytesOf(before, kFireRecords, 240));
}

TEST(GunPage, CancelSendsNothingAndTheNextConfirmCarriesTheEdits) {
    const GunDisplay layout;
    WindowRig rig;
    MainWindow& window = openGunPage(rig);
    const FunctionCodeTable codes = window.config().functionCodes;
    click(rig.find("Btn_Fire2"));
    type(rig, "Edt_FireCnt1", "9");
    type(rig, "Edt_FireX1Offset", "-3");
    rig.takeFramesSent();
    // Exit sends no frames and leaves the function codes untouched.
    click(rig.find("Btn_FireExit"));
    EXPECT_TRUE(rig.takeFramesSent().empty());
    EXPECT_FALSE(rig.find("gbPage1")->isHidden());
    EXPECT_EQ(window.config().functionCodes, codes);

    // Opening again reads the user section back: the offset the mouse never got is gone, the
    // record edit stays in the program's copy.
    chooseFromMenu(rig, 3, {}, "Key_FireMacro");
    click(rig.find("Btn_Fire2"));
    EXPECT_EQ(shown(rig, "Edt_FireCnt1"), "9");
    EXPECT_EQ(shown(rig, "Edt_FireX1Offset"), "0");
    click(rig.find("Btn_FireConfirm"));
    // kFireRecords + 24 is record 1, and byte 1 of that record is the count typed as 9.
    EXPECT_EQ(rig.mouse->memory()[kFireRecords + 24 + 1], 9);
}

TEST(GunPage, AChosenColourShowsAndGoesOutWithConfirm) {
    const GunDisplay layout;
    WindowRig rig;
    MainWindow& window = openGunPage(rig);
    click(rig.find("Btn_Fire6"));
    rig.takeFramesSent();
    // The colour's three bytes lie at vendor offsets 75 to 77.
    click(rig.find("IB_FireColor2")); // record 6: LED colour 7 at 57 + 18
    auto* dialog = rig.window->findChild<QColorDialog*>("ColorDialog1");
    ASSERT_NE(dialog, nullptr);
    dialog->setCurrentColor(QColor(10, 20, 30));
    dialog->accept();
    EXPECT_EQ(rig.find<QLabel>("cs_FireColor2")->palette().color(QPalette::Window),
              QColor(10, 20, 30));
    const VendorSection& vendor = window.config().copies.vendor;
    // The vendor copy already holds 10, 20, 30 before Confirm.
    EXPECT_EQ((std::vector<int>{vendor[75], vendor[76], vendor[77]}),
              (std::vector<int>{10, 20, 30}));
    EXPECT_TRUE(rig.takeFramesSent().empty()); // nothing before Confirm
    click(rig.find("Btn_FireConfirm"));
    const std::vector<std::string> frames = rig.takeFramesSent();
    ASSERT_GE(frames.size(), 10u);
    // The seventh frame writes at 0x4B, which is 75, with the bytes 0A 14 1E, which are 10, 20,
    // 30.
    EXPECT_EQ(frames[6], "40 05 00 4B 0A 14 1E 03");
    EXPECT_EQ(bytesOf(rig.mouse->memory(), 75, 3), (std::vector<std::uint8_t>{10, 20, 30}));
}

} // namespace
} // namespace gm::test
