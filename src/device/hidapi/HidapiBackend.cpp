#include "device/hidapi/HidapiBackend.h"

#include "device/hidapi/HidapiHandle.h"

#include <cerrno>
#include <fcntl.h>
#include <linux/hidraw.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace gm {

namespace {

HidOpenError errorFromErrno(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ENODEV: // the node outlived its device
    case ENXIO:
        return HidOpenError::NotFound;
    case EACCES:
    case EPERM:
        return HidOpenError::PermissionDenied;
    default:
        return HidOpenError::Failed;
    }
}

// Opens the node the way hidapi will (read and write) to learn why an open fails: hidapi
// overwrites errno while it records its error text. Also makes sure the node answers a
// hidraw request, because hidapi 0.13 crashes on paths that open but are not hidraw nodes.
HidOpenError probeHidrawNode(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        return errorFromErrno(errno);
    }
    int descriptorSize = 0;
    const bool isHidraw = ::ioctl(fd, HIDIOCGRDESCSIZE, &descriptorSize) >= 0;
    ::close(fd);
    return isHidraw ? HidOpenError::None : HidOpenError::Failed;
}

} // namespace

std::vector<HidInterfaceInfo> HidapiBackend::enumerate() {
    return m_lister.list();
}

HidOpenResult HidapiBackend::open(const std::string& path) {
    const HidOpenError probe = probeHidrawNode(path);
    if (probe != HidOpenError::None) {
        return {nullptr, probe};
    }
    std::unique_ptr<HidapiHandle> handle = HidapiHandle::open(path);
    if (!handle) {
        // The node passed the probe a moment ago; most likely the device was just unplugged.
        return {nullptr, probeHidrawNode(path) == HidOpenError::NotFound ? HidOpenError::NotFound
                                                                         : HidOpenError::Failed};
    }
    return {std::move(handle), HidOpenError::None};
}

} // namespace gm
