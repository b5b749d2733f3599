#pragma once

#include "config/ConfigImage.h"

#include <filesystem>
#include <string>

namespace gm {

// Text of the message when a file's marker byte is wrong; the program shows it untranslated.
inline constexpr const char* kConfigFileRejected = "Loading .bin is error!";

struct ConfigFileLoad {
    enum class Status { Loaded, Unreadable, TooShort, BadMarker };
    Status status = Status::Unreadable;
    std::string message;    // for the user; empty when loaded
    std::size_t length = 0; // bytes taken from the file (at most 2048)
    bool ok() const { return status == Status::Loaded; }
};

// Loads a configuration file over `image`. A file is accepted when its byte 495 is 0xE0; a
// file too short to have that byte is refused. A file shorter than 2048 bytes replaces only
// the start of the image; on any refusal the image is left untouched.
[[nodiscard]] ConfigFileLoad loadConfigFile(const std::filesystem::path& path, ConfigImage& image);

// Saves the whole image, atomically. Returns an error text, empty on success.
[[nodiscard]] std::string saveConfigFile(const std::filesystem::path& path,
                                         const ConfigImage& image);

} // namespace gm
