// The advanced, lighting, macro and Update pages are built when one of them first opens; the key
// menus once the window is on the screen.
// Built late, they must come out exactly as the pages built inside the start-up: the same
// controls in the same places with the same texts, stacked under their page's overlay and
// navigation bar, and showing what the window showed so far: the last read, and the status
// reports and the pull-out that came after it.
#include "WindowRig.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>

namespace gm {
namespace {

using test::click;
using test::WindowRig;

// What a person sees of a control, and where it lies among its siblings.
std::string describe(const QWidget& widget, const QWidget& page) {
    QString text;
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        text = label->text();
    else if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        text = button->text() + (button->isChecked() ? " [x]" : "");
    else if (const auto* edit = qobject_cast<const QLineEdit*>(&widget))
        text = edit->text();
    else if (const auto* list = qobject_cast<const QListWidget*>(&widget))
        text = QString::number(list->count()) + " items";
    const QRect at = widget.geometry();
    const int stacking = static_cast<int>(widget.parent()->children().indexOf(&widget));
    // The viewport and scroll bar boxes Qt puts inside a styled list keep the font of the time
    // they were polished, which depends on whether the window had shown; the list paints its
    // rows in its own font, so theirs shows nowhere.
    const bool qtInternal = widget.objectName().startsWith("qt_");
    return QString("%1 %2 %3,%4 %5x%6 %7 '%8' %9 z%10")
        .arg(widget.metaObject()->className(), widget.objectName())
        .arg(at.x())
        .arg(at.y())
        .arg(at.width())
        .arg(at.height())
        .arg(widget.isVisibleTo(&page) ? "shown" : "hidden", text,
             qtInternal ? QString() : widget.font().toString())
        .arg(stacking)
        .toStdString();
}

std::vector<std::string> describePage(const MainWindow& window, const char* name) {
    const auto* page = window.findChild<QWidget*>(name);
    std::vector<std::string> lines;
    if (!page)
        return lines;
    for (const QWidget* widget : page->findChildren<QWidget*>())
        lines.push_back(describe(*widget, *page));
    return lines;
}

// The key menus lie on the window itself, over every page.
std::vector<std::string> describeMenus(const MainWindow& window) {
    std::vector<std::string> lines;
    for (const QWidget* panel : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!panel->objectName().startsWith("Pnl_"))
            continue;
        const QRect at = panel->geometry();
        lines.push_back(QString("%1 %2,%3 %4x%5")
                            .arg(panel->objectName())
                            .arg(at.x())
                            .arg(at.y())
                            .arg(at.width())
                            .arg(at.height())
                            .toStdString());
        for (const QWidget* widget : panel->findChildren<QWidget*>())
            lines.push_back(describe(*widget, *panel));
    }
    return lines;
}

void expectSamePages(const MainWindow& early, const MainWindow& late,
                     std::initializer_list<const char*> pages) {
    EXPECT_EQ(describeMenus(late), describeMenus(early));
    EXPECT_FALSE(describeMenus(late).empty());
    for (const char* page : pages) {
        const auto expected = describePage(early, page);
        const auto actual = describePage(late, page);
        ASSERT_EQ(actual.size(), expected.size()) << page;
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(actual[i], expected[i]) << page;
    }
}

// Exposure, the paint and the queued work after it, as the event loop runs them.
void showAndSettle(MainWindow& window) {
    window.show();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// The same clicks and reports on both windows.
void onBoth(WindowRig& early, WindowRig& late, const std::function<void(WindowRig&)>& step) {
    step(early);
    step(late);
}

int filesUnder(const std::filesystem::path& folder) {
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        files += entry.is_regular_file() ? 1 : 0;
    return files;
}

// Nothing waits for the disk before the window's first paint: the macro libraries are read, or
// made on a first start, right after it, or by the first search if that comes first.
TEST(HiddenPages, TheLibrariesAreMadeAfterTheFirstPaintOrByTheFirstSearch) {
    WindowRig painted;
    painted.startUpAfterShow = true;
    painted.start();
    EXPECT_EQ(filesUnder(painted.data.path()), 0) << "nothing written before the window shows";
    showAndSettle(*painted.window);
    EXPECT_GT(filesUnder(painted.data.path()), 0) << "the libraries after the first paint";

    WindowRig searched;
    searched.startUpAfterShow = true;
    searched.start();
    searched.tick();
    EXPECT_GT(filesUnder(searched.data.path()), 0) << "the libraries before the first read";
    EXPECT_EQ(searched.window->uiState(), WindowState::Ready);
    EXPECT_TRUE(searched.messages.empty());
}

TEST(HiddenPages, BuiltWhenOneFirstOpensTheyMatchPagesBuiltInTheStartUp) {
    WindowRig early;
    early.start();
    WindowRig late;
    late.startUpAfterShow = true;
    late.start();
    EXPECT_EQ(late.find("Pnl_Main"), nullptr) << "built before the window showed";
    EXPECT_NE(late.find("Img_Base_2"), nullptr) << "the page boxes themselves exist";
    int finished = 0;
    QObject::connect(late.window.get(), &MainWindow::startUpFinished, [&finished] { ++finished; });

    onBoth(early, late, [](WindowRig& rig) { showAndSettle(*rig.window); });
    EXPECT_NE(late.find("Pnl_Main"), nullptr) << "the key menus come after the first paint";
    EXPECT_EQ(finished, 1);
    const QWidget* popup = late.find("TFormLoadingUI");
    EXPECT_TRUE(popup->testAttribute(Qt::WA_WState_Created)) << "the busy popup's window is made";
    EXPECT_FALSE(popup->isVisible());
    onBoth(early, late, [](WindowRig& rig) { rig.tick(); });
    ASSERT_EQ(late.window->uiState(), WindowState::Ready);
    EXPECT_EQ(late.find("lbl_LED_Mode"), nullptr) << "built before a page needed it";

    onBoth(early, late, [](WindowRig& rig) { click(rig.find("Btn_Breath_1")); });
    ASSERT_NE(late.find("lbl_LED_Mode"), nullptr);
    EXPECT_TRUE(late.find("gbPage3")->isVisible());
    // Only that page and its copy of the navigation bar.
    EXPECT_NE(late.find("Btn_Main_3"), nullptr);
    for (const char* other : {"Btn_Main_2", "Btn_Main_4", "Btn_Main_5", "LB_MacroName"})
        EXPECT_EQ(late.find(other), nullptr) << other;
    expectSamePages(*early.window, *late.window, {"gbPage3"});
    // The overlay lies over the late controls, as it does over the early ones.
    const auto* box = late.find("gbPage3");
    const QObjectList& stack = box->children();
    EXPECT_GT(stack.indexOf(late.find("Disable_All_3")), stack.indexOf(late.find("lbl_LED_Mode")));

    onBoth(early, late, [](WindowRig& rig) { click(rig.find("Btn_Macro_3")); });
    EXPECT_TRUE(late.find("gbPage4")->isVisible());
    EXPECT_EQ(late.find("Btn_Main_2"), nullptr);
    expectSamePages(*early.window, *late.window, {"gbPage3", "gbPage4"});

    // Built once: going back and another read add no control.
    const auto controls = late.window->findChildren<QWidget*>().size();
    click(late.find("Btn_Breath_4"));
    late.window->devTimerTick();
    EXPECT_EQ(late.window->findChildren<QWidget*>().size(), controls);
}

// What the window showed while the pages did not exist, they show once built.
TEST(HiddenPages, BuiltAfterAReadTheyShowItAndWhatCameAfter) {
    struct Case {
        const char* name;
        std::function<void(WindowRig&)> afterRead;
        bool mousePresent = true; // the pages open only while it is
    };
    const Case cases[] = {
        {"the read alone", [](WindowRig&) {}},
        {"a CPI key and a profile key",
         [](WindowRig& rig) {
             ASSERT_TRUE(rig.mouse->pressKey(MouseKey::CpiUp));
             ASSERT_TRUE(rig.mouse->releaseKeys());
             ASSERT_TRUE(rig.mouse->pressKey(MouseKey::Profile));
             ASSERT_TRUE(rig.mouse->releaseKeys());
             rig.deliverStatusReports();
             while (rig.scheduler.runNext() != 0) {
             }
         }},
        {"another language",
         [](WindowRig& rig) {
             click(rig.find("Btn_Lang2_1"));
             EXPECT_EQ(rig.window->languageIndex(), 2);
         }},
        {"the mouse pulled out",
         [](WindowRig& rig) {
             rig.mouse->pullOut();
             rig.tick();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowRig early;
        early.start();
        WindowRig late;
        late.startUpAfterShow = true;
        late.start();
        onBoth(early, late, [](WindowRig& rig) { showAndSettle(*rig.window); });
        onBoth(early, late, [](WindowRig& rig) { rig.tick(); });
        ASSERT_EQ(late.window->uiState(), WindowState::Ready);
        onBoth(early, late, c.afterRead);
        ASSERT_EQ(late.find("lbl_LED_Mode"), nullptr) << "a read builds no hidden page";

        // Asking for the current CPI level builds the advanced page, as any other need does.
        EXPECT_EQ(late.window->currentCpiLevel(), early.window->currentCpiLevel());
        EXPECT_EQ(late.find("lbl_LED_Mode"), nullptr);
        expectSamePages(*early.window, *late.window, {"gbPage2"});
        if (!c.mousePresent)
            continue;
        for (const char* page : {"Btn_Breath_1", "Btn_Macro_3", "Btn_Update_4"})
            onBoth(early, late, [page](WindowRig& rig) { click(rig.find(page)); });
        expectSamePages(*early.window, *late.window, {"gbPage2", "gbPage3", "gbPage4", "gbPage5"});
    }
}

} // namespace
} // namespace gm
