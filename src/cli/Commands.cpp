/*
 * Holds the tool's command table and the texts built from it. Each command pairs a check with a
 * run: the check judges the arguments without touching the mouse, and the run acts through the
 * CliSession and returns the exit status. Callers look commands up by name, check every call, and
 * only then run them. Each run therefore dereferences lookups that its check has already shown to
 * succeed. The remap functions are built once from the first language's texts and are shared by
 * the check, the run and the help list.
 */
#include "cli/Commands.h"

#include "cli/CliSession.h"
#include "cli/InfoJson.h"
#include "cli/MenuFunctions.h"
#include "cli/NameSuggestions.h"
#include "cli/SettingFields.h"
#include "cli/SettingWrites.h"
#include "config/MenuTag.h"
#include "operations/ComboKeys.h"
#include "operations/KeyAssignment.h"
#include "shell/PageNaming.h"

#include <charconv>
#include <cstdio>

namespace gm::cli {
namespace {

// Prints the message on stderr after the tool's name and passes the status through, so a run can
// report and return in one statement.
int fail(int status, const std::string& message) {
    std::fprintf(stderr, "gaming-mouse-cli: %s\n", message.c_str());
    return status;
}

// The error for a field name that findSettingField does not know; a close misspelling gets "; did
// you mean …?" before the pointer to get --help.
std::string unknownField(const std::string& name) {
    return "no field is named '" + name + "'" + suggestionText(name, settingFieldNames()) +
           " (gaming-mouse-cli get --help lists them)";
}

// Parses the whole text as a decimal int within min..max, both inclusive. With 1..3, "2" gives 2,
// while "2x", "+2", "" and "4" all give nullopt.
std::optional<int> numberIn(const std::string& text, int min, int max) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses a number followed by other text, which from_chars alone accepts by
    // stopping at the first non-digit.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || value < min ||
        value > max)
        return std::nullopt;
    return value;
}

// Built on first use and kept for the run, so the remap check, the remap run and the help list all
// see one list. The addresses that findMenuFunction returns into it stay valid.
const std::vector<MenuFunction>& functions() {
    static const std::vector<MenuFunction> list = menuFunctions(CliSession::firstLanguageText());
    return list;
}

// Every name plus every non-empty caption: the pool from which suggestions for an unknown function
// are drawn.
std::vector<std::string> functionNames() {
    std::vector<std::string> names;
    for (const MenuFunction& function : functions()) {
        names.push_back(function.name);
        if (!function.caption.empty())
            names.push_back(function.caption);
    }
    return names;
}

// --- checks ------------------------------------------------------------------------------------

std::string checkNothing(const CommandCall&) {
    // A command without arguments has nothing to judge.
    return {};
}

// The table fixes the argument count, so arguments[0] exists. Only an empty name is refused here;
// whether the file can be read or written is decided by the session when the command runs.
std::string checkFile(const CommandCall& call) {
    return call.arguments[0].empty() ? std::string("the file name is empty") : std::string();
}

// An unknown name is the only error get can have; findSettingField ignores letter case.
std::string checkGet(const CommandCall& call) {
    return findSettingField(call.arguments[0]) ? std::string() : unknownField(call.arguments[0]);
}

// Parses the value now with the same parser runSet uses later, so a value the field cannot hold is
// refused before anything is sent. Read-only fields are refused here too, with the error text from
// parseSettingValue.
std::string checkSet(const CommandCall& call) {
    const SettingField* field = findSettingField(call.arguments[0]);
    if (!field)
        return unknownField(call.arguments[0]);
    return parseSettingValue(*field, call.arguments[1]).error;
}

// Checks in argument order and reports only the first problem: the profile, then the key, then the
// function, which is matched by name before caption.
std::string checkRemap(const CommandCall& call) {
    if (!numberIn(call.arguments[0], 1, 3))
        return "PROFILE '" + call.arguments[0] + "' is none of 1, 2, 3";
    if (!numberIn(call.arguments[1], 1, kProfileKeyCount))
        return "KEY '" + call.arguments[1] + "' is none of 1..12";
    // The suggestions for a bad function are drawn from names and captions together.
    if (!findMenuFunction(functions(), call.arguments[2]))
        return "no menu function is named '" + call.arguments[2] + "'" +
               suggestionText(call.arguments[2], functionNames()) +
               " (gaming-mouse-cli remap --help lists them)";
    return {};
}

// --- runs --------------------------------------------------------------------------------------

int runInfo(CliSession& session, const CommandCall& call) {
    // Without --json the session prints its own summary and returns its status. With --json the
    // mouse must be found first, since infoJson reads the session's configuration, link and last
    // read report.
    if (!call.json)
        return session.info();
    if (!session.findMouse())
        return kExitFailure;
    std::fputs(infoJson(session).c_str(), stdout);
    return kExitOk;
}

