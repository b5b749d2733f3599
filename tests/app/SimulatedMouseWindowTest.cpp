/*
 * Tests the window that drives a simulated mouse by hand. The fixture builds the mouse on virtual
 * time from the coded default config image with the 7721B chip identity, then shows the window
 * over it. Helpers find buttons by object name, send synthetic left-button presses and releases,
 * and read the status label. They also pull queued button-event reports from the mouse through a
 * config-path connection. The tests check the plug and other-device buttons, the CPI and profile
 * keys' effects on memory and queued events, and that each change of the mouse's interfaces emits
 * interfacesChanged.
 */
#include "app/SimulatedMouseWindow.h"

#include "config/CodedDefaults.h"
#include "config/SectionField.h"
#include "config/UserSectionFields.h"
#include "config/VendorSectionFields.h"
#include "device/Frames.h"
#include "device/VirtualTime.h"
#include "device/sim/SimulatedMouse.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <algorithm>
#include <gtest/gtest.h>

namespace gm {
namespace {

// Byte offset of the current CPI level within the config image.
constexpr std::size_t kCurrentCpi = imageOffset(user::kCurrentCPI);

class SimulatedMouseWindowTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so time exists before the mouse that runs on it, and
    // the mouse exists before the window that drives it.
    SimulatedMouseWindowTest()
        : mouse(time, buildCodedDefaultImage(DefaultsContext{}),
                SimulatedMouse::kChipIdentity7721B),
          window(mouse) {
        // Shown so that the window starts refreshing, which the first test relies on.
        window.show();
    }

