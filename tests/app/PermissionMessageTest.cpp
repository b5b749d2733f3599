#include "app/MainWindow.h"
#include "config/DeviceIds.h"
#include "device/HidBackend.h"
#include "device/VirtualTime.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace gm {
namespace {

// A machine whose mouse node exists but may not be opened by this user, beside other devices
// that come and go.
class RefusingMachine final : public HidBackend {
public:
    std::vector<HidInterfaceInfo> enumerate() override { return interfaces; }
    HidOpenResult open(const std::string&) override {
        return {nullptr, HidOpenError::PermissionDenied};
    }
    std::vector<HidInterfaceInfo> interfaces{
        {"/dev/hidraw5", kDefaultVendorId, kDefaultProductId, 8, 8}};
};

TEST(PermissionMessage, NamesTheNodeAndTheFixOnce) {
    RefusingMachine machine;
    VirtualTime time;
    test::TempDir data("gm-ui-permission");
    std::vector<std::string> messages;
    MainWindowOptions options;
    options.message = [&messages](QWidget*, const QString& text, const QString&) {
        messages.push_back(text.toStdString());
    };
    options.errorBox = [](QWidget*, const QString&) {};
    options.timersTick = false;
    options.startStatusListener = false;
    options.dataEnvironment = DataEnvironment{data.path().string(), ""};
    MainWindow window(machine, time, options);
    window.createBusyPopup();

    window.devTimerTick(); // the node appears: the search cannot open it
    ASSERT_EQ(messages.size(), 1u);
    const std::string& first = messages[0];
    EXPECT_TRUE(first.starts_with("Wait for reloading\nPlease check your device is attached to "
                                  "USB port\n\nThe mouse is at /dev/hidraw5 but this user may "
                                  "not open it"))
        << first;
    EXPECT_NE(first.find("\n  sudo udevadm control --reload\n  sudo udevadm trigger "
                         "--action=add --subsystem-match=hidraw\n"),
              std::string::npos)
        << first;
    EXPECT_NE(first.find("70-gaming-mouse.rules"), std::string::npos) << first;

    window.devTimerTick(); // nothing changed: no search, no message
    EXPECT_EQ(messages.size(), 1u);

    // Another device arrives: the search runs again and meets the same node, told once already.
    machine.interfaces.push_back({"/dev/hidraw6", 0x046D, 0xC077, 8, 8});
    window.devTimerTick();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1], "Wait for reloading\nPlease check your device is attached to USB port");
}

} // namespace
} // namespace gm
