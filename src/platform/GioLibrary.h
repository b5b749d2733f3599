#pragma once

#include <gio/gio.h>

namespace gm {

// The GIO functions the GSettings store and the KDE announcement call, as (GIO's name, our
// member), each listed once.
#define GM_GIO_FUNCTIONS(X)                                                                        \
    X(g_object_unref, object_unref)                                                                \
    X(g_settings_schema_source_get_default, settings_schema_source_get_default)                    \
    X(g_settings_schema_source_lookup, settings_schema_source_lookup)                              \
    X(g_settings_schema_unref, settings_schema_unref)                                              \
    X(g_settings_schema_has_key, settings_schema_has_key)                                          \
    X(g_settings_schema_get_key, settings_schema_get_key)                                          \
    X(g_settings_schema_key_get_value_type, settings_schema_key_get_value_type)                    \
    X(g_settings_schema_key_range_check, settings_schema_key_range_check)                          \
    X(g_settings_schema_key_unref, settings_schema_key_unref)                                      \
    X(g_settings_new_full, settings_new_full)                                                      \
    X(g_settings_is_writable, settings_is_writable)                                                \
    X(g_settings_get_double, settings_get_double)                                                  \
    X(g_settings_get_string, settings_get_string)                                                  \
    X(g_settings_get_int, settings_get_int)                                                        \
    X(g_settings_set_double, settings_set_double)                                                  \
    X(g_settings_set_string, settings_set_string)                                                  \
    X(g_settings_set_int, settings_set_int)                                                        \
    X(g_settings_sync, settings_sync)                                                              \
    X(g_dbus_address_get_for_bus_sync, dbus_address_get_for_bus_sync)                              \
    X(g_dbus_connection_new_for_address_sync, dbus_connection_new_for_address_sync)                \
    X(g_dbus_connection_emit_signal, dbus_connection_emit_signal)                                  \
    X(g_dbus_connection_flush_sync, dbus_connection_flush_sync)                                    \
    X(g_dbus_connection_close_sync, dbus_connection_close_sync)

// Those functions, looked up when a pointer store first needs them. Most runs never do (the
// pointer settings are read when the advanced page is first built, and only GNOME and KDE
// sessions use GIO), and GIO with the libraries it brings (GObject, libmount, libblkid,
// libselinux) takes about 1 MiB of memory once mapped. GLib itself is mapped by Qt anyway and is
// linked as usual.
struct GioLibrary {
#define GM_GIO_MEMBER(function, member) decltype(&::function) member;
    GM_GIO_FUNCTIONS(GM_GIO_MEMBER)
#undef GM_GIO_MEMBER
};

// Loads GIO once (thread-safe); null when it cannot be loaded or lacks one of the functions.
[[nodiscard]] const GioLibrary* gioLibrary();

} // namespace gm
