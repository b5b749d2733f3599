#pragma once

#include "config/ConfigImage.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace gm {

// Text of the message when a file's marker byte is wrong; the program shows it untranslated.
inline constexpr const char* kConfigFileRejected = "Loading .bin is error!";
// Shown untranslated when the read before a save lost frames; no file is written then.
inline constexpr const char* kReadFailedNothingSaved =
    "Reading the mouse failed: nothing was saved.";
// Language key of the message shown when save or load is asked for without a mouse.
inline constexpr std::string_view kNoDeviceMessageKey = "Str022";

// The save dialogs' naming rule: ".bin" is appended to the chosen name, even to a name that
// already ends in ".bin" ("x" is saved as "x.bin", "x.bin" as "x.bin.bin"). Used by every save
// dialog: configuration files, macro block and macro library exports.
inline constexpr std::string_view kSavedFileSuffix = ".bin";
[[nodiscard]] std::filesystem::path savedFileName(const std::filesystem::path& chosen);

// What the window does once a configuration file operation has run.
struct WindowFollowUp {
    enum class Step {
        Nothing,
        ShowText,         // show `text` as it is (untranslated)
        ShowLanguageText, // show the current language's text of key `text`
        // Take the image into the program (working copies with their section checks), show it
        // on every page, write the whole image as loaded to the mouse and restart the mouse.
        ApplyImageAndRestart,
    };
    Step step = Step::Nothing;
    std::string text;
    bool operator==(const WindowFollowUp&) const = default;
};

// Save and load both need a connected mouse; without one the window only says so.
[[nodiscard]] WindowFollowUp noMouseFollowUp();

struct ConfigFileLoad {
    enum class Status { Loaded, Unreadable, TooShort, BadMarker };
    Status status = Status::Unreadable;
    std::string message;    // for the user; empty when loaded
    std::size_t length = 0; // bytes taken from the file (at most 2048)
    bool ok() const { return status == Status::Loaded; }
    // A loaded file is applied and the mouse restarted; a refused one only shows its message
    // (a file too short to hold the marker byte gets the wrong-marker text).
    [[nodiscard]] WindowFollowUp followUp() const;
};

// Loads a configuration file over `image`. A file is accepted when its byte 495 is 0xE0; a
// file too short to have that byte is refused. A file shorter than 2048 bytes replaces only
// the start of the image; on any refusal the image is left untouched.
[[nodiscard]] ConfigFileLoad loadConfigFile(const std::filesystem::path& path, ConfigImage& image);

// Saves the whole image, atomically. Returns an error text, empty on success.
[[nodiscard]] std::string saveConfigFile(const std::filesystem::path& path,
                                         const ConfigImage& image);

struct ConfigFileSave {
    std::filesystem::path path; // the file written: the chosen name with ".bin" appended
    std::string error;          // empty on success
    bool ok() const { return error.empty(); }
    // Nothing after a save; the error text after a failed one (the old file is intact).
    [[nodiscard]] WindowFollowUp followUp() const;
};

// The save dialog's path: the image (read from the mouse just before) goes whole and atomically
// into the chosen name with ".bin" appended.
[[nodiscard]] ConfigFileSave saveConfigFileAs(const std::filesystem::path& chosen,
                                              const ConfigImage& image);

} // namespace gm
