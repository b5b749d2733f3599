#include "config/DeviceIds.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace gm {
namespace {

// The installed rule must name the IDs the program looks for, or a desktop user cannot open
// the mouse without root.
TEST(HidUdevRule, GivesTheLoggedInUserTheMousesHidrawNodes) {
    std::ifstream in(GM_SOURCE_DIR "/udev/70-gaming-mouse.rules");
    ASSERT_TRUE(in) << "udev rule not found";

    std::vector<std::string> rules;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.front() != '#') {
            rules.push_back(line);
        }
    }
    ASSERT_EQ(rules.size(), 1u);
    const std::string& rule = rules.front();

    // sysfs spells USB IDs as four lower-case hex digits.
    char vendor[5];
    char product[5];
    std::snprintf(vendor, sizeof vendor, "%04x", unsigned{kDefaultVendorId});
    std::snprintf(product, sizeof product, "%04x", unsigned{kDefaultProductId});
    for (const std::string& part :
         {std::string("SUBSYSTEM==\"hidraw\""), "ATTRS{idVendor}==\"" + std::string(vendor) + "\"",
          "ATTRS{idProduct}==\"" + std::string(product) + "\"", std::string("TAG+=\"uaccess\"")}) {
        EXPECT_NE(rule.find(part), std::string::npos) << part;
    }
}

} // namespace
} // namespace gm
