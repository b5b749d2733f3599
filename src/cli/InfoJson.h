#pragma once

#include <string>
#include <string_view>

namespace gm::cli {

class CliSession;

// `info --json`: the chip, IDs, product string, every field `get` knows by name with the text
// `get` prints, the twelve keys of each profile with their codes and function names, and which
// sections were shown with their defaults because their checksum failed. One JSON object.
[[nodiscard]] std::string infoJson(CliSession& session);

// A JSON string literal of UTF-8 text: quotes, backslashes and control characters escaped.
[[nodiscard]] std::string jsonString(std::string_view text);

} // namespace gm::cli
