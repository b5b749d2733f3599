/*
 * Keeps the desktop's pointer speed, acceleration profile and double-click time in a GSettings
 * schema, through the GioLibrary that gioLibrary returns. open finds the schema and builds the
 * object. The constructor checks once, per key, that the schema holds it with the expected value
 * type, and for the profile that both written strings are allowed. A key that fails the check is
 * reported Unsupported and is neither read nor written. Wheel lines and one-screen scrolling have
 * no key here.
 */
#include "platform/GSettingsPointerSettings.h"

#include "platform/GioLibrary.h"
#include "platform/PointerStoreMapping.h"

#include <string>

namespace gm {

namespace {

constexpr const char* kDoubleType = "d";
constexpr const char* kIntType = "i";
constexpr const char* kStringType = "s"; // an enum key reads and writes as a string

// ref_sink takes the new string's floating reference, so the one unref frees it.
bool inRange(const GioLibrary& gio, GSettingsSchemaKey* key, std::string_view text) {
    GVariant* value = g_variant_ref_sink(g_variant_new_string(std::string(text).c_str()));
    const bool fits = gio.settings_schema_key_range_check(key, value);
    g_variant_unref(value);
    return fits;
}

// Whether the schema has `name` with the value type we read, and (for the profile) the
// strings we write. A key of another type would make GSettings fail on every access.
bool hasKey(const GioLibrary& gio, GSettingsSchema* schema, const char* name, const char* type,
            std::initializer_list<std::string_view> written = {}) {
    if (!gio.settings_schema_has_key(schema, name))
        return false;
    GSettingsSchemaKey* key = gio.settings_schema_get_key(schema, name);
    bool usable =
        g_variant_type_equal(gio.settings_schema_key_get_value_type(key), G_VARIANT_TYPE(type));
    // Both profile strings must pass: a schema whose profile values lack either one makes
    // EnhancePrecision Unsupported rather than failing later on write.
    for (std::string_view text : written)
        usable = usable && inRange(gio, key, text);
    gio.settings_schema_key_unref(key);
    return usable;
}

} // namespace

std::unique_ptr<GSettingsPointerSettings>
GSettingsPointerSettings::open(GSettingsBackend* backend, GSettingsSchemaSource* source) {
    const GioLibrary* gio = gioLibrary();
    if (!gio)
        return nullptr;
    if (!source)
        source = gio->settings_schema_source_get_default(); // null when no schema is installed
    // TRUE also searches the parent sources of the source given.
    GSettingsSchema* schema =
        source ? gio->settings_schema_source_lookup(source, kSchemaId, TRUE) : nullptr;
    if (!schema)
        return nullptr;
    std::unique_ptr<GSettingsPointerSettings> settings(new GSettingsPointerSettings(
        *gio, gio->settings_new_full(schema, backend, nullptr), schema));
    // The schema is released only after the constructor's key checks, which run inside the new
    // above.
    gio->settings_schema_unref(schema);
    return settings;
}

GSettingsPointerSettings::GSettingsPointerSettings(const GioLibrary& gio, GSettings* settings,
                                                   GSettingsSchema* schema)
    : m_gio(gio), m_settings(settings), m_hasSpeed(hasKey(gio, schema, kSpeedKey, kDoubleType)),
      m_hasProfile(hasKey(gio, schema, kProfileKey, kStringType, {kProfileFlat, kProfileAdaptive})),
      m_hasDoubleClick(hasKey(gio, schema, kDoubleClickKey, kIntType)) {}

GSettingsPointerSettings::~GSettingsPointerSettings() {
    m_gio.object_unref(m_settings);
}

const char* GSettingsPointerSettings::keyOf(PointerSetting setting) const {
    switch (setting) {
    case PointerSetting::Speed:
        return m_hasSpeed ? kSpeedKey : nullptr;
    case PointerSetting::EnhancePrecision:
        return m_hasProfile ? kProfileKey : nullptr;
    case PointerSetting::DoubleClick:
        return m_hasDoubleClick ? kDoubleClickKey : nullptr;
    case PointerSetting::WheelLines:
    case PointerSetting::ScrollOneScreen:
        break;
    }
    return nullptr;
}

PointerAccess GSettingsPointerSettings::access(PointerSetting setting) const {
    const char* key = keyOf(setting);
    if (!key)
        return PointerAccess::Unsupported;
    // A key that passed the checks is ReadWrite or ReadOnly, as settings_is_writable reports.
    return m_gio.settings_is_writable(m_settings, key) ? PointerAccess::ReadWrite
                                                       : PointerAccess::ReadOnly;
}

PointerSettings::StoreReading GSettingsPointerSettings::readStore() {
    StoreReading reading;
    // Keys that failed the checks are not read, so their fields keep StoreReading's defaults.
    if (m_hasSpeed)
        reading.values.speedValue =
            speedValueOfLibinputSpeed(m_gio.settings_get_double(m_settings, kSpeedKey));
    if (m_hasProfile) {
        gchar* profile = m_gio.settings_get_string(m_settings, kProfileKey);
        reading.values.acceleration = accelerationOfProfile(profile);
        // settings_get_string returns a new copy, which is freed here.
        g_free(profile);
    }
    if (m_hasDoubleClick)
        reading.values.doubleClickTime = m_gio.settings_get_int(m_settings, kDoubleClickKey);
    return reading;
}

// Callers must pass speedValue for Speed and doubleClickTime for DoubleClick, because both are
// dereferenced unchecked. A setting with no key here returns false.
bool GSettingsPointerSettings::write(PointerSetting setting, const StoredPointerValues& values) {
    switch (setting) {
    case PointerSetting::Speed:
        return m_gio.settings_set_double(m_settings, kSpeedKey,
                                         libinputSpeedOfSpeedValue(*values.speedValue));
    case PointerSetting::EnhancePrecision:
        return m_gio.settings_set_string(
            m_settings, kProfileKey,
            std::string(profileOfAcceleration(values.acceleration)).c_str());
    case PointerSetting::DoubleClick:
        return m_gio.settings_set_int(m_settings, kDoubleClickKey, *values.doubleClickTime);
    case PointerSetting::WheelLines:
    case PointerSetting::ScrollOneScreen:
        break;
    }
    return false;
}

// For example, writing Speed then DoubleClick with DoubleClick refused gives written = {Speed} and
// an error that names DoubleClick. Settings after a refused one are not tried.
PointerWriteResult GSettingsPointerSettings::writeStore(std::span<const PointerSetting> settings,
                                                        const StoredPointerValues& values) {
    PointerWriteResult result;
    for (PointerSetting setting : settings) {
        if (!write(setting, values)) {
            result.error =
                std::string(pointerSettingName(setting)) + ": GSettings refused the value";
            break;
        }
        result.written.push_back(setting);
    }
    // The sync also runs after a refusal, so the settings written before it still reach the store.
    m_gio.settings_sync(); // out to the store before the next read or the program's end
    return result;
}

} // namespace gm
