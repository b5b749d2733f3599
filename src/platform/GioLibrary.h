#pragma once

#include <gio/gio.h>

namespace gm {

// The GIO functions the GSettings store and the KDE announcement call, looked up when a pointer
// store first needs them. Most runs never do (the pointer settings are read when the advanced
// page is first built, and only GNOME and KDE sessions use GIO), and GIO with the libraries it
// brings (GObject, libmount, libblkid, libselinux) takes about 1 MiB of memory once mapped.
// GLib itself is mapped by Qt anyway and is linked as usual.
struct GioLibrary {
    decltype(&::g_object_unref) object_unref;
    // GSettings
    decltype(&::g_settings_schema_source_get_default) settings_schema_source_get_default;
    decltype(&::g_settings_schema_source_lookup) settings_schema_source_lookup;
    decltype(&::g_settings_schema_unref) settings_schema_unref;
    decltype(&::g_settings_schema_has_key) settings_schema_has_key;
    decltype(&::g_settings_schema_get_key) settings_schema_get_key;
    decltype(&::g_settings_schema_key_get_value_type) settings_schema_key_get_value_type;
    decltype(&::g_settings_schema_key_range_check) settings_schema_key_range_check;
    decltype(&::g_settings_schema_key_unref) settings_schema_key_unref;
    decltype(&::g_settings_new_full) settings_new_full;
    decltype(&::g_settings_is_writable) settings_is_writable;
    decltype(&::g_settings_get_double) settings_get_double;
    decltype(&::g_settings_get_string) settings_get_string;
    decltype(&::g_settings_get_int) settings_get_int;
    decltype(&::g_settings_set_double) settings_set_double;
    decltype(&::g_settings_set_string) settings_set_string;
    decltype(&::g_settings_set_int) settings_set_int;
    decltype(&::g_settings_sync) settings_sync;
    // D-Bus
    decltype(&::g_dbus_address_get_for_bus_sync) dbus_address_get_for_bus_sync;
    decltype(&::g_dbus_connection_new_for_address_sync) dbus_connection_new_for_address_sync;
    decltype(&::g_dbus_connection_emit_signal) dbus_connection_emit_signal;
    decltype(&::g_dbus_connection_flush_sync) dbus_connection_flush_sync;
    decltype(&::g_dbus_connection_close_sync) dbus_connection_close_sync;
};

// Loads GIO once (thread-safe); null when it cannot be loaded or lacks one of the functions.
[[nodiscard]] const GioLibrary* gioLibrary();

} // namespace gm
