#pragma once

#include "platform/PointerSettings.h"

#include <gio/gio.h>
#include <memory>

namespace gm {

struct GioLibrary;

// GNOME and the desktops built on its settings keep the pointer in the schema
// org.gnome.desktop.peripherals.mouse: "speed" (libinput speed -1..1), "accel-profile"
// ("default", "flat", "adaptive") and "double-click" (ms). GNOME applies a change the moment
// it is written. The wheel lines have no GNOME setting.
class GSettingsPointerSettings final : public PointerSettings {
public:
    static constexpr const char* kSchemaId = "org.gnome.desktop.peripherals.mouse";
    static constexpr const char* kSpeedKey = "speed";
    static constexpr const char* kProfileKey = "accel-profile";
    static constexpr const char* kDoubleClickKey = "double-click";

    // Null when the schema is not installed (GSettings would abort on it) or GIO cannot be
    // loaded. `backend` null is
    // the desktop's own store; `source` null the installed schemas.
    [[nodiscard]] static std::unique_ptr<GSettingsPointerSettings>
    open(GSettingsBackend* backend = nullptr, GSettingsSchemaSource* source = nullptr);

    ~GSettingsPointerSettings() override;
    GSettingsPointerSettings(const GSettingsPointerSettings&) = delete;
    GSettingsPointerSettings& operator=(const GSettingsPointerSettings&) = delete;

    PointerBackend backend() const override { return PointerBackend::GSettings; }
    PointerAccess access(PointerSetting setting) const override;

protected:
    StoreReading readStore() override;
    PointerWriteResult writeStore(std::span<const PointerSetting> settings,
                                  const StoredPointerValues& values) override;

private:
    GSettingsPointerSettings(const GioLibrary& gio, GSettings* settings, GSettingsSchema* schema);
    // The key holding a setting when the schema has it with the expected type, else null.
    [[nodiscard]] const char* keyOf(PointerSetting setting) const;
    [[nodiscard]] bool write(PointerSetting setting, const StoredPointerValues& values);

    const GioLibrary& m_gio;
    GSettings* m_settings;
    bool m_hasSpeed = false;
    bool m_hasProfile = false;
    bool m_hasDoubleClick = false;
};

} // namespace gm
