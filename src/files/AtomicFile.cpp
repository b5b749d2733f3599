#include "files/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace gm {

namespace {

namespace fs = std::filesystem;

// The kernel's own limit on links followed in one lookup (ELOOP beyond it).
constexpr int kMaxLinkHops = 40;
constexpr mode_t kModeBits = 07777;

std::string describe(const fs::path& path, int error) {
    return path.string() + ": " + std::strerror(error);
}

bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

// The file a save to `path` replaces: symbolic links in the last component are followed (a
// relative link from the link's own folder), so the link stays and its target gets the new
// bytes. A link to nothing yet names the file to create. Sets errno and returns nullopt on a
// loop or an unreadable link.
std::optional<fs::path> finalTarget(const fs::path& path) {
    fs::path current = path;
    for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0) {
            if (errno == ENOENT)
                return current;
            return std::nullopt;
        }
        if (!S_ISLNK(info.st_mode))
            return current;
        std::string target(static_cast<std::size_t>(PATH_MAX), '\0');
        const ssize_t length = ::readlink(current.c_str(), target.data(), target.size());
        if (length < 0)
            return std::nullopt;
        if (static_cast<std::size_t>(length) >= target.size()) {
            errno = ENAMETOOLONG;
            return std::nullopt;
        }
        target.resize(static_cast<std::size_t>(length));
        const fs::path next{target};
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    errno = ELOOP;
    return std::nullopt;
}

// Makes the rename itself durable: until the folder is synced, a crash may bring back the old
// file or none. A file system that cannot sync folders says EINVAL; the rename stands there.
int syncFolder(const fs::path& file) {
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int error = ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
    ::close(fd);
    return error;
}

} // namespace

std::string writeFileAtomically(const fs::path& path, std::span<const std::uint8_t> bytes) {
    const std::optional<fs::path> target = finalTarget(path);
    if (!target)
        return describe(path, errno);
    struct stat replaced {};
    const bool replacing = ::stat(target->c_str(), &replaced) == 0;

    static std::atomic<unsigned> counter{0};
    const std::string temp =
        target->string() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    // Never over an existing file. A new file gets the usual permissions (the umask applies); a
    // replaced one is made private first and then given the mode bits of the file it replaces.
    const mode_t createMode = replacing ? 0600 : 0666;
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, createMode);
    if (fd < 0)
        return describe(path, errno);
    const bool written = writeAll(fd, bytes) &&
                         (!replacing || ::fchmod(fd, replaced.st_mode & kModeBits) == 0) &&
                         ::fsync(fd) == 0;
    const int writeError = errno;
    if (::close(fd) != 0 || !written) {
        const int error = written ? errno : writeError;
        ::unlink(temp.c_str());
        return describe(path, error);
    }
    if (::rename(temp.c_str(), target->c_str()) != 0) {
        const int renameError = errno;
        ::unlink(temp.c_str());
        return describe(path, renameError);
    }
    if (const int error = syncFolder(*target); error != 0)
        return describe(path, error);
    return {};
}

FileReadResult readFilePrefix(const fs::path& path, std::size_t maxBytes) {
    FileReadResult result;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        result.error = describe(path, errno);
        return result;
    }
    result.bytes.resize(maxBytes);
    const std::size_t read = std::fread(result.bytes.data(), 1, maxBytes, file);
    if (std::ferror(file))
        result.error = describe(path, errno);
    std::fclose(file);
    result.bytes.resize(read);
    return result;
}

} // namespace gm