    // A missing button is recorded as a failure that names it.
    QPushButton* button(const char* name) {
        auto* found = window.findChild<QPushButton*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    QString status() { return window.findChild<QLabel*>("lbl_SimStatus")->text(); }

    static void sendMouse(QWidget* target, QEvent::Type type) {
        const QPointF inside(target->width() / 2.0, target->height() / 2.0);
        // The press reports LeftButton as held; the release reports no button held, as Qt does
        // once the button is up.
        QMouseEvent event(type, inside, target->mapToGlobal(inside), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }

    // The next queued button-event report's event byte, or -1 when none is queued.
    int nextEvent() {
        // Opens a fresh connection for each read; -1 when the mouse refuses it.
        const auto connection = mouse.connect(SimulatedMouse::kConfigPath);
        if (!connection)
            return -1;
        Frame report{};
        // A timeout of 0 makes the read return at once, so zero or less means nothing is queued.
        if (mouse.readInput(*connection, report, 0) <= 0)
            return -1;
        EXPECT_EQ(report[0], kStatusReportId);
        // Every queued report is expected to be a status report carrying its event in
        // kStatusEventByte.
        return report[kStatusEventByte];
    }

    VirtualTime time;
    SimulatedMouse mouse;
    SimulatedMouseWindow window;
};

TEST_F(SimulatedMouseWindowTest, IsASmallWindowRefreshingOnlyWhileVisible) {
    EXPECT_EQ(window.windowTitle(), "Simulated mouse");
    EXPECT_TRUE(window.isWindow());
    // Refreshing follows visibility: on while shown by the fixture, off once hidden.
    EXPECT_TRUE(window.isRefreshing());
    window.hide();
    EXPECT_FALSE(window.isRefreshing());
}

TEST_F(SimulatedMouseWindowTest, PlugButtonPullsOutAndPlugsIn) {
    QPushButton* plug = button("Btn_SimPlug");
    EXPECT_TRUE(plug->isChecked());
    EXPECT_EQ(plug->text(), "Pull out");
    EXPECT_TRUE(status().startsWith("Plugged in"));

    plug->click();
    EXPECT_FALSE(mouse.isPlugged());
    EXPECT_FALSE(plug->isChecked());
    EXPECT_EQ(plug->text(), "Plug in");
    EXPECT_EQ(status(), "Not plugged in");
    // While unplugged, the CPI key cannot be pressed.
    EXPECT_FALSE(button("Btn_SimCpi")->isEnabled());

    plug->click();
    EXPECT_TRUE(mouse.isPlugged());
    EXPECT_EQ(plug->text(), "Pull out");
    EXPECT_TRUE(button("Btn_SimCpi")->isEnabled());
}

TEST_F(SimulatedMouseWindowTest, HoldingCpiChangesTheLevelAndQueuesPressAndRelease) {
    const ConfigImage before = mouse.memory();
    // Steps are clamped to 7 and the level to the steps. For example, with steps 3, level 3 wraps
    // to 0 and level 1 goes to 2.
    const auto steps = std::min<std::uint8_t>(before[imageOffset(vendor::kCPISteps)], 7);
    const auto level = std::min(before[kCurrentCpi], steps);
    const int expected = level == steps ? 0 : level + 1;

    QPushButton* cpi = button("Btn_SimCpi");
    sendMouse(cpi, QEvent::MouseButtonPress);
    EXPECT_TRUE(cpi->isDown());
    EXPECT_EQ(mouse.memory()[kCurrentCpi], expected);
    // The status counts from one: level 2 with steps 3 reads "CPI level 3 of 4".
    EXPECT_TRUE(status().contains(QString("CPI level %1 of %2").arg(expected + 1).arg(steps + 1)))
        << status().toStdString();
    EXPECT_EQ(nextEvent(), static_cast<int>(StatusEvent::CpiKey));
    // A press queues only the key event; the release event follows the release.
    EXPECT_EQ(nextEvent(), -1) << "nothing more until the key comes up";

    sendMouse(cpi, QEvent::MouseButtonRelease);
    EXPECT_EQ(nextEvent(), static_cast<int>(StatusEvent::Released));
}

TEST_F(SimulatedMouseWindowTest, ProfileKeyMovesToTheNextProfile) {
    const auto profileOf = [](const ConfigImage& memory) {
        // The profile is a bit field: mask it, then shift it down by its low bit.
        return (memory[imageOffset(user::kProfile)] & user::kProfile.mask()) >> user::kProfile.low;
    };
    const int before = profileOf(mouse.memory());
    sendMouse(button("Btn_SimProfile"), QEvent::MouseButtonPress);
    sendMouse(button("Btn_SimProfile"), QEvent::MouseButtonRelease);
    const int after = profileOf(mouse.memory());
    // There are three profiles, 0 to 2, and the key wraps from 2 back to 0.
    EXPECT_EQ(after, before >= 2 ? 0 : before + 1);
    EXPECT_TRUE(status().contains(QString("profile %1").arg(after + 1)));
    EXPECT_EQ(nextEvent(), static_cast<int>(StatusEvent::ProfileKey));
    EXPECT_EQ(nextEvent(), static_cast<int>(StatusEvent::Released));
}

TEST_F(SimulatedMouseWindowTest, OtherDeviceComesAndGoes) {
    // Counts the interfaces carrying the other device's vendor id.
    const auto others = [this] {
        const std::vector<HidInterfaceInfo> interfaces = mouse.interfaces();
        return std::count_if(interfaces.begin(), interfaces.end(),
                             [](const HidInterfaceInfo& info) {
                                 return info.vendorId == SimulatedMouseWindow::kOtherVendorId;
                             });
    };
    QPushButton* other = button("Btn_SimOther");
    EXPECT_EQ(other->text(), "Plug in another HID device");
    other->click();
    EXPECT_EQ(others(), 1);
    EXPECT_EQ(other->text(), "Pull it out");
    other->click();
    EXPECT_EQ(others(), 0);
    EXPECT_EQ(other->text(), "Plug in another HID device");
}

// The simulated machine has no udev: the window's own plug events stand for it.
TEST_F(SimulatedMouseWindowTest, EveryChangeOfTheInterfacesIsAHotplugEvent) {
    QSignalSpy events(&window, &SimulatedMouseWindow::interfacesChanged);
    button("Btn_SimPlug")->click();
    button("Btn_SimPlug")->click();
    button("Btn_SimOther")->click();
    button("Btn_SimOther")->click();
    EXPECT_EQ(events.count(), 4);
    // A refresh with no change in the interfaces emits nothing.
    window.refresh();
    EXPECT_EQ(events.count(), 4) << "nothing changed";

    // A restart: the mouse leaves at the command and comes back on its own clock.
    const auto connection = mouse.connect(SimulatedMouse::kConfigPath);
    ASSERT_TRUE(connection);
    // The command report id followed by the Restart code; the remaining bytes are zero.
    const Frame restart{kCommandReportId, static_cast<std::uint8_t>(Command::Restart)};
    ASSERT_TRUE(mouse.setFeature(*connection, restart));
    // This refresh sees the mouse gone; the next one, after the restart delay, sees it back.
    window.refresh();
    EXPECT_EQ(events.count(), 5);
    // The sleep goes through the same VirtualTime the mouse runs on, carrying it past its restart
    // delay with no real wait.
    time.sleepMilliseconds(static_cast<int>(SimulatedMouse::kDefaultRestartDelay.count()));
    window.refresh();
    EXPECT_EQ(events.count(), 6);
}

} // namespace
} // namespace gm