int runRead(CliSession& session, const CommandCall& call) {
    return session.read(call.arguments[0]);
}

int runWrite(CliSession& session, const CommandCall& call) {
    return session.write(call.arguments[0]);
}

int runRestart(CliSession& session, const CommandCall&) {
    return session.restart();
}

// Relies on checkGet having accepted the same name, so the lookup below is never null here.
int runGet(CliSession& session, const CommandCall& call) {
    if (!session.findMouse())
        return kExitFailure;
    const SettingField& field = *findSettingField(call.arguments[0]);
    std::printf("%s\n", settingText(field, session.config(), session.naming()).c_str());
    return kExitOk;
}

// The mouse is found before anything is written. The value is parsed again because the check keeps
// only the error, not the parsed value.
int runSet(CliSession& session, const CommandCall& call) {
    if (!session.findMouse())
        return kExitFailure;
    const SettingField& field = *findSettingField(call.arguments[0]);
    const SettingParse parse = parseSettingValue(field, call.arguments[1]);
    const SettingWriteResult result = writeSetting(session, field, parse.value);
    // A refused write counts as a command-line problem (kExitUsage); any other failure counts
    // against the mouse (kExitFailure).
    if (!result.error.empty())
        return fail(result.refused ? kExitUsage : kExitFailure, result.error);
    // A new report rate restarts the mouse, which is then read anew. Should the vendor section
    // come back with a bad checksum (its checksum frame lost, or the mouse held other bytes than
    // the program's copy), that read shows the defaults: say so.
    if (field.kind == SettingKind::ReportRate && session.lastReport().vendorRepaired)
        std::fprintf(stderr, "gaming-mouse-cli: note: after the restart the vendor section "
                             "failed its checksum, so its defaults are shown\n");
    return kExitOk;
}

// Gathers what KeyAssignment needs from the configuration just read. That covers the chip
// (Chip7721B when none is recorded), the fire-key and profile-switch settings, the combo masks and
// gun mask derived through RefreshFireFun, and the captions of the chosen profile's keys.
AssignmentContext assignmentContext(CliSession& session, int profile) {
    const MouseConfig& config = session.config();
    AssignmentContext context;
    context.naming = session.naming();
    context.codes.chip = config.chip.value_or(ChipVariant::Chip7721B);
    context.codes.fireKeys = menuFireKeySettings(config, context.naming);
    context.codes.profileSwitch = profileSwitchOptionsAfterRead(config, context.naming, {});
    const SlotNames names = slotNamesFromCodes(config.functionCodes, context.naming);
    const ComboMaskView masks =
        RefreshFireFun(config.functionCodes, names, context.naming.text, ComboMaskItems{});
    context.codes.comboMasks = comboMasksFromSelectors(masks.items);
    context.gunMask = gunMaskOf(masks.texts);
    context.keyCaptions = profileKeyCaptions(config.functionCodes, profile, context.naming);
    return context;
}

int runRemap(CliSession& session, const CommandCall& call) {
    if (!session.findMouse())
        return kExitFailure;
    // These three dereferences hold because checkRemap accepted the same arguments before any run
    // began.
    const int profile = *numberIn(call.arguments[0], 1, 3);
    const int key = *numberIn(call.arguments[1], 1, kProfileKeyCount);
    const MenuFunction& function = *findMenuFunction(functions(), call.arguments[2]);
    const AssignmentContext context = assignmentContext(session, profile);
    // Null when the tag has no assignment menu item, in which case the left-button guard below is
    // skipped.
    const AssignmentMenuItem* item = assignmentMenuItem(function.tag);
    // Profile 1 keeps a left button: its only one takes no other function, and nothing is sent.
    const std::string leftButton = context.naming.text("Str210");
    // The guard covers every function except the item whose name key is the left button's own. Any
    // other function on profile 1's only left button is refused with kExitUsage before any frame
    // goes out.
    if (item && item->nameKey != "Str210" &&
        !keyCombinationAllowed(profile, key, context.keyCaptions, leftButton))
        return fail(kExitUsage,
                    "key " + std::to_string(key) + " is profile 1's only left button and keeps it");
    // The assignment edits the session's configuration and sends through its link and bulk
    // transfer. mainPageTarget is dereferenced because profile and key passed their range checks.
    KeyAssignment assignment(session.config(), session.link(), session.bulkTransfer());
    const AssignmentOutcome outcome =
        assignment.KeyStatusOnClick(*mainPageTarget(profile, key), function.tag, context);
    // Both flags must be set: a code that was stored but not committed still counts as a failure
    // of the mouse.
    if (!outcome.storedCode || !outcome.committed)
        return fail(kExitFailure, "the mouse did not take the new assignment");
    return kExitOk;
}

// --- the table ---------------------------------------------------------------------------------

