#pragma once

#include "cli/SettingFields.h"

#include <string>

namespace gm::cli {

class CliSession;

// Sets one field in the mouse the way the window's control for it does: through FieldWriter
// (the same frames at the same offsets, the working copy kept in step), with the follow-ups the
// window makes: a CPI value re-applies the current level, a new report rate restarts the mouse,
// a mode mask that drops the current LED mode moves to the first mode it keeps, a profile goes
// out as the profile buttons send it. A value the mouse's current state does not allow (a
// level beyond the level count, an LED mode the mask switches off) is refused before anything
// is sent.
struct [[nodiscard]] SettingWriteResult {
    std::string error;    // one line; empty on success
    bool refused = false; // the value does not fit the mouse's state: nothing was sent
};
[[nodiscard]] SettingWriteResult writeSetting(CliSession& session, const SettingField& field,
                                              const SettingValue& value);

} // namespace gm::cli
