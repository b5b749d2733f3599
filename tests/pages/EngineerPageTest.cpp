// The engineer page offscreen against the simulated mouse: every field control after a read of
// each built-in image, what a typed value sends, the engineer-only operations (XDATA, patch
// code, image apply, imports) and the page's layout.
#include "pages/EngineerPage.h"

#include "PageRig.h"
#include "config/BuiltInImages.h"
#include "config/FunctionCodeName.h"
#include "config/LightingModel.h"
#include "config/PatchLedBlockFields.h"
#include "shell/AccessCodes.h"
#include "shell/EngineerFields.h"
#include "shell/PageNaming.h"
#include "skin/LanguageTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <fstream>
#include <gtest/gtest.h>

namespace gm::test {
namespace {

void writeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
}

QString pathText(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

// The engineer page of a window that has read the mouse, with the extras unlocked.
MainWindow& openUnlocked(WindowRig& rig) {
    MainWindow& window = startReady(rig);
    click(rig.find("Btn_Engineer_1"));
    rig.passwordAnswer =
        QString::fromUtf8(AccessCodes::kEngineerCode.data(),
                          static_cast<qsizetype>(AccessCodes::kEngineerCode.size()));
    for (int knock = 0; knock < AccessCodes::kKnocksPerPrompt; ++knock)
        doubleClick(rig.find("Img_Logo4"));
    rig.takeFramesSent();
    return window;
}

// Replaces an edit's text as a user does: select everything, then type.
void typeInto(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

MouseConfig configOf(const ConfigImage& image) {
    MouseConfig config;
    config.identify(ChipVariant::Chip7721B);
    config.image = image;
    (void)ExtractSections(config);
    fillFunctionCodeTable(config);
    return config;
}

// What a table control shows.
EngineerFieldView shown(const WindowRig& rig, const EngineerField& field) {
    const QWidget* control = rig.find(QString::fromStdString(field.control));
    if (const auto* combo = qobject_cast<const QComboBox*>(control))
        return {combo->currentIndex(), {}};
    if (const auto* edit = qobject_cast<const QLineEdit*>(control))
        return {kNoItem, edit->text().toStdString()};
    return {kNoItem, "(no control)"};
}

// --- every control after a read ------------------------------------------------------------------

TEST(EngineerPage, EveryControlShowsItsFieldAfterAReadOfEachBuiltInImage) {
    WindowRig rig;
    openUnlocked(rig);
    const BuiltInImages images = loadBuiltInImages();
    ASSERT_TRUE(images.complete());
    for (const ChipVariant chip : {ChipVariant::Chip7721B, ChipVariant::Chip7723B}) {
        for (int n = 1; n <= kBuiltInImageCount; ++n) {
            const std::string label =
                std::string(chipModelName(chip)) + " image " + std::to_string(n);
            // The image goes into the mouse as a configuration file; the restart reads it back.
            const std::filesystem::path file = rig.data / "image.bin";
            writeFile(file, *images.image(chip, n));
            rig.chosenFile = pathText(file);
            click(rig.find("Btn_Load_6"));
            ASSERT_EQ(rig.mouse->memory(), *images.image(chip, n)) << label;

            const MouseConfig expected = configOf(*images.image(chip, n));
            for (const EngineerField& field : engineerFields()) {
                EXPECT_EQ(shown(rig, field), showEngineerField(field, expected))
                    << field.control << " in " << label;
            }
            // The key tables and combo keys carry the names of their codes.
            const LanguageTexts texts = LanguageTexts::builtIn(1).value_or(LanguageTexts{});
            const NamingContext naming = pageNamingContext(
                expected, [&texts](std::string_view key) { return texts.text(key); }, {});
            for (int slot = 1; slot <= 45; ++slot) {
                const QString name =
                    slot > 36 ? QString("btn_ComboKey%1").arg(slot - 36, 3, 10, QChar('0'))
                              : QString("btn_Key%1%2")
                                    .arg((slot - 1) / 12 + 1)
                                    .arg((slot - 1) % 12 + 1, 2, 10, QChar('0'));
                const auto* button = rig.find<QPushButton>(name);
                ASSERT_NE(button, nullptr) << name.toStdString();
                const std::string& code =
                    expected.functionCodes[static_cast<std::size_t>(slot - 1)];
                EXPECT_EQ(button->text().toStdString(), FunctionCodeName(code, naming).name)
                    << name.toStdString() << " in " << label;
            }
            EXPECT_EQ(rig.find<QLineEdit>("edt_PatCodeCk")->text().toStdString(),
                      patchChecksumText(expected.copies.patchLed))
                << label;
            // The CPI levels and the LED type and mode, which the advanced and Light pages'
            // operations edit.
            const VendorSection& vendor = expected.copies.vendor;
            const auto item = [&rig](const QString& name) {
                return rig.find<QComboBox>(name)->currentIndex();
            };
            EXPECT_EQ(item("cb_CPISteps"), vendor[43]) << label;
            for (std::size_t level = 1; level <= 8; ++level) {
                EXPECT_EQ(item(QString("cb_CPI%1").arg(level)), cpiLevelItem(vendor, level))
                    << "level " << level << " in " << label;
            }
            EXPECT_EQ(item("cb_CurrentCPI"), expected.copies.user[2]) << label;
            const LedType type = ledTypeOfByte(expected.copies.user[1]);
            EXPECT_EQ(item("cb_LEDMode"), ledTypeItem(type)) << label;
            EXPECT_EQ(item("cb_BreMode"),
                      ledModeListPosition(type, expected.copies.user[1] & 0x0F).value_or(-1))
                << label;
            EXPECT_EQ(rig.find("cb_MCULEDStep")->isHidden(), type != LedType::MCULED) << label;
        }
    }
}

// --- typed values ------------------------------------------------------------------------------

TEST(EngineerPage, ASensorRegisterTypedReachesTheMousesMemory) {
    WindowRig rig;
    openUnlocked(rig);
    auto* maxShut = rig.find<QLineEdit>("edt_MaxShut");
    ASSERT_NE(maxShut, nullptr);
    typeInto(maxShut, "ab");
    EXPECT_EQ(rig.takeFramesSent(),
              (std::vector<std::string>{"40 05 00 1F 0A 00 00 01", "40 05 00 A3 17 00 00 01",
                                        "40 05 00 1F AB 00 00 01", "40 05 00 A3 B4 00 00 01"}));
    EXPECT_EQ(rig.mouse->memory()[31], 0xAB);
    EXPECT_EQ(maxShut->text(), "ab");

    // Letters that are no hex digits and a third digit never get in.
    maxShut->end(false);
    QTest::keyClicks(maxShut, "G1");
    EXPECT_EQ(maxShut->text(), "ab");
    EXPECT_TRUE(rig.takeFramesSent().empty());
}

TEST(EngineerPage, DecimalValuesOutOfRangeAreHeldAndSentAtTheirLimit) {
    WindowRig rig;
    openUnlocked(rig);
    auto* step = rig.find<QLineEdit>("edt_StepTime");
    typeInto(step, "300");
    EXPECT_EQ(step->text(), "255");
    // The last write and its section's checksum after it.
    const auto lastTwo = [](const std::vector<std::string>& frames) {
        return frames.size() < 2 ? frames
                                 : std::vector<std::string>(frames.end() - 2, frames.end());
    };
    EXPECT_EQ(lastTwo(rig.takeFramesSent()),
              (std::vector<std::string>{"40 05 00 38 FF 00 00 01", "40 05 00 A3 D8 00 00 01"}));
    EXPECT_EQ(rig.mouse->memory()[56], 0xFF);

    auto* offset = rig.find<QLineEdit>("edt_XOffset3");
    typeInto(offset, "-129");
    EXPECT_EQ(offset->text(), "-128");
    EXPECT_EQ(lastTwo(rig.takeFramesSent()),
              (std::vector<std::string>{"40 05 00 AD 80 00 00 01", "40 05 00 BF 59 00 00 01"}));
}

TEST(EngineerPage, AnOptionComboSendsItsWholeByte) {
    WindowRig rig;
    openUnlocked(rig);
    // Option4 0x1F in the 7721B image: the key matrix bit alone changes.
    rig.find<QComboBox>("cb_KbdType")->setCurrentIndex(1);
    EXPECT_EQ(rig.takeFramesSent(),
              (std::vector<std::string>{"40 05 00 05 5F 00 00 01", "40 05 00 A3 91 00 00 01"}));
}

// --- XDATA ---------------------------------------------------------------------------------------

TEST(EngineerPage, XDataReadWriteAndTheFixedTriple) {
    WindowRig rig;
    openUnlocked(rig);
    auto* address = rig.find<QLineEdit>("edt_XDataAddr");
    auto* value = rig.find<QLineEdit>("edt_XDataValue");
    EXPECT_EQ(address->text(), "7241");
    EXPECT_EQ(value->text(), "00");
    typeInto(address, "07C4");
    typeInto(value, "5a");
    click(rig.find("btn_XDataWrite"));
    EXPECT_EQ(rig.mouse->xdata(0x07C4), 0x5A);
    typeInto(value, "00");
    click(rig.find("btn_XDataRead"));
    EXPECT_EQ(value->text(), "5A");

    // A read whose command fails leaves the value as it was.
    typeInto(value, "11");
    rig.takeFramesSent();
    rig.mouse->failFrame(0);
    click(rig.find("btn_XDataRead"));
    EXPECT_EQ(value->text(), "11");

    rig.takeFramesSent();
    click(rig.find("btn_ChangeXData"));
    EXPECT_EQ(rig.takeFramesSent(),
              (std::vector<std::string>{"40 01 72 41 01 00 00 00", "40 01 72 42 06 00 00 00",
                                        "40 01 72 43 01 00 00 00"}));
}

// --- patch code ----------------------------------------------------------------------------------

std::vector<std::uint8_t> patchFile(std::size_t codeLength) {
    std::vector<std::uint8_t> bytes = {0xFF, 0xFF, 0x01, 0x23, 0xFF, 0xFF, 0x00, 0x00,
                                       0x01, 0x83, 0,    0,    0,    0,    0,    0xDE};
    for (std::size_t i = 0; i < codeLength; ++i)
        bytes.push_back(static_cast<std::uint8_t>(i * 13 + 5));
    return bytes;
}

TEST(EngineerPage, ThePatchChecksumShowsOnlyAfterTheReadThatFollowsTheRestart) {
    WindowRig rig;
    openUnlocked(rig);
    auto* checksum = rig.find<QLineEdit>("edt_PatCodeCk");
    const QString before = checksum->text();
    EXPECT_EQ(before.size(), 4);
    EXPECT_FALSE(checksum->isEnabled());
    writeFile(rig.data / "patch.bin", patchFile(784));
    rig.chosenFile = pathText(rig.data / "patch.bin");

    // The mouse takes both writes (1 + 3 and 1 + 112 frames), then is gone before the restart.
    rig.mouse->pullOutAtFrame(117);
    click(rig.find("Btn_PatchCode"));
    const ConfigImage memory = rig.mouse->memory();
    EXPECT_EQ(std::vector<std::uint8_t>(memory.begin() + 1008, memory.begin() + 1016),
              (std::vector<std::uint8_t>{0x04, 0x00, 0x01, 0x23, 0x00, 0x1A, 0x8E, 0x3C}));
    EXPECT_EQ(checksum->text(), before);

    rig.tick(); // the search sees the mouse gone ...
    rig.mouse->plugIn();
    rig.tick(); // ... and back: found and read
    EXPECT_EQ(checksum->text(), "8E3C");
}

TEST(EngineerPage, APatchFileThatIsNoPlainFileIsRefusedWithAMessage) {
    WindowRig rig;
    openUnlocked(rig);
    rig.chosenFile = pathText(rig.data.path()); // a folder
    rig.messages.clear();
    click(rig.find("Btn_PatchCode"));
    EXPECT_TRUE(rig.takeFramesSent().empty());
    ASSERT_EQ(rig.messages.size(), 1u);
    EXPECT_NE(rig.messages[0].find(rig.data.path().string()), std::string::npos);

    // A short file is taken, and the user told how much of it there was.
    writeFile(rig.data / "short.bin", patchFile(100));
    rig.chosenFile = pathText(rig.data / "short.bin");
    rig.messages.clear();
    click(rig.find("Btn_PatchCode"));
    EXPECT_NE(std::find_if(rig.messages.begin(), rig.messages.end(),
                           [](const std::string& m) {
                               return m.find("116 of 800 bytes") != std::string::npos;
                           }),
              rig.messages.end());
}

// --- the page's file and reset buttons
// ------------------------------------------------------------

// Save writes what the mouse holds, Import Base Macro puts a block file's first 512 bytes into
// the mouse, and Default writes built-in image 1 whole.
TEST(EngineerPage, SaveImportBaseMacroAndDefaultReachTheFileAndTheMouse) {
    WindowRig rig;
    openUnlocked(rig);
    const ConfigImage before = rig.mouse->memory();
    rig.chosenFile = pathText(rig.data / "saved");
    click(rig.find("Btn_Save_6"));
    std::ifstream saved(rig.data / "saved.bin", std::ios::binary);
    const std::vector<std::uint8_t> savedBytes{std::istreambuf_iterator<char>(saved), {}};
    EXPECT_EQ(savedBytes, std::vector<std::uint8_t>(before.begin(), before.end()));

    // A block holding one macro, "hello" (C typed, a click), as the macro page writes it; what
    // follows the first 512 bytes of the file is not read.
    std::vector<std::uint8_t> block = {0x00, 0x68, 0x00, 0x65, 0x00, 0x6C, 0x00, 0x6C, 0x00,
                                       0x6F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFD, 0x00,
                                       0x82, 0x06, 0xFE, 0x00, 0x04, 0x02, 0x06, 0xFE, 0x02,
                                       0x92, 0xA1, 0xFE, 0x00, 0x03, 0x21, 0xFC, 0x00};
    block.resize(512, 0);
    ASSERT_NE(block, std::vector<std::uint8_t>(before.begin() + 496, before.begin() + 1008));
    block.resize(600, 0x77);
    writeFile(rig.data / "macros.bin", block);
    rig.chosenFile = pathText(rig.data / "macros.bin");
    click(rig.find("Btn_ImportBaseMacro"));
    const ConfigImage imported = rig.mouse->memory();
    EXPECT_EQ(std::vector<std::uint8_t>(imported.begin() + 496, imported.begin() + 1008),
              std::vector<std::uint8_t>(block.begin(), block.begin() + 512));

    click(rig.find("Btn_Default"));
    const std::optional<ConfigImage>& image = loadBuiltInImages().image(ChipVariant::Chip7721B, 1);
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(rig.mouse->memory(), *image);
}

// --- fire-macro import ---------------------------------------------------------------------------

// "Import Fire Macro": the file's ten 24-byte records go into the mouse's fire-macro area in one
// write; a file that cannot be read is named in a message and nothing is sent.
TEST(EngineerPage, ImportFireMacroWritesTheFilesRecordsOrSaysWhyNot) {
    WindowRig rig;
    openUnlocked(rig);
    std::vector<std::uint8_t> records(240);
    for (std::size_t i = 0; i < records.size(); ++i)
        records[i] = static_cast<std::uint8_t>(i * 7 + 1);
    writeFile(rig.data / "fire.bin", records);
    rig.chosenFile = pathText(rig.data / "fire.bin");
    rig.takeFramesSent();
    click(rig.find("Btn_ImportGunMacro"));
    // The 7721B keeps its ten records back to back at 1808.
    const ConfigImage memory = rig.mouse->memory();
    EXPECT_EQ(std::vector<std::uint8_t>(memory.begin() + 1808, memory.end()), records);
    EXPECT_FALSE(rig.takeFramesSent().empty());

    rig.chosenFile = pathText(rig.data / "missing.bin");
    rig.messages.clear();
    click(rig.find("Btn_ImportGunMacro"));
    EXPECT_TRUE(rig.takeFramesSent().empty());
    ASSERT_EQ(rig.messages.size(), 1u);
    EXPECT_NE(rig.messages[0].find("missing.bin"), std::string::npos);
    EXPECT_EQ(rig.mouse->memory(), memory);
}

// --- the Update page -----------------------------------------------------------------------------

TEST(UpdatePage, OpeningThePageAgainForgetsTheFileAndProgramThenDoesNothing) {
    WindowRig rig;
    startReady(rig);
    click(rig.find("Btn_Update_1"));
    writeFile(rig.data / "patch.bin", patchFile(784));
    rig.chosenFile = pathText(rig.data / "patch.bin");
    rig.takeFramesSent();

    click(rig.find("Btn_Program")); // nothing loaded yet
    EXPECT_TRUE(rig.takeFramesSent().empty());
    click(rig.find("Btn_LoadBIN"));
    EXPECT_EQ(rig.find<QLabel>("lbl_LoadBIN")->text(), rig.chosenFile);
    EXPECT_TRUE(rig.takeFramesSent().empty()); // loading sends nothing

    click(rig.find("Btn_Update_2"));
    EXPECT_TRUE(rig.find<QLabel>("lbl_LoadBIN")->text().isEmpty());
    click(rig.find("Btn_Program"));
    EXPECT_TRUE(rig.takeFramesSent().empty());

    click(rig.find("Btn_LoadBIN"));
    click(rig.find("Btn_Program"));
    const auto frames = rig.takeFramesSent();
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames[0], "40 07 03 F0 00 10 00 00");
    EXPECT_NE(std::find(frames.begin(), frames.end(), "40 0E 00 00 00 00 00 00"), frames.end());
    EXPECT_EQ(rig.mouse->memory()[1013], 0x1A);
}

TEST(UpdatePage, ProgramWithoutAMouseDoesNothing) {
    WindowRig rig;
    startReady(rig);
    click(rig.find("Btn_Update_1"));
    writeFile(rig.data / "patch.bin", patchFile(784));
    rig.chosenFile = pathText(rig.data / "patch.bin");
    click(rig.find("Btn_LoadBIN"));
    rig.mouse->pullOut();
    rig.tick();
    rig.takeFramesSent();
    click(rig.find("Btn_Program"));
    EXPECT_TRUE(rig.takeFramesSent().empty());
}

// --- the image apply
// -------------------------------------------------------------------------------

TEST(EngineerPage, AnImageWithABadUserChecksumShowsDefaultsWhileTheMouseGetsItsOwnBytes) {
    WindowRig rig;
    openUnlocked(rig);
    ConfigImage image = *loadBuiltInImage(ChipVariant::Chip7721B, 1);
    image[171] = 0x05;  // XOffset1 5 ...
    image[191] ^= 0xFF; // ... in a user section whose checksum is wrong
    writeFile(rig.data / "bad.bin", image);
    rig.chosenFile = pathText(rig.data / "bad.bin");
    click(rig.find("Btn_Load_6"));

    EXPECT_EQ(rig.mouse->memory(), image);
    // The user section's defaults: no gun offsets, the first profile.
    EXPECT_EQ(rig.find<QLineEdit>("edt_XOffset1")->text(), "0");
    EXPECT_EQ(rig.find<QComboBox>("cb_Profile")->currentIndex(), 0);
}

// --- access and layout
// -------------------------------------------------------------------------------

TEST(EngineerPage, TheEngineerTabsShowOnlyWithTheEngineerCode) {
    WindowRig rig;
    startReady(rig);
    click(rig.find("Btn_Engineer_1"));
    auto* tabs = rig.find<QTabWidget>("Pg_Parameter");
    const auto tabShown = [&](const char* name) {
        return tabs->isTabVisible(tabs->indexOf(rig.find(name)));
    };
    EXPECT_TRUE(tabShown("ts_Operator"));
    EXPECT_FALSE(tabShown("ts_Engineer"));
    EXPECT_FALSE(tabShown("ts_Gun"));
    EXPECT_TRUE(rig.find("Btn_PatchCode")->isHidden());

    rig.passwordAnswer = "MnpvnyfNAARH";
    for (int knock = 0; knock < 5; ++knock)
        doubleClick(rig.find("Img_Logo4"));
    EXPECT_TRUE(tabShown("ts_Engineer"));
    EXPECT_TRUE(tabShown("ts_Gun"));
    EXPECT_FALSE(rig.find("Btn_PatchCode")->isHidden());
    doubleClick(rig.find("Img_Logo4"));
    EXPECT_FALSE(tabShown("ts_Gun"));
}

TEST(EngineerPage, AKeyButtonOpensTheAssignmentMenuAboveIt) {
    WindowRig rig;
    MainWindow& window = openUnlocked(rig);
    auto* button = rig.find<QPushButton>("btn_Key205");
    click(button);
    EXPECT_FALSE(rig.find("Pnl_Main")->isHidden());
    enter(rig.find("Key_Standard"));
    click(rig.find("Key_Middle"));
    EXPECT_EQ(window.config().functionCodes[17 - 1], "01040000");
    EXPECT_EQ(button->text(), "Middle Button");
    EXPECT_EQ(rig.takeFramesSent(), commitFrames(rig.mouse->memory()));
}

// Every shown control lies inside its parent, shows its whole text and covers no sibling.
void expectTidy(QWidget* container, const std::string& where) {
    const QList<QWidget*> children = container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    std::vector<QWidget*> shown;
    for (QWidget* child : children) {
        if (child->isVisibleTo(container) && !child->isWindow())
            shown.push_back(child);
    }
    for (QWidget* child : shown) {
        const std::string name = where + "/" + child->objectName().toStdString();
        EXPECT_TRUE(container->rect().contains(child->geometry())) << name;
        EXPECT_GE(child->width(), child->minimumSizeHint().width()) << name;
        EXPECT_GE(child->height(), child->minimumSizeHint().height()) << name;
        if (qobject_cast<QLabel*>(child) || qobject_cast<QAbstractButton*>(child)) {
            EXPECT_GE(child->width(), child->sizeHint().width()) << name;
        }
    }
    for (std::size_t i = 0; i < shown.size(); ++i) {
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            EXPECT_FALSE(shown[i]->geometry().intersects(shown[j]->geometry()))
                << where << ": " << shown[i]->objectName().toStdString() << " / "
                << shown[j]->objectName().toStdString();
        }
    }
}

// The containers whose children the page lays out: tabs, groups and plain holders (not the
// inner parts of combo boxes, lists and edits).
bool laysOutChildren(const QWidget* widget) {
    return qobject_cast<const QGroupBox*>(widget) ||
           QByteArray(widget->metaObject()->className()) == "QWidget";
}

void expectTidyTree(QWidget* container, const std::string& where) {
    expectTidy(container, where);
    for (QWidget* child : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isVisibleTo(container) && laysOutChildren(child))
            expectTidyTree(child, where + "/" + child->objectName().toStdString());
    }
}

