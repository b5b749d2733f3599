// The capture used where the desktop's input cannot be read: keys and buttons that reach this
// program's windows are taken once each and still reach their widget.
#include "pages/WindowInputCapture.h"

#include <QKeyEvent>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <vector>

namespace gm::test {
namespace {

class CountingWidget : public QWidget {
public:
    int keys = 0;
    int presses = 0;

protected:
    void keyPressEvent(QKeyEvent*) override { ++keys; }
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

TEST(WindowInputCapture, TakesKeysAndButtonsAndPassesThemOn) {
    CountingWidget widget;
    widget.resize(100, 100);
    widget.show();
    QWindow* window = widget.windowHandle();
    ASSERT_NE(window, nullptr);

    WindowInputCapture capture;
    std::vector<InputEvent> taken;
    ASSERT_TRUE(capture.start([&taken](const InputEvent& event) { taken.push_back(event); }));
    EXPECT_FALSE(capture.desktopWide());
    QTest::keyPress(window, Qt::Key_A);
    QTest::keyRelease(window, Qt::Key_A);
    QTest::keyPress(window, Qt::Key_Shift);
    QTest::mousePress(window, Qt::RightButton, Qt::NoModifier, QPoint(10, 10));
    QTest::mouseRelease(window, Qt::RightButton, Qt::NoModifier, QPoint(10, 10));
    QTest::mousePress(window, Qt::BackButton, Qt::NoModifier, QPoint(10, 10));

    ASSERT_EQ(taken.size(), 6u);
    EXPECT_EQ(taken[0].kind, InputEvent::Kind::KeyDown);
    EXPECT_EQ(taken[0].virtualKey, 'A');
    EXPECT_EQ(taken[1].kind, InputEvent::Kind::KeyUp);
    EXPECT_EQ(taken[2].virtualKey, 0x10);
    EXPECT_EQ(taken[3].kind, InputEvent::Kind::ButtonDown);
    EXPECT_EQ(taken[3].button, MouseButton::Right);
    EXPECT_EQ(taken[4].kind, InputEvent::Kind::ButtonUp);
    EXPECT_EQ(taken[5].button, MouseButton::Backward);
    EXPECT_EQ(widget.keys, 2);
    EXPECT_GE(widget.presses, 2);

    capture.stop();
    QTest::keyClick(window, Qt::Key_B);
    EXPECT_EQ(taken.size(), 6u);
}

} // namespace
} // namespace gm::test
