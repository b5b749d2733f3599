#include "platform/GioLibrary.h"

#include <cstdio>
#include <dlfcn.h>
#include <optional>

namespace gm {

namespace {

constexpr const char* kGioSoname = "libgio-2.0.so.0";

template <typename Function> bool lookUp(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

std::optional<GioLibrary> load() {
    // Never closed: GIO keeps threads and types of its own once used.
    void* library = dlopen(kGioSoname, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "pointer settings: %s\n", dlerror());
        return std::nullopt;
    }
    GioLibrary gio{};
    const bool found =
        lookUp(library, "g_object_unref", gio.object_unref) &&
        lookUp(library, "g_settings_schema_source_get_default",
               gio.settings_schema_source_get_default) &&
        lookUp(library, "g_settings_schema_source_lookup", gio.settings_schema_source_lookup) &&
        lookUp(library, "g_settings_schema_unref", gio.settings_schema_unref) &&
        lookUp(library, "g_settings_schema_has_key", gio.settings_schema_has_key) &&
        lookUp(library, "g_settings_schema_get_key", gio.settings_schema_get_key) &&
        lookUp(library, "g_settings_schema_key_get_value_type",
               gio.settings_schema_key_get_value_type) &&
        lookUp(library, "g_settings_schema_key_range_check", gio.settings_schema_key_range_check) &&
        lookUp(library, "g_settings_schema_key_unref", gio.settings_schema_key_unref) &&
        lookUp(library, "g_settings_new_full", gio.settings_new_full) &&
        lookUp(library, "g_settings_is_writable", gio.settings_is_writable) &&
        lookUp(library, "g_settings_get_double", gio.settings_get_double) &&
        lookUp(library, "g_settings_get_string", gio.settings_get_string) &&
        lookUp(library, "g_settings_get_int", gio.settings_get_int) &&
        lookUp(library, "g_settings_set_double", gio.settings_set_double) &&
        lookUp(library, "g_settings_set_string", gio.settings_set_string) &&
        lookUp(library, "g_settings_set_int", gio.settings_set_int) &&
        lookUp(library, "g_settings_sync", gio.settings_sync) &&
        lookUp(library, "g_dbus_address_get_for_bus_sync", gio.dbus_address_get_for_bus_sync) &&
        lookUp(library, "g_dbus_connection_new_for_address_sync",
               gio.dbus_connection_new_for_address_sync) &&
        lookUp(library, "g_dbus_connection_emit_signal", gio.dbus_connection_emit_signal) &&
        lookUp(library, "g_dbus_connection_flush_sync", gio.dbus_connection_flush_sync) &&
        lookUp(library, "g_dbus_connection_close_sync", gio.dbus_connection_close_sync);
    if (!found) {
        std::fprintf(stderr, "pointer settings: %s lacks a function: %s\n", kGioSoname, dlerror());
        return std::nullopt;
    }
    return gio;
}

} // namespace

const GioLibrary* gioLibrary() {
    static const std::optional<GioLibrary> gio = load();
    return gio ? &*gio : nullptr;
}

} // namespace gm
