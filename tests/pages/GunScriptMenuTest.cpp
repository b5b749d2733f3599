// The gun-script library "Fire Macro.bin" as the key menu offers it for the engineer page's key
// buttons: the listed entries, the code a key takes with the commit that sends it, and a damaged
// file, which is kept as it was.
#include "GunRig.h"
#include "config/FunctionCode.h"
#include "operations/ComboKeys.h"
#include "pages/ButtonPage.h"

#include <QListWidget>
#include <QTest>
#include <fstream>
#include <iterator>

namespace gm::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::filesystem::path libraryFile(const WindowRig& rig) {
    return rig.data.path() / "gaming-mouse" / "Fire Macro.bin";
}

void writeLibrary(const WindowRig& rig, const Bytes& bytes) {
    std::filesystem::create_directories(libraryFile(rig).parent_path());
    std::ofstream out(libraryFile(rig), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

Bytes readLibrary(const WindowRig& rig) {
    std::ifstream in(libraryFile(rig), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::string> linesOf(const QListWidget* list) {
    std::vector<std::string> lines;
    for (int i = 0; i < list->count(); ++i)
        lines.push_back(list->item(i)->text().toStdString());
    return lines;
}

// The engineer page with the menu of btn_Key<number> open at its library category.
QListWidget* openLibraryMenu(WindowRig& rig, const char* button) {
    click(rig.find("Btn_Engineer_1"));
    click(rig.find(button));
    enter(rig.find("Key_TLFireMacro"));
    return rig.find<QListWidget>("LB_Script");
}

TEST(GunScriptMenu, TheEngineerKeyMenuListsTheLibraryAndAKeyTakesTheEntrysCode) {
    WindowRig rig;
    Bytes library(40, 0x00);
    const std::uint8_t entries[] = {0x0B, 0x10, 0x03, 0x00, 0x00, 0x00,
                                    0x00, 0x00, 0x0B, 0x85, 0x00, 0x00};
    std::copy(std::begin(entries), std::end(entries), library.begin());
    writeLibrary(rig, library);
    MainWindow& window = startReady(rig);
    rig.takeFramesSent();

    QListWidget* list = openLibraryMenu(rig, "btn_Key203");
    EXPECT_FALSE(list->isHidden());
    EXPECT_EQ(linesOf(list), (std::vector<std::string>{"Fire Macro1", "Fire Macro3"}));
    const QPoint at = list->visualItemRect(list->item(1)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);

    // Slot 15 (profile 2, key 3) takes the entry's code with the gun keys' mask.
    const std::uint8_t mask = gunMaskOf(window.findChild<ButtonPage*>()->comboMaskTexts());
    EXPECT_EQ(window.config().functionCodes[15 - 1], "0B8500" + hexText(mask, 2));
    EXPECT_EQ(rig.find("btn_Key203")->property("text").toString(), "Fire Macro3");
    EXPECT_TRUE(list->isHidden());
    EXPECT_EQ(rig.takeFramesSent(), commitFrames(rig.mouse->memory()));
    EXPECT_EQ(bytesOf(rig.mouse->memory(), 249, 4), (Bytes{0x0B, 0x85, 0x00, mask}));
    EXPECT_EQ(readLibrary(rig), library); // assigning leaves the library alone
}

TEST(GunScriptMenu, WithoutALibraryTheCategoryOpensNothing) {
    WindowRig rig;
    startReady(rig);
    QListWidget* list = openLibraryMenu(rig, "btn_Key101");
    EXPECT_TRUE(list->isHidden());
    EXPECT_EQ(list->count(), 0);
    EXPECT_TRUE(rig.messages.empty());
    EXPECT_FALSE(std::filesystem::exists(libraryFile(rig)));
}

TEST(GunScriptMenu, ADamagedLibraryIsKeptAsItWasAndTheUserIsTold) {
    WindowRig rig;
    const Bytes damaged{0x0B, 0x10, 0x03, 0x00, 0x0B}; // not the 40 bytes of ten slots
    writeLibrary(rig, damaged);
    startReady(rig);
    EXPECT_EQ(rig.messages.size(), 1u);
    QListWidget* list = openLibraryMenu(rig, "btn_Key101");
    EXPECT_TRUE(list->isHidden());
    EXPECT_EQ(list->count(), 0);
    EXPECT_EQ(readLibrary(rig), damaged);
}

} // namespace
} // namespace gm::test
