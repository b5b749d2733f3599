/*
 * Lists hidraw interfaces by scanning the hidraw class directory under a sysfs root. For each node
 * named hidrawN, it reads the parent device's uevent for vendor and product IDs and its report
 * descriptor for the longest feature and input report lengths. A node whose files cannot be read
 * or parsed is skipped rather than reported. Results are ordered by N and given paths under the
 * device root.
 */
#include "device/hidapi/SysfsHidraw.h"

#include "device/hidapi/ReportDescriptor.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

namespace gm {

namespace {

namespace fs = std::filesystem;

// /sys/class/hidraw/hidrawN/device is the HID device the node belongs to.
constexpr std::string_view kHidrawClassDir = "class/hidraw";
constexpr std::string_view kNodePrefix = "hidraw";
constexpr std::string_view kDeviceUevent = "device/uevent";
constexpr std::string_view kDeviceReportDescriptor = "device/report_descriptor";

// The kernel caps report descriptors at 4096 bytes and uevent texts are far smaller; a
// larger file is not what we expect to read.
constexpr std::size_t kMaxSysfsFileBytes = 65536;

constexpr std::string_view kHidIdKey = "HID_ID=";
constexpr std::size_t kMaxHidIdFieldDigits = 8;
constexpr std::uint32_t kMaxUsbId = 0xFFFF;

// Reads in 4096-byte chunks. The loop condition also takes the last partial chunk, whose read sets
// failbit but leaves gcount above 0. More than kMaxSysfsFileBytes, or a stream error, gives
// nullopt, while an empty file gives an empty vector.
std::optional<std::vector<std::uint8_t>> readSmallFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    char buffer[4096];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        const auto got = static_cast<std::size_t>(in.gcount());
        if (bytes.size() + got > kMaxSysfsFileBytes) {
            return std::nullopt;
        }
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    if (in.bad()) {
        return std::nullopt;
    }
    return bytes;
}

// "hidraw12" -> 12; anything else is not a hidraw node.
std::optional<unsigned> hidrawNumber(std::string_view name) {
    // Each of these gives nullopt: "hidraw" alone, a trailing non-digit as in "hidraw12a", or a
    // number too large for unsigned.
    if (!name.starts_with(kNodePrefix) || name.size() == kNodePrefix.size()) {
        return std::nullopt;
    }
    const std::string_view digits = name.substr(kNodePrefix.size());
    unsigned number = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (ec != std::errc{} || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return number;
}

std::optional<std::uint32_t> hexField(std::string_view field) {
    // At most 8 hex digits are allowed, so the value fits 32 bits. A "0x" prefix stops parsing at
    // the x and fails the end check.
    if (field.empty() || field.size() > kMaxHidIdFieldDigits) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value, 16);
    if (ec != std::errc{} || end != field.data() + field.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

SysfsHidraw::SysfsHidraw(std::filesystem::path sysRoot, std::filesystem::path devRoot)
    : m_sysRoot(std::move(sysRoot)), m_devRoot(std::move(devRoot)) {}

std::vector<HidInterfaceInfo> SysfsHidraw::list() const {
    std::vector<std::pair<unsigned, HidInterfaceInfo>> found;

    std::error_code ec;
    fs::directory_iterator it(m_sysRoot / kHidrawClassDir, ec);
    // The error_code forms end the loop quietly on a missing or unreadable directory, keeping
    // whatever was found so far.
    for (const fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const std::optional<unsigned> number = hidrawNumber(name);
        if (!number) {
            continue;
        }

        const auto uevent = readSmallFile(it->path() / kDeviceUevent);
        if (!uevent) {
            continue;
        }
        const std::optional<HidIds> ids = parseHidId(
            std::string_view(reinterpret_cast<const char*>(uevent->data()), uevent->size()));
        if (!ids) {
            continue;
        }

        const auto descriptorBytes = readSmallFile(it->path() / kDeviceReportDescriptor);
        if (!descriptorBytes) {
            continue;
        }
        const ParsedReportDescriptor parsed = ReportDescriptor::parse(*descriptorBytes);
        if (!parsed.ok()) {
            continue;
        }

        HidInterfaceInfo info;
        info.path = (m_devRoot / name).string();
        info.vendorId = ids->vendorId;
        info.productId = ids->productId;
        // Each length is the longest report of its type, report-ID byte included, and 0 when the
        // descriptor declares none.
        info.featureReportLength = parsed.descriptor.maxReportLength(HidReportType::Feature);
        info.inputReportLength = parsed.descriptor.maxReportLength(HidReportType::Input);
        found.emplace_back(*number, std::move(info));
    }

    // Sorting by the parsed number puts hidraw2 before hidraw10, which neither directory order nor
    // name order guarantees.
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<HidInterfaceInfo> interfaces;
    interfaces.reserve(found.size());
    std::transform(std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()),
                   std::back_inserter(interfaces), [](auto&& entry) { return entry.second; });
    return interfaces;
}

std::optional<HidIds> SysfsHidraw::parseHidId(std::string_view uevent) {
    while (!uevent.empty()) {
        const std::size_t lineEnd = uevent.find('\n');
        const std::string_view line = uevent.substr(0, lineEnd);
        // A last line without a newline is still examined. After it the view is empty and the loop
        // ends.
        uevent =
            lineEnd == std::string_view::npos ? std::string_view{} : uevent.substr(lineEnd + 1);
        if (!line.starts_with(kHidIdKey)) {
            continue;
        }

        // bus:vendor:product
        const std::string_view fields = line.substr(kHidIdKey.size());
        const std::size_t firstColon = fields.find(':');
        const std::size_t secondColon =
            firstColon == std::string_view::npos ? firstColon : fields.find(':', firstColon + 1);
        // Example: "HID_ID=0003:00001234:00005678" gives vendor 0x1234 and product 0x5678; the bus
        // must be hex but is not kept. The first HID_ID line decides, so a malformed one returns
        // nullopt without looking at later lines.
        if (secondColon == std::string_view::npos) {
            return std::nullopt;
        }
        const auto bus = hexField(fields.substr(0, firstColon));
        const auto vendor = hexField(fields.substr(firstColon + 1, secondColon - firstColon - 1));
        const auto product = hexField(fields.substr(secondColon + 1));
        // IDs above 0xFFFF are rejected, so the 16-bit casts below lose nothing.
        if (!bus || !vendor || !product || *vendor > kMaxUsbId || *product > kMaxUsbId) {
            return std::nullopt;
        }
        return HidIds{static_cast<std::uint16_t>(*vendor), static_cast<std::uint16_t>(*product)};
    }
    return std::nullopt;
}

} // namespace gm
