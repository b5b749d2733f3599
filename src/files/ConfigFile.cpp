#include "files/ConfigFile.h"

#include "config/SectionTable.h"
#include "files/AtomicFile.h"

#include <algorithm>

namespace gm {

ConfigFileLoad loadConfigFile(const std::filesystem::path& path, ConfigImage& image) {
    ConfigFileLoad load;
    const FileReadResult file = readFilePrefix(path, kConfigImageSize);
    if (!file.ok()) {
        load.status = ConfigFileLoad::Status::Unreadable;
        load.message = file.error;
        return load;
    }
    if (file.bytes.size() <= layout::kImageMarkerOffset) {
        load.status = ConfigFileLoad::Status::TooShort;
        load.message = path.string() + ": only " + std::to_string(file.bytes.size()) +
                       " bytes; a configuration file has 2048";
        return load;
    }
    if (file.bytes[layout::kImageMarkerOffset] != layout::kImageMarker) {
        load.status = ConfigFileLoad::Status::BadMarker;
        load.message = kConfigFileRejected;
        return load;
    }
    std::copy(file.bytes.begin(), file.bytes.end(), image.begin());
    load.status = ConfigFileLoad::Status::Loaded;
    load.length = file.bytes.size();
    return load;
}

std::string saveConfigFile(const std::filesystem::path& path, const ConfigImage& image) {
    return writeFileAtomically(path, image);
}

} // namespace gm
