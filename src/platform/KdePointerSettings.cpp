/*
 * Reads and writes the pointer settings held in two KDE files under the configuration folder, each
 * loaded into a StoreFile that holds its KdeConfigFile, whether it can be written and any read
 * error. readStore loads both files and converts their values with the mapping helpers, and
 * access() answers from the copies loaded last. writeStore reloads both files, applies each
 * setting with edit, saves each touched file through an atomic replace, keeps the new copies, and
 * then calls the announcer. SessionBusAnnouncer opens a D-Bus connection of its own for each
 * notice and closes it afterwards.
 */
#include "platform/KdePointerSettings.h"

#include "files/AtomicFile.h"
#include "platform/GioLibrary.h"
#include "platform/PointerStoreMapping.h"

#include <algorithm>
#include <gio/gio.h>
#include <iterator>
#include <system_error>
#include <unistd.h>

namespace gm {

namespace {

// A false result makes every setting in that file ReadOnly.
bool canWrite(const std::filesystem::path& path) {
    return ::access(path.c_str(), W_OK) == 0;
}

// A symbolic link (a dotfiles folder) is followed: the file it points to is the one read,
// and the one whose folder must be writable for the replace.
std::filesystem::path resolvedPath(const std::filesystem::path& path) {
    std::error_code error;
    // If the target cannot be resolved, for example a dangling link, the link path itself is kept.
    if (!std::filesystem::is_symlink(path, error))
        return path;
    const std::filesystem::path target = std::filesystem::canonical(path, error);
    return error ? path : target;
}

std::string garbageNote(const std::filesystem::path& file, const char* group, const char* key,
                        const std::string& value) {
    // For example: kcminputrc [Mouse] XLbInptPointerAcceleration: "fast" is not a usable value.
    return file.filename().string() + " [" + group + "] " + key + ": \"" + value +
           "\" is not a usable value";
}

// Joins the non-empty errors with "; ".
void addError(std::string& errors, const std::string& error) {
    if (error.empty())
        return;
    if (!errors.empty())
        errors += "; ";
    errors += error;
}

// These two settings live in kcminputrc [Mouse]; the others live in kdeglobals [KDE].
bool isInputSetting(PointerSetting setting) {
    return setting == PointerSetting::Speed || setting == PointerSetting::EnhancePrecision;
}

const char* keyOf(PointerSetting setting) {
    switch (setting) {
    case PointerSetting::Speed:
        return KdePointerSettings::kSpeedKey;
    case PointerSetting::EnhancePrecision:
        return KdePointerSettings::kFlatProfileKey;
    case PointerSetting::DoubleClick:
        return KdePointerSettings::kDoubleClickKey;
    case PointerSetting::WheelLines:
    case PointerSetting::ScrollOneScreen:
        break;
    }
    // Both wheel settings share this one key, and the return after the switch also covers any
    // value that is not listed.
    return KdePointerSettings::kWheelKey;
}

// A connection of our own (not GIO's shared one, which would end the program if the bus went
// away); null with `error` set when the bus cannot be reached.
GDBusConnection* connectToBus(const GioLibrary& gio, const std::string& given, GError** error) {
    // An empty address means the session bus. A given address is copied with g_strdup, so both
    // branches end with the same g_free.
    gchar* address = given.empty()
                         ? gio.dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, error)
                         : g_strdup(given.c_str());
    // MESSAGE_BUS_CONNECTION has GIO register with the bus daemon, which a private connection
    // needs before it can emit a signal there.
    GDBusConnection* connection =
        address ? gio.dbus_connection_new_for_address_sync(
                      address,
                      GDBusConnectionFlags(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                           G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
                      nullptr, nullptr, error)
                : nullptr;
    g_free(address);
    return connection;
}

} // namespace

std::string SessionBusAnnouncer::announceMouseSettingsChanged() {
    const GioLibrary* gio = gioLibrary();
    if (!gio)
        return "D-Bus: GIO cannot be loaded";
    GError* error = nullptr;
    if (GDBusConnection* connection = connectToBus(*gio, m_address, &error)) {
        // A null destination broadcasts the signal to every listener.
        const bool sent = gio->dbus_connection_emit_signal(
            connection, nullptr, kPath, kInterface, kSignal,
            g_variant_new("(ii)", kSettingsChanged, kSettingsMouse), &error);
        // Out of the process before the connection goes.
        if (sent)
            gio->dbus_connection_flush_sync(connection, nullptr, &error);
        // Close and unref run even when emit failed. Errors from close are ignored, so only
        // connecting, emitting or flushing can produce the returned text.
        gio->dbus_connection_close_sync(connection, nullptr, nullptr);
        gio->object_unref(connection);
    }
    if (!error)
        return {};
    std::string text = std::string("D-Bus: ") + error->message;
    g_error_free(error);
    return text;
}

KdePointerSettings::KdePointerSettings(std::filesystem::path configHome,
                                       std::unique_ptr<SettingsAnnouncer> announcer)
    : m_configHome(std::move(configHome)), m_announcer(std::move(announcer)) {}

KdePointerSettings::StoreFile KdePointerSettings::loadFile(const char* name) const {
    StoreFile file;
    file.path = resolvedPath(m_configHome / name);
    std::error_code error;
    // A missing file counts as empty. It is writable when its folder is, since the atomic replace
    // creates it there. An error from exists() leaves the file not writable.
    if (!std::filesystem::exists(file.path, error)) {
        file.writable = !error && canWrite(file.path.parent_path());
        return file;
    }
    // Reading one byte past the limit tells a file of exactly 4 MiB, which passes, apart from one
    // of 4 MiB + 1, which fails.
    const FileReadResult read = readFilePrefix(file.path, kMaxFileBytes + 1);
    if (!read.ok()) {
        file.error = read.error;
        return file;
    }
    // The error leaves config empty, so no value is read from this file, and saveFile returns that
    // error instead of writing.
    if (read.bytes.size() > kMaxFileBytes) {
        file.error = file.path.string() + ": too large for a settings file";
        return file;
    }
    file.config = KdeConfigFile(std::string(read.bytes.begin(), read.bytes.end()));
    // The replace needs both the file and its folder to be writable.
    file.writable = canWrite(file.path) && canWrite(file.path.parent_path());
    return file;
}

PointerAccess KdePointerSettings::accessOf(const StoreFile& file, const char* group,
                                           const char* key) const {
    // A file with a read error keeps writable false, so it reports ReadOnly.
    const bool locked = !file.writable || file.config.isImmutable(group, key);
    return locked ? PointerAccess::ReadOnly : PointerAccess::ReadWrite;
}

PointerAccess KdePointerSettings::accessIn(const StoreFile& input, const StoreFile& globals,
                                           PointerSetting setting) const {
    // ScrollOneScreen is refused here even though keyOf would map it to the wheel key.
    if (setting == PointerSetting::ScrollOneScreen)
        return PointerAccess::Unsupported;
    return isInputSetting(setting) ? accessOf(input, kMouseGroup, keyOf(setting))
                                   : accessOf(globals, kGlobalsGroup, keyOf(setting));
}

PointerAccess KdePointerSettings::access(PointerSetting setting) const {
    return accessIn(m_input, m_globals, setting);
}

PointerSettings::StoreReading KdePointerSettings::readStore() {
    // These copies are what access() reports from until the next read or write.
    m_input = loadFile(kInputFile);
    m_globals = loadFile(kGlobalsFile);
    StoreReading reading;
    addError(reading.error, m_input.error);
    addError(reading.error, m_globals.error);

    // Reads one value; a value that is there but unusable is named in the error.
    const auto take = [&reading](const StoreFile& file, const char* group, const char* key,
                                 const auto& parse) {
        const std::optional<std::string> text = file.config.value(group, key);
        auto parsed = text ? parse(*text) : std::nullopt;
        if (text && !parsed)
            addError(reading.error, garbageNote(file.path, group, key, *text));
        return parsed;
    };
    const auto speed = take(m_input, kMouseGroup, kSpeedKey, parseDecimal);
    reading.values.speedValue = speed ? speedValueOfLibinputSpeed(*speed) : std::nullopt;
    const auto flat = take(m_input, kMouseGroup, kFlatProfileKey, parseKdeBool);
    // A missing or unparsable flat key counts as flat, so precision reads as off.
    reading.values.acceleration = flat.value_or(true) ? kPrecisionOff : kPrecisionOn;
    reading.values.doubleClickTime =
        take(m_globals, kGlobalsGroup, kDoubleClickKey, parseStoredNumber);
    reading.values.wheelLines = take(m_globals, kGlobalsGroup, kWheelKey, parseStoredNumber);
    return reading;
}

std::string KdePointerSettings::saveFile(const StoreFile& file) const {
    // A file that could not be read is never overwritten.
    if (!file.error.empty())
        return file.error;
    if (!file.writable)
        return file.path.string() + ": read-only";
    const std::string text = file.config.text();
    return writeFileAtomically(
        file.path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

void KdePointerSettings::edit(StoreFile& input, StoreFile& globals, PointerSetting setting,
                              const StoredPointerValues& values) const {
    switch (setting) {
    case PointerSetting::Speed:
        input.config.setValue(kMouseGroup, kSpeedKey,
                              formatDecimal(libinputSpeedOfSpeedValue(*values.speedValue)));
        break;
    case PointerSetting::EnhancePrecision:
        input.config.setValue(kMouseGroup, kFlatProfileKey,
                              values.acceleration.enhancesPrecision() ? "false" : "true");
        break;
    case PointerSetting::DoubleClick:
        globals.config.setValue(kGlobalsGroup, kDoubleClickKey,
                                std::to_string(*values.doubleClickTime));
        break;
    case PointerSetting::WheelLines:
    case PointerSetting::ScrollOneScreen:
        // ScrollOneScreen writes the same key from wheelLines.
        globals.config.setValue(kGlobalsGroup, kWheelKey, std::to_string(*values.wheelLines));
        break;
    }
}

PointerWriteResult KdePointerSettings::writeStore(std::span<const PointerSetting> settings,
                                                  const StoredPointerValues& values) {
    // Fresh copies, so a change another program made since the read is kept.
    StoreFile input = loadFile(kInputFile);
    StoreFile globals = loadFile(kGlobalsFile);
    for (PointerSetting setting : settings) {
        // The check runs on the fresh copies, so a lock added since the read stops the write
        // before any file is touched, and nothing is reported as written.
        if (accessIn(input, globals, setting) != PointerAccess::ReadWrite)
            return {{}, std::string(pointerSettingName(setting)) + ": the file is read-only"};
        edit(input, globals, setting, values);
    }
    PointerWriteResult result;
    // kcminputrc holds the first two settings of the Apply order, kdeglobals the last two.
    for (const bool inputFile : {true, false}) {
        std::vector<PointerSetting> inFile;
        std::ranges::copy_if(settings, std::back_inserter(inFile), [inputFile](PointerSetting s) {
            return isInputSetting(s) == inputFile;
        });
        // A file that no requested setting touches is not rewritten.
        if (inFile.empty())
            continue;
        result.error = saveFile(inputFile ? input : globals);
        if (!result.error.empty())
            return result;
        result.written.insert(result.written.end(), inFile.begin(), inFile.end());
    }
    // The cached copies change only after every needed save succeeded; an early return keeps the
    // earlier copies.
    m_input = std::move(input);
    m_globals = std::move(globals);
    // A failed announcement undoes nothing: written still lists every saved setting, and the error
    // only reports the missing notice.
    const std::string announced = m_announcer ? m_announcer->announceMouseSettingsChanged() : "";
    if (!announced.empty())
        result.error = "saved, but running applications were not told (" + announced + ")";
    return result;
}

} // namespace gm
