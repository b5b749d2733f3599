#pragma once

#include "shell/PointerLevels.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gm {

// The desktop's own store of the pointer settings. This header includes no desktop library, so
// the window can include it.

enum class PointerBackend { GSettings, Kde, X11, None };

enum class PointerAccess {
    Unsupported, // the store has no such setting: show the control disabled
    ReadOnly,    // the store holds it but may not be changed (locked, read-only file)
    ReadWrite,
};

// Shown beside the disabled controls when no store was found.
inline constexpr std::string_view kNoPointerStoreHint =
    "No desktop pointer settings were found; these controls change nothing here.";

struct PointerReadResult {
    PointerLevels levels; // fallbacks where the store had nothing usable
    std::string error;    // empty when every held value could be read
};

struct PointerWriteResult {
    std::vector<PointerSetting> written; // in the Apply order
    std::string error;                   // empty on success
    [[nodiscard]] bool ok() const { return error.empty(); }
};

// Reads the store once, then writes only what really changed: each setting is kept as
// {old, new}, and Apply writes a setting only when its shown level (or on/off) differs from
// what was last read or written. So a value between two levels (a double-click time of
// 400 ms) survives every Apply that does not change that setting.
class PointerSettings {
public:
    virtual ~PointerSettings() = default;

    [[nodiscard]] virtual PointerBackend backend() const = 0;
    // Valid after read(); ScrollOneScreen says whether the wheel may be set to one screen.
    [[nodiscard]] virtual PointerAccess access(PointerSetting setting) const = 0;

    [[nodiscard]] PointerReadResult read();
    // Writes every changed setting in the Apply order. Nothing is written when a changed
    // setting is not ReadWrite: the result names it.
    [[nodiscard]] PointerWriteResult apply(const PointerLevels& levels);

protected:
    struct StoreReading {
        StoredPointerValues values; // nullopt (or 0 for acceleration) where nothing usable
        std::string error;
    };
    virtual StoreReading readStore() = 0;
    // Writes `settings` (in the Apply order, all ReadWrite) from `values`.
    virtual PointerWriteResult writeStore(std::span<const PointerSetting> settings,
                                          const StoredPointerValues& values) = 0;

private:
    [[nodiscard]] std::string refusal(std::span<const PointerSetting> changed,
                                      const PointerLevels& levels) const;

    std::optional<PointerLevels> m_stored; // {old}: last read or written
};

// Which desktop a session runs, from its environment.
struct PointerEnvironment {
    std::string currentDesktop;       // XDG_CURRENT_DESKTOP, a colon-separated list
    bool kdeFullSession = false;      // KDE_FULL_SESSION set
    std::string display;              // DISPLAY
    std::filesystem::path configHome; // XDG_CONFIG_HOME, else $HOME/.config
};
[[nodiscard]] PointerEnvironment pointerEnvironmentOfProcess();

// Desktops that keep the pointer in org.gnome.desktop.peripherals.mouse.
[[nodiscard]] bool isGSettingsDesktop(const PointerEnvironment& environment);
[[nodiscard]] bool isKdeDesktop(const PointerEnvironment& environment);

// Probes in order: a GSettings desktop with the schema installed, KDE Plasma, an X server
// that answers, and otherwise a store that holds nothing. Never null.
[[nodiscard]] std::unique_ptr<PointerSettings> makePointerSettings();
[[nodiscard]] std::unique_ptr<PointerSettings>
makePointerSettings(const PointerEnvironment& environment);

// The store of a session without one: everything Unsupported, nothing written.
class NoPointerSettings final : public PointerSettings {
public:
    PointerBackend backend() const override { return PointerBackend::None; }
    PointerAccess access(PointerSetting) const override { return PointerAccess::Unsupported; }

protected:
    StoreReading readStore() override { return {}; }
    PointerWriteResult writeStore(std::span<const PointerSetting>,
                                  const StoredPointerValues&) override {
        return {};
    }
};

[[nodiscard]] std::string_view pointerSettingName(PointerSetting setting);

} // namespace gm
