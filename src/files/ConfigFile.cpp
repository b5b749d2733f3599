/*
 * Turns configuration file loads and saves into the steps the window takes next. loadConfigFile
 * reads at most kConfigImageSize bytes, refuses a file that is too short to hold the marker byte
 * or has the wrong byte there, and otherwise copies the bytes over the image.
 * ConfigFileLoad::followUp and ConfigFileSave::followUp map each outcome to a WindowFollowUp.
 * saveConfigFileAs appends the suffix to the chosen name and writes the whole image through
 * writeFileAtomically.
 */
#include "files/ConfigFile.h"

#include "config/SectionTable.h"
#include "files/AtomicFile.h"

#include <algorithm>

namespace gm {

// operator+= extends the native string instead of adding a path component, so no separator is
// inserted: "dir/x" becomes "dir/x.bin".
std::filesystem::path savedFileName(const std::filesystem::path& chosen) {
    std::filesystem::path named = chosen;
    named += kSavedFileSuffix;
    return named;
}

WindowFollowUp noMouseFollowUp() {
    return {WindowFollowUp::Step::ShowLanguageText, std::string(kNoDeviceMessageKey)};
}

WindowFollowUp ConfigFileLoad::followUp() const {
    switch (status) {
    case Status::Loaded:
        return {WindowFollowUp::Step::ApplyImageAndRestart, {}};
    // TooShort keeps its length text in `message`, but the window shows the fixed rejected text,
    // the same as for a bad marker.
    case Status::TooShort:
    case Status::BadMarker:
        return {WindowFollowUp::Step::ShowText, kConfigFileRejected};
    // Falls through to show `message`, which holds the read error text.
    case Status::Unreadable:
        break;
    }
    return {WindowFollowUp::Step::ShowText, message};
}

ConfigFileLoad loadConfigFile(const std::filesystem::path& path, ConfigImage& image) {
    ConfigFileLoad load;
    const FileReadResult file = readFilePrefix(path, kConfigImageSize);
    if (!file.ok()) {
        load.status = ConfigFileLoad::Status::Unreadable;
        load.message = file.error;
        return load;
    }
    // The marker index must be below the size, so a file of exactly kImageMarkerOffset bytes is
    // refused.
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
    // Only the bytes read are copied, and the read was capped at kConfigImageSize. The rest of the
    // image keeps its earlier contents.
    std::copy(file.bytes.begin(), file.bytes.end(), image.begin());
    load.status = ConfigFileLoad::Status::Loaded;
    load.length = file.bytes.size();
    return load;
}

std::string saveConfigFile(const std::filesystem::path& path, const ConfigImage& image) {
    return writeFileAtomically(path, image);
}

WindowFollowUp ConfigFileSave::followUp() const {
    if (ok())
        return {};
    return {WindowFollowUp::Step::ShowText, error};
}

ConfigFileSave saveConfigFileAs(const std::filesystem::path& chosen, const ConfigImage& image) {
    ConfigFileSave save;
    // The suffixed path is returned so that the caller knows which file was written.
    save.path = savedFileName(chosen);
    save.error = saveConfigFile(save.path, image);
    return save;
}

} // namespace gm