TEST(EngineerPage, NothingOverlapsAndNothingIsCut) {
    WindowRig rig;
    MainWindow& window = openUnlocked(rig);
    window.show(); // laid out as the user sees it
    auto* tabs = rig.find<QTabWidget>("Pg_Parameter");
    for (const char* tab : {"ts_Operator", "ts_Engineer", "ts_Gun"}) {
        tabs->setCurrentWidget(rig.find(tab));
        QCoreApplication::processEvents();
        expectTidyTree(rig.find(tab), tab);
    }
    // The page's own row of buttons above the tabs.
    expectTidy(rig.find("gbPage7"), "gbPage7");
}

TEST(UpdatePage, NothingOverlapsAndNothingIsCut) {
    WindowRig rig;
    startReady(rig).show();
    click(rig.find("Btn_Update_1"));
    rig.chosenFile = pathText(rig.data / "a-rather-long-folder-name" / "patch.bin");
    click(rig.find("Btn_LoadBIN"));
    for (const char* name : {"lbl_BINPath", "lbl_LoadBIN", "Btn_LoadBIN", "Btn_Program"}) {
        QWidget* widget = rig.find(name);
        EXPECT_GE(widget->width(), widget->sizeHint().width()) << name;
        EXPECT_TRUE(QRect(QPoint(0, 0), rig.find("gbPage5")->size()).contains(widget->geometry()))
            << name;
    }
    EXPECT_FALSE(
        rig.find("lbl_LoadBIN")->geometry().intersects(rig.find("lbl_BINPath")->geometry()));
    EXPECT_FALSE(
        rig.find("Img_LoadBIN")->geometry().intersects(rig.find("Img_Program")->geometry()));
}

} // namespace
} // namespace gm::test