const Command kCommands[] = {
    {"info", "info [--json]", "chip, IDs, product string and a summary of the configuration",
     "  --json  everything get knows, and each profile's keys, as one JSON object\n", 0, true,
     checkNothing, runInfo},
    {"get", "get NAME", "print the value of a field of the configuration",
     "Prints the value in the units set takes. NAME is one of:\n", 1, false, checkGet, runGet},
    {"set", "set NAME VALUE", "change a field of the configuration in the mouse",
     "Sends the change as the window does. A value the field cannot hold is refused with the\n"
     "values it takes, and nothing is sent. A new RepRate restarts the mouse. NAME is one of:\n",
     2, false, checkSet, runSet},
    {"remap", "remap PROFILE KEY FUNCTION", "give key 1..12 of profile 1..3 a menu function",
     "Assigns as the button page's menu does and sends all three profiles. FUNCTION is the\n"
     "menu item's name or its caption (quoted when it has blanks). Profile 1 keeps one left\n"
     "button. The functions:\n",
     3, false, checkRemap, runRemap},
    {"read", "read FILE", "save the mouse's whole 2048-byte configuration to FILE",
     "The file is written atomically; a read that lost frames writes nothing.\n", 1, false,
     checkFile, runRead},
    {"write", "write FILE", "load a configuration file into the mouse and restart it",
     "A file is loaded only when its byte 495 is 0xE0; a file shorter than 496 bytes is\n"
     "refused; a shorter one than 2048 bytes replaces only the start of the configuration.\n",
     1, false, checkFile, runWrite},
    {"restart", "restart", "restart the mouse", "The mouse restarts and is read again.\n", 0, false,
     checkNothing, runRestart},
};

// One line per field: the name, indented two places and padded to column 28, then the values it
// takes. The width is never below the line's length plus one, so a long name still gets one blank;
// for example "  CPI1" (6 characters) is padded to 28.
std::string fieldList() {
    std::string text;
    for (const SettingField& field : settingFields()) {
        std::string line = "  " + field.name;
        line.resize(std::max<std::size_t>(line.size() + 1, 28), ' ');
        text += line + allowedValues(field) + "\n";
    }
    return text;
}

// The same layout at column 22: the function's name, then its caption in the first language, which
// may be empty.
std::string functionList() {
    std::string text;
    for (const MenuFunction& function : functions()) {
        std::string line = "  " + function.name;
        line.resize(std::max<std::size_t>(line.size() + 1, 22), ' ');
        text += line + function.caption + "\n";
    }
    return text;
}

} // namespace

// The table in declaration order, which is also the order of the usage text.
std::span<const Command> commandTable() {
    return kCommands;
}

// An exact, case-sensitive match on the name; any other text gives nullptr.
const Command* findCommand(std::string_view name) {
    for (const Command& command : kCommands) {
        if (command.name == name)
            return &command;
    }
    return nullptr;
}

// All names in table order, for the suggestions after an unknown command.
std::vector<std::string> commandNames() {
    std::vector<std::string> names;
    for (const Command& command : kCommands)
        names.emplace_back(command.name);
    return names;
}

std::string usageText() {
    std::string text =
        "usage: gaming-mouse-cli [--simulated[=7721B|7723B]] [--layout FILE] [--trace]\n"
        "                        COMMAND [ARGUMENTS] [COMMAND [ARGUMENTS] ...]\n"
        "commands (each runs in turn against the same mouse; COMMAND --help tells more):\n";
    // Each synopsis is padded to column 30 in the same way as the field and function lists.
    for (const Command& command : kCommands) {
        std::string line = "  " + std::string(command.synopsis);
        line.resize(std::max<std::size_t>(line.size() + 1, 30), ' ');
        text += line + std::string(command.summary) + "\n";
    }
    text += "options:\n"
            "  --simulated[=CHIP]  use the simulated mouse (7721B unless named)\n"
            "  --layout FILE       use a layout file's keys in place of the built-in layout's\n"
            "                      (also from GAMING_MOUSE_LAYOUT); it decides which chips work\n"
            "  --trace             print every frame on stderr\n"
            "exit status: 0 done; 1 no mouse, no permission, in use, or the mouse failed;\n"
            "             2 bad command line; 3 a file that cannot be read, written or loaded\n";
    return text;
}

// Joins the usage line, the summary with a full stop and the details. The details of get and set
// end with "NAME is one of:" and those of remap with "The functions:", so the list appended below
// completes them.
std::string commandHelp(const Command& command) {
    std::string text = "usage: gaming-mouse-cli " + std::string(command.synopsis) + "\n" +
                       std::string(command.summary) + ".\n" + std::string(command.details);
    if (command.name == "get" || command.name == "set")
        text += fieldList();
    if (command.name == "remap")
        text += functionList();
    return text;
}

} // namespace gm::cli
