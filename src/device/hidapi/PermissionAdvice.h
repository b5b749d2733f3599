#pragma once

#include "device/HidBackend.h"

#include <filesystem>
#include <string>
#include <vector>

namespace gm {

// What a user needs when the mouse's hidraw node is there but may not be opened: which node,
// why (its owner, group and mode against this user), and the fix: the udev rule that gives the
// logged-in user the mouse, installed if it is not, then applied by udevadm.

inline constexpr const char* kUdevRuleName = "70-gaming-mouse.rules";

// Where udev reads rules from, in its order of precedence; a rule named kUdevRuleName in any of
// them is installed.
[[nodiscard]] std::vector<std::filesystem::path> udevRuleFolders();

struct PermissionAdviceInput {
    std::string node;                    // "/dev/hidraw3"
    std::filesystem::path installedRule; // empty: no folder holds the rule
    std::filesystem::path ruleToInstall; // a copy of the rule to install; may be empty
};

// The installed rule, if a folder holds it, and the copy to install otherwise: the one
// `cmake --install` put under its prefix (udev reads it only under /usr), or the source tree's.
[[nodiscard]] PermissionAdviceInput locateRule(const std::string& node,
                                               const std::vector<std::filesystem::path>& folders,
                                               const std::vector<std::filesystem::path>& copies);

// Why this process may not open the node: "it belongs to root:root with mode 0600, which gives
// this user (uid 1000) no read and write access". Empty when the node cannot be looked at.
[[nodiscard]] std::string nodeAccessReason(const std::string& node);

// The explanation, several lines: the first names the node and the reason, the others the
// fix, each command on a line of its own.
[[nodiscard]] std::vector<std::string> permissionAdvice(const PermissionAdviceInput& input,
                                                        const std::string& reason);

// The same for this machine (the real rule folders and copies).
[[nodiscard]] std::vector<std::string> permissionAdviceFor(const std::string& node);

// Gives the explanation once per node: a window's device search may meet the same refused node
// again and again, and the user needs to read it once.
class PermissionNotice {
public:
    // The explanation when the last open failed for lack of permission on a node not yet
    // explained; empty otherwise.
    [[nodiscard]] std::vector<std::string> take(HidOpenError error, const std::string& node);

private:
    std::vector<std::string> m_explained;
};

} // namespace gm
