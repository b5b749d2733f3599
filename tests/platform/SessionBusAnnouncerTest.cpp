/*
 * Checks SessionBusAnnouncer against a private dbus-daemon started through TestServer. A second
 * connection subscribes to the notifyChange signal, and the test pumps the main context until the
 * announcer's signal arrives, then checks its two integers. A second test points the announcer at
 * a socket that does not exist and expects a D-Bus error string.
 */
#include "platform/KdePointerSettings.h"
#include "platform/TestServer.h"

#include <gio/gio.h>
#include <gtest/gtest.h>

namespace gm {
namespace {

// The -1 starting values differ from the expected 3 and 0, so a signal whose arguments were never
// read cannot pass.
struct Received {
    int count = 0;
    int changeType = -1;
    int argument = -1;
};

// Runs on the main context for each matching signal, counting it and unpacking its two int32
// arguments into the Received passed as user data.
void onSignal(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
              GVariant* parameters, gpointer data) {
    auto* received = static_cast<Received*>(data);
    ++received->count;
    g_variant_get(parameters, "(ii)", &received->changeType, &received->argument);
}

// Returning G_SOURCE_REMOVE makes the timeout fire once and drops its source.
gboolean giveUp(gpointer flag) {
    *static_cast<bool*>(flag) = true;
    return G_SOURCE_REMOVE;
}

TEST(SessionBusAnnouncer, KdeApplicationsHearTheMouseSettingsChange) {
    test::TestServer bus(test::sessionBusArguments());
    if (bus.line().empty())
        GTEST_SKIP() << "dbus-daemon could not be started";
    GError* error = nullptr;
    GDBusConnection* listener = g_dbus_connection_new_for_address_sync(
        bus.line().c_str(),
        GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                             G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &error);
    ASSERT_NE(listener, nullptr) << error->message;
    Received received;
    const guint subscription = g_dbus_connection_signal_subscribe(
        listener, nullptr, "org.kde.KGlobalSettings", "notifyChange", "/KGlobalSettings", nullptr,
        G_DBUS_SIGNAL_FLAGS_NONE, onSignal, &received, nullptr);
    // The match rule is in place once a call made after it has been answered.
    GVariant* reply = g_dbus_connection_call_sync(
        listener, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "GetId",
        nullptr, nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
    if (reply)
        g_variant_unref(reply);

    SessionBusAnnouncer announcer(bus.line());
    // An empty string means the announcement was sent.
    EXPECT_EQ(announcer.announceMouseSettingsChanged(), "");
    // Waits for the signal itself; the guard only ends a wait for a signal that never comes.
    bool givenUp = false;
    const guint guard = g_timeout_add_seconds(30, giveUp, &givenUp);
    while (received.count == 0 && !givenUp)
        g_main_context_iteration(nullptr, TRUE);
    // A guard that fired has already removed itself, so only a pending guard is removed here.
    if (!givenUp)
        g_source_remove(guard);
    EXPECT_EQ(received.count, 1);
    EXPECT_EQ(received.changeType, 3); // SettingsChanged
    EXPECT_EQ(received.argument, 0);   // SETTINGS_MOUSE

    g_dbus_connection_signal_unsubscribe(listener, subscription);
    g_dbus_connection_close_sync(listener, nullptr, nullptr);
    g_object_unref(listener);
}

TEST(SessionBusAnnouncer, NoBusIsAnError) {
    SessionBusAnnouncer announcer("unix:path=/nonexistent/bus-socket");
    const std::string error = announcer.announceMouseSettingsChanged();
    // rfind from position 0 checks that the error begins with the D-Bus prefix.
    EXPECT_EQ(error.rfind("D-Bus: ", 0), 0u) << error;
}

} // namespace
} // namespace gm
