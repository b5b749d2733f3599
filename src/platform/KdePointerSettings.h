#pragma once

#include "platform/KdeConfigFile.h"
#include "platform/PointerSettings.h"

#include <filesystem>
#include <memory>
#include <string>

namespace gm {

// Tells running applications that the mouse settings changed. Returns an error text, empty on
// success.
class SettingsAnnouncer {
public:
    virtual ~SettingsAnnouncer() = default;
    [[nodiscard]] virtual std::string announceMouseSettingsChanged() = 0;
};

// KDE's own announcement: the signal org.kde.KGlobalSettings.notifyChange(SettingsChanged,
// SETTINGS_MOUSE) on /KGlobalSettings, on the session bus or on the bus at `address`. KDE's
// applications re-read the double-click interval and wheel lines when they receive it.
class SessionBusAnnouncer final : public SettingsAnnouncer {
public:
    static constexpr const char* kPath = "/KGlobalSettings";
    static constexpr const char* kInterface = "org.kde.KGlobalSettings";
    static constexpr const char* kSignal = "notifyChange";
    static constexpr int kSettingsChanged = 3;
    static constexpr int kSettingsMouse = 0;

    explicit SessionBusAnnouncer(std::string address = {}) : m_address(std::move(address)) {}
    std::string announceMouseSettingsChanged() override;

private:
    std::string m_address;
};

// KDE Plasma keeps the pointer in its configuration files under the configuration folder:
// kcminputrc [Mouse] XLbInptPointerAcceleration (libinput speed -1..1) and
// XLbInptAccelProfileFlat (true: no acceleration), kdeglobals [KDE] DoubleClickInterval (ms)
// and WheelScrollLines. Writes change only those values (see KdeConfigFile), through an atomic
// replace of the file, then announce the change. "One screen at a time" has no KDE equivalent.
class KdePointerSettings final : public PointerSettings {
public:
    static constexpr const char* kInputFile = "kcminputrc";
    static constexpr const char* kGlobalsFile = "kdeglobals";
    static constexpr const char* kMouseGroup = "Mouse";
    static constexpr const char* kSpeedKey = "XLbInptPointerAcceleration";
    static constexpr const char* kFlatProfileKey = "XLbInptAccelProfileFlat";
    static constexpr const char* kGlobalsGroup = "KDE";
    static constexpr const char* kDoubleClickKey = "DoubleClickInterval";
    static constexpr const char* kWheelKey = "WheelScrollLines";
    // Larger files are not KDE's: they are read but never rewritten.
    static constexpr std::size_t kMaxFileBytes = 4 * 1024 * 1024;

    KdePointerSettings(std::filesystem::path configHome,
                       std::unique_ptr<SettingsAnnouncer> announcer);

    PointerBackend backend() const override { return PointerBackend::Kde; }
    PointerAccess access(PointerSetting setting) const override;

protected:
    StoreReading readStore() override;
    PointerWriteResult writeStore(std::span<const PointerSetting> settings,
                                  const StoredPointerValues& values) override;

private:
    struct StoreFile {
        std::filesystem::path path;
        KdeConfigFile config;
        bool writable = false;
        std::string error; // why it could not be read
    };
    [[nodiscard]] StoreFile loadFile(const char* name) const;
    [[nodiscard]] PointerAccess accessOf(const StoreFile& file, const char* group,
                                         const char* key) const;
    [[nodiscard]] PointerAccess accessIn(const StoreFile& input, const StoreFile& globals,
                                         PointerSetting setting) const;
    void edit(StoreFile& input, StoreFile& globals, PointerSetting setting,
              const StoredPointerValues& values) const;
    [[nodiscard]] std::string saveFile(const StoreFile& file) const;

    std::filesystem::path m_configHome;
    std::unique_ptr<SettingsAnnouncer> m_announcer;
    StoreFile m_input;
    StoreFile m_globals;
};

} // namespace gm
