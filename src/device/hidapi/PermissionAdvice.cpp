/*
 * Builds the text shown when a hidraw node exists but this user may not open it. locateRule picks
 * the installed udev rule or a copy to install, and nodeAccessReason explains the node's owner,
 * group and mode. permissionAdvice turns both into lines ending with the udevadm commands.
 * PermissionNotice gates this so each refused node is explained once.
 */
#include "device/hidapi/PermissionAdvice.h"

#include <algorithm>
#include <cstdio>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace gm {
namespace {

// Falls back to the numeric id when no user entry exists; groupName does the same for groups.
std::string userName(uid_t uid) {
    if (const passwd* entry = ::getpwuid(uid))
        return entry->pw_name;
    return std::to_string(uid);
}

std::string groupName(gid_t gid) {
    if (const group* entry = ::getgrgid(gid))
        return entry->gr_name;
    return std::to_string(gid);
}

// The error_code overload turns a lookup failure into false instead of an exception. An empty path
// is also false.
bool isRegularFile(const std::filesystem::path& path) {
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

} // namespace

std::vector<std::filesystem::path> udevRuleFolders() {
    return {"/etc/udev/rules.d", "/run/udev/rules.d", "/usr/lib/udev/rules.d", "/lib/udev/rules.d"};
}

PermissionAdviceInput locateRule(const std::string& node,
                                 const std::vector<std::filesystem::path>& folders,
                                 const std::vector<std::filesystem::path>& copies) {
    PermissionAdviceInput input;
    input.node = node;
    // Folders are checked in precedence order, and the first one holding the rule ends the search
    // with ruleToInstall left empty. Only when no folder holds it is the first existing copy
    // chosen. With neither, both paths stay empty.
    for (const std::filesystem::path& folder : folders) {
        if (isRegularFile(folder / kUdevRuleName)) {
            input.installedRule = folder / kUdevRuleName;
            return input;
        }
    }
    for (const std::filesystem::path& copy : copies) {
        if (isRegularFile(copy)) {
            input.ruleToInstall = copy;
            break;
        }
    }
    return input;
}

std::string nodeAccessReason(const std::string& node) {
    struct stat info {};
    if (::stat(node.c_str(), &info) != 0)
        return {};
    char mode[8];
    // Only the permission bits are kept, printed as four octal digits such as 0600. The user named
    // afterwards is the effective uid's.
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(info.st_mode & 07777));
    return "it belongs to " + userName(info.st_uid) + ":" + groupName(info.st_gid) + " with mode " +
           mode + ", which gives this user (" + userName(::geteuid()) +
           ") no read and write access";
}

std::vector<std::string> permissionAdvice(const PermissionAdviceInput& input,
                                          const std::string& reason) {
    std::vector<std::string> lines;
    lines.push_back("The mouse is at " + input.node + " but this user may not open it" +
                    (reason.empty() ? std::string(".") : ": " + reason + "."));
    const std::string target = "/etc/udev/rules.d/" + std::string(kUdevRuleName);
    // There are three cases. An installed rule only needs applying, a found copy gets an install
    // command, and with neither the user is told where to put the rule. The reload and trigger
    // lines follow in every case.
    if (!input.installedRule.empty()) {
        lines.push_back("The udev rule " + input.installedRule.string() +
                        " is installed but not yet applied to the mouse. Apply it:");
    } else if (!input.ruleToInstall.empty()) {
        lines.push_back("Install the udev rule that gives the logged-in user the mouse, then "
                        "apply it:");
        lines.push_back("  sudo install -m 0644 " + input.ruleToInstall.string() + " " + target);
    } else {
        lines.push_back("Install the udev rule " + std::string(kUdevRuleName) +
                        " (from the gaming-mouse package, or udev/ in its source) as " + target +
                        ", then apply it:");
    }
    lines.push_back("  sudo udevadm control --reload");
    lines.push_back("  sudo udevadm trigger --action=add --subsystem-match=hidraw");
    lines.push_back("The rule gives the mouse to the user logged in at the machine's own screen; "
                    "plugging the mouse in again applies it too.");
    return lines;
}

std::vector<std::string> permissionAdviceFor(const std::string& node) {
    // The copies come from build-time definitions, GM_UDEV_RULE_COPY before GM_UDEV_RULE_SOURCE,
    // so locateRule prefers the former. Either may be undefined.
    std::vector<std::filesystem::path> copies;
#ifdef GM_UDEV_RULE_COPY
    copies.emplace_back(GM_UDEV_RULE_COPY);
#endif
#ifdef GM_UDEV_RULE_SOURCE
    copies.emplace_back(GM_UDEV_RULE_SOURCE);
#endif
    return permissionAdvice(locateRule(node, udevRuleFolders(), copies), nodeAccessReason(node));
}

std::vector<std::string> PermissionNotice::take(HidOpenError error, const std::string& node) {
    // No lines are returned for any error but PermissionDenied, for an empty node, or for a node
    // already explained. The node is recorded before the advice is built, so a repeat gets
    // nothing.
    if (error != HidOpenError::PermissionDenied || node.empty() ||
        std::find(m_explained.begin(), m_explained.end(), node) != m_explained.end())
        return {};
    m_explained.push_back(node);
    return permissionAdviceFor(node);
}

} // namespace gm
