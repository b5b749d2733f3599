/*
 * Tests how a refused hidraw node is explained. locateRule picks an installed udev rule or else a
 * copy to install, and permissionAdvice builds the message lines from that choice and a reason.
 * nodeAccessReason describes a node's owner, group and mode, and PermissionNotice hands out that
 * advice once per node. The fixture makes candidate rule folders in a temporary directory.
 */
#include "device/hidapi/PermissionAdvice.h"

#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace gm {
namespace {

namespace fs = std::filesystem;

class PermissionAdviceFixture : public testing::Test {
protected:
    // Makes a directory under the fixture's temporary directory. With withRule it also writes a
    // file named kUdevRuleName, which is the name locateRule looks for.
    fs::path folder(const char* name, bool withRule) const {
        const fs::path path = dir / name;
        fs::create_directories(path);
        if (withRule)
            std::ofstream(path / kUdevRuleName) << "TAG+=\"uaccess\"\n";
        return path;
    }
    test::TempDir dir{"gm-permission"};
};

TEST_F(PermissionAdviceFixture, FindsTheInstalledRuleFirstThenACopy) {
    const fs::path etc = folder("etc", false);
    const fs::path lib = folder("lib", true);
    const fs::path share = folder("share", true);
    // etc has no rule and lib has one, so the installed rule is lib's. Finding an installed rule
    // leaves ruleToInstall empty, even though share holds a copy.
    PermissionAdviceInput input = locateRule("/dev/hidraw3", {etc, lib}, {share / kUdevRuleName});
    EXPECT_EQ(input.node, "/dev/hidraw3");
    EXPECT_EQ(input.installedRule, lib / kUdevRuleName);
    EXPECT_TRUE(input.ruleToInstall.empty());

    // With no installed rule, the copy candidates are tried in order: the missing file is passed
    // over and share's copy is taken.
    input = locateRule("/dev/hidraw3", {etc}, {dir / "missing.rules", share / kUdevRuleName});
    EXPECT_TRUE(input.installedRule.empty());
    EXPECT_EQ(input.ruleToInstall, share / kUdevRuleName);

    // Nothing found anywhere leaves both fields empty, which selects the generic install
    // instruction.
    input = locateRule("/dev/hidraw3", {etc}, {dir / "missing.rules"});
    EXPECT_TRUE(input.installedRule.empty());
    EXPECT_TRUE(input.ruleToInstall.empty());
}

TEST(PermissionAdvice, NamesTheNodeTheReasonTheRuleAndBothCommands) {
    const std::string why = "it belongs to root:root with mode 0600, which gives this user (ann) "
                            "no read and write access";
    // The closing lines shared by every case: the reload and trigger commands and the note on when
    // the rule takes effect.
    const std::vector<std::string> apply = {
        "  sudo udevadm control --reload",
        "  sudo udevadm trigger --action=add --subsystem-match=hidraw",
        "The rule gives the mouse to the user logged in at the machine's own screen; plugging "
        "the mouse in again applies it too."};
    struct Case {
        const char* name;
        PermissionAdviceInput input;
        std::vector<std::string> middle;
    };
    // Installed rule: only the apply step is asked for. Copy at hand: an install command targets
    // /etc/udev/rules.d. Neither: the rule is named and its source described.
    const Case cases[] = {
        {"installed",
         {"/dev/hidraw3", "/usr/lib/udev/rules.d/70-gaming-mouse.rules", ""},
         {"The udev rule /usr/lib/udev/rules.d/70-gaming-mouse.rules is installed but not yet "
          "applied to the mouse. Apply it:"}},
        {"copy to install",
         {"/dev/hidraw3", "", "/usr/share/gaming-mouse/70-gaming-mouse.rules"},
         {"Install the udev rule that gives the logged-in user the mouse, then apply it:",
          "  sudo install -m 0644 /usr/share/gaming-mouse/70-gaming-mouse.rules "
          "/etc/udev/rules.d/70-gaming-mouse.rules"}},
        {"no copy at hand",
         {"/dev/hidraw3", "", ""},
         {"Install the udev rule 70-gaming-mouse.rules (from the gaming-mouse package, or udev/ "
          "in its source) as /etc/udev/rules.d/70-gaming-mouse.rules, then apply it:"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each message starts with the node and the reason, then the case's own middle lines, then
        // the shared apply lines.
        std::vector<std::string> expected = {"The mouse is at /dev/hidraw3 but this user may not "
                                             "open it: " +
                                             why + "."};
        expected.insert(expected.end(), c.middle.begin(), c.middle.end());
        expected.insert(expected.end(), apply.begin(), apply.end());
        EXPECT_EQ(permissionAdvice(c.input, why), expected);
    }
}

TEST_F(PermissionAdviceFixture, ReasonGivesOwnerGroupAndMode) {
    const fs::path node = dir / "hidraw9";
    std::ofstream(node) << "";
    // The mode is set explicitly so that the umask cannot change what the reason should print.
    ASSERT_EQ(::chmod(node.c_str(), 0640), 0);
    const std::string reason = nodeAccessReason(node.string());
    EXPECT_NE(reason.find(" with mode 0640, which gives this user ("), std::string::npos) << reason;
    // A path that does not exist gives an empty reason.
    EXPECT_EQ(nodeAccessReason((dir / "gone").string()), "");
}

TEST(PermissionNotice, ExplainsEachRefusedNodeOnce) {
    PermissionNotice notice;
    // Neither NotFound nor an empty node path produces advice. Only PermissionDenied on a named
    // node does.
    EXPECT_TRUE(notice.take(HidOpenError::NotFound, "/dev/hidraw1").empty());
    EXPECT_TRUE(notice.take(HidOpenError::PermissionDenied, "").empty());
    const std::vector<std::string> first =
        notice.take(HidOpenError::PermissionDenied, "/dev/hidraw1");
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(first.front().starts_with("The mouse is at /dev/hidraw1 but this user may not"));
    // Repeating the same node gives nothing, while a different node is explained again.
    EXPECT_TRUE(notice.take(HidOpenError::PermissionDenied, "/dev/hidraw1").empty());
    EXPECT_FALSE(notice.take(HidOpenError::PermissionDenied, "/dev/hidraw2").empty());
}

} // namespace
} // namespace gm
