/*
 * Checks that HidapiBackend::open turns away paths that are not usable hidraw nodes with a
 * HidOpenError and a null handle, and leaks no descriptor doing so. Paths live in a fixture-owned
 * temporary directory. When run as root, the permission case repeats the open in a forked child
 * that drops privileges, and the child passes the error back through its exit status.
 */
#include "device/hidapi/HidapiBackend.h"

#include "support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace gm {
namespace {

namespace fs = std::filesystem;

class HidapiOpen : public testing::Test {
protected:
    // Creates a regular file holding some text, so the path exists but is no device. The returned
    // path is used directly or as a parent directory.
    fs::path file(const char* name) const {
        const fs::path path = m_dir / name;
        std::ofstream(path) << "not a device";
        return path;
    }

    // Counts the entries of /proc/self/fd. The same count is taken before and after the opens, so
    // only a difference matters.
    static std::size_t openDescriptorCount() {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator{}));
    }

    test::TempDir m_tmp{"gm-hidopen"};
    // Initialised from m_tmp, so m_tmp must stay declared above it.
    fs::path m_dir = m_tmp.path();
    HidapiBackend m_backend;
};

// None of these is a hidraw node. hidapi 0.13 would crash on the ones that open (a regular
// file, a FIFO, a character device of another kind), so they must be turned away first.
TEST_F(HidapiOpen, NamesWhyAPathIsNotAnOpenableHidrawNode) {
    struct Case {
        const char* name;
        std::function<fs::path()> makePath;
        HidOpenError error;
    };
    const std::vector<Case> cases{
        {"missing", [&] { return m_dir / "hidraw99"; }, HidOpenError::NotFound},
        {"under a regular file", [&] { return file("plain") / "hidraw0"; }, HidOpenError::NotFound},
        {"directory", [&] { return m_dir; }, HidOpenError::Failed},
        {"regular file", [&] { return file("fake-hidraw"); }, HidOpenError::Failed},
        {"fifo",
         [&] {
             const fs::path path = m_dir / "fifo";
             // An empty path means mkfifo failed. The ASSERT_FALSE in the loop then stops the test
             // instead of opening nothing.
             return ::mkfifo(path.c_str(), 0600) == 0 ? path : fs::path{};
         },
         HidOpenError::Failed},
        {"character device of another kind", [] { return fs::path("/dev/null"); },
         HidOpenError::Failed},
    };

    const std::size_t descriptorsBefore = openDescriptorCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = c.makePath();
        ASSERT_FALSE(path.empty());
        const HidOpenResult result = m_backend.open(path.string());
        EXPECT_EQ(result.error, c.error);
        EXPECT_EQ(result.handle, nullptr);
    }
    EXPECT_EQ(openDescriptorCount(), descriptorsBefore) << "a failed open leaked its descriptor";
}

// Root opens anything, so as root the open runs in a child that has become "nobody".
TEST_F(HidapiOpen, NodeWithoutAccessIsPermissionDenied) {
    const fs::path path = file("hidraw0");
    fs::permissions(path, fs::perms::none);
    if (::geteuid() != 0) {
        EXPECT_EQ(m_backend.open(path.string()).error, HidOpenError::PermissionDenied);
        return;
    }

    // Used as both the user id and the group id the child switches to.
    constexpr uid_t kNobody = 65534;
    constexpr int kCannotDropRoot = 100;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Supplementary groups are cleared and the group is set before the user, because after
        // setuid the child could no longer change its group.
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
            ::_exit(kCannotDropRoot);
        }
        ::_exit(static_cast<int>(m_backend.open(path.string()).error));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    // A child that kept root would have opened with root rights, so the test is skipped rather
    // than failed.
    if (WEXITSTATUS(status) == kCannotDropRoot) {
        GTEST_SKIP() << "running as root and cannot switch to an unprivileged user";
    }
    EXPECT_EQ(WEXITSTATUS(status), static_cast<int>(HidOpenError::PermissionDenied));
}

} // namespace
} // namespace gm
