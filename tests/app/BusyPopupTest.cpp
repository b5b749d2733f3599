/*
 * Checks BusyPopup against a main window at a fixed geometry. The checks cover its window flags
 * and fixed 206×196 size, where it sits at creation and when shown, and how often show() and
 * hide() process queued events. They also cover the frame loop, and that black GIF pixels turn
 * transparent both in the drawn frames and in the window's shape.
 */
#include "app/BusyPopup.h"

#include "skin/GifAnimation.h"

#include <QApplication>
#include <QBitmap>
#include <gtest/gtest.h>

namespace gm {
namespace {

// A main window the size of the skin background, somewhere on the screen.
class BusyPopupTest : public ::testing::Test {
protected:
    BusyPopupTest() { mainWindow.setGeometry(101, 57, 1031, 662); }

    QWidget mainWindow;
};

TEST_F(BusyPopupTest, IsABorderlessStayOnTopToolWindowOfTheSpinnersSize) {
    BusyPopup popup(&mainWindow);
    EXPECT_EQ(popup.objectName(), "TFormLoadingUI");
    EXPECT_EQ(popup.size(), QSize(206, 196));
    EXPECT_EQ(popup.minimumSize(), popup.maximumSize());
    const Qt::WindowFlags flags = popup.windowFlags();
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(popup.testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(popup.testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_EQ(popup.focusPolicy(), Qt::NoFocus);
}

TEST_F(BusyPopupTest, WaitsBelowItsPlaceAtCreationAndCentresOverTheMainWindowWhenShown) {
    BusyPopup popup(&mainWindow);
    // 101 + (1031 - 206) div 2, 57 + (662 - 196) div 2
    const QPoint centred(101 + 412, 57 + 233);
    EXPECT_EQ(popup.centredPosition(), centred);
    // At creation the popup waits 40 pixels below its centred place. Showing it centres it over
    // the main window's geometry as it is at that moment.
    EXPECT_EQ(popup.pos(), centred + QPoint(0, 40));
    EXPECT_FALSE(popup.isVisible());

    mainWindow.move(300, 20);
    popup.show();
    EXPECT_TRUE(popup.isVisible());
    // The offsets 412 and 233 from the main window's corner stay the same after the move.
    EXPECT_EQ(popup.pos(), QPoint(300 + 412, 20 + 233));
    EXPECT_TRUE(popup.isAnimating());

    popup.hide();
    EXPECT_FALSE(popup.isVisible());
    EXPECT_FALSE(popup.isAnimating());
}

// A transfer calls show() before every frame: the window is painted when the popup comes up,
// and then no more often than the pump interval.
TEST_F(BusyPopupTest, ProcessesEventsWhenItComesUpAndThenOncePerPumpInterval) {
    BusyPopup popup(&mainWindow);
    int delivered = 0;
    // Each post queues one call on the popup. delivered counts how many of those calls an event
    // pass inside show() or hide() has run.
    const auto post = [&] {
        QMetaObject::invokeMethod(
            &popup, [&] { ++delivered; }, Qt::QueuedConnection);
    };
    // With an hour-long interval, only the popup coming up or hiding processes events. Interval 0
    // lets every show() process them.
    popup.setPumpIntervalMs(60 * 60 * 1000);
    post();
    popup.show();
    EXPECT_EQ(delivered, 1);
    post();
    popup.show();
    EXPECT_EQ(delivered, 1) << "within the interval nothing is processed";

    popup.setPumpIntervalMs(0);
    popup.show();
    // This runs the call posted before the previous show(), which was still waiting out the
    // interval.
    EXPECT_EQ(delivered, 2);

    popup.setPumpIntervalMs(60 * 60 * 1000);
    post();
    popup.hide();
    EXPECT_EQ(delivered, 3) << "hiding always processes";
    post();
    popup.show();
    EXPECT_EQ(delivered, 4) << "coming up again always processes";
    popup.hide();
}

TEST_F(BusyPopupTest, FrameSlotAdvancesTheAnimationAndLoopsForever) {
    BusyPopup popup(&mainWindow);
    ASSERT_EQ(popup.frameCount(), 24);
    EXPECT_EQ(popup.frameDelayMs(0), 40);
    EXPECT_EQ(popup.currentFrame(), 0);

    const QImage first = popup.grab().toImage();
    popup.nextFrame();
    EXPECT_EQ(popup.currentFrame(), 1);
    EXPECT_NE(popup.grab().toImage(), first);
    EXPECT_FALSE(popup.isAnimating()) << "a hidden popup schedules no frames";

    // From frame 1, twenty-three more steps wrap back to frame 0, whose grab must equal the first
    // one.
    for (int i = 1; i < popup.frameCount(); ++i)
        popup.nextFrame();
    EXPECT_EQ(popup.currentFrame(), 0);
    EXPECT_EQ(popup.grab().toImage(), first);
}

TEST_F(BusyPopupTest, BlackPixelsOfTheFramesAreTransparent) {
    BusyPopup popup(&mainWindow);
    const auto decoded = decodeGifResource("Loading");
    ASSERT_TRUE(decoded.ok()) << decoded.error();
    const RgbaImage& raw = decoded.value().frames.at(0).image;
    const QImage image = popup.frameImage(0);
    ASSERT_EQ(image.size(), QSize(raw.width, raw.height));

    int black = 0;
    int coloured = 0;
    for (int y = 0; y < raw.height; ++y) {
        for (int x = 0; x < raw.width; ++x) {
            const auto [r, g, b, a] = raw.pixel(x, y);
            const QColor shown = image.pixelColor(x, y);
            // Only pure black must disappear. Pixels that are not fully opaque are left unchecked,
            // and the two counters prove that both cases occurred.
            if (r == 0 && g == 0 && b == 0) {
                ++black;
                ASSERT_EQ(shown.alpha(), 0) << x << "," << y;
            } else if (a == 255) {
                ++coloured;
                ASSERT_EQ(shown, QColor(r, g, b)) << x << "," << y;
            }
        }
    }
    EXPECT_GT(black, 0);
    EXPECT_GT(coloured, 0);
}

// The frames are kept at the popup's size with one byte a pixel; what shows must still be the
// GIF's frame stretched nearest-neighbour, black see-through.
TEST_F(BusyPopupTest, ShowsEachFrameStretchedToItsSize) {
    BusyPopup popup(&mainWindow);
    for (int frame = 0; frame < popup.frameCount(); ++frame) {
        while (popup.currentFrame() != frame)
            popup.nextFrame();
        const QImage expected = popup.frameImage(frame)
                                    .scaled(BusyPopup::kWidth, BusyPopup::kHeight,
                                            Qt::IgnoreAspectRatio, Qt::FastTransformation)
                                    .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        EXPECT_EQ(popup.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                  expected)
            << frame;
        // Without a compositor the window is cut to the frame's visible pixels.
        const QRegion visible(QBitmap::fromImage(expected.createAlphaMask()));
        EXPECT_FALSE(visible.isEmpty());
        // An empty xor means the window's shape is exactly the region of the expected frame's
        // alpha mask.
        EXPECT_TRUE(popup.shownShape().xored(visible).isEmpty()) << frame;
    }
}

} // namespace
} // namespace gm
