// gm-bench: starts the configuration window and a bare Qt window side by side on the X server
// named by DISPLAY and prints how they compare: start-up, memory, idle CPU, page and language
// switches, the image read. Exits 1 when a goal is missed, 2 on a bad command line, 3 when a
// program could not be measured.
//
//   gm-bench --bare PATH --demo PATH --program PATH --switch PATH [--runs N] [--idle SECONDS]
#include "BenchProcess.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace bench {
namespace {

// What the firmware itself needs before the window can be ready: the first search 50 ms after
// start and a 0.5 ms pause after each of the image's 293 data frames.
constexpr double kFirmwareMs = 197;
// The read's fetch pauses alone, 293 × 0.5 = 146.5 ms: the floor that the measured image read is
// divided by in the table's last image row.
constexpr double kPacedReadMs = 293 * 0.5;

// Each goal is a ceiling on ours divided by bare: with a bare map time of 200 ms the window must
// map within 300 ms, and with 40 MiB resident it must stay within 52 MiB.
constexpr double kMappedRatioGoal = 1.5;
constexpr double kMemoryRatioGoal = 1.3;
// Compared against the bare map time plus kFirmwareMs: 200 + 197 = 397 ms, times 1.15, allows
// about 456.6 ms to Ready.
constexpr double kReadyRatioGoal = 1.15;
// Percent of one core over the idle span, checked on the clock-tick figure of the program that the
// table labels "no mouse".
constexpr double kIdleNoMouseGoalPercent = 0.05;
// One ceiling for both the pull-out and the plug-in figures that gm-bench-switch reports.
constexpr double kHotplugGoalMs = 100;

// How long a program may take to map (and, for the demo, to print Ready) before the benchmark
// gives up with exit code 3.
constexpr auto kStartLimit = std::chrono::seconds(20);
// Resident memory is read this long after the window maps, not at the map itself.
constexpr auto kSettle = std::chrono::milliseconds(1500);
// Extra quiet time after all three idle windows are up and the demo is Ready, before the first CPU
// snapshot.
constexpr auto kIdleSettle = std::chrono::seconds(3);

// The four program paths plus the start-up repetition count and the idle span; parse leaves a path
// empty when its flag is absent.
struct Options {
    std::string bare, demo, program, switcher;
    int runs = 5;
    int idleSeconds = 20;
};

// Reads flag and value pairs from argv[1] on; an unknown flag, a missing path, a flag without a
// value, or --runs or --idle below 1 yields nullopt, which main turns into exit code 2.
std::optional<Options> parse(int argc, char** argv) {
    Options options;
    // Each path flag points at the field it fills, so a repeated flag keeps its last value.
    std::map<std::string, std::string*> paths = {{"--bare", &options.bare},
                                                 {"--demo", &options.demo},
                                                 {"--program", &options.program},
                                                 {"--switch", &options.switcher}};
    // Steps two at a time; i + 1 < argc keeps a trailing flag without a value from being read past
    // argv, and the parity test below then rejects it.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        if (auto found = paths.find(name); found != paths.end())
            *found->second = argv[i + 1];
        else if (name == "--runs")
            options.runs = std::atoi(argv[i + 1]);
        else if (name == "--idle")
            options.idleSeconds = std::atoi(argv[i + 1]);
        else
            return std::nullopt;
    }
    // argc must be odd, the program name plus whole pairs. atoi gives 0 for text that is not a
    // number, so "--runs x" fails the runs < 1 test.
    if (argc % 2 == 0 || options.bare.empty() || options.demo.empty() || options.program.empty() ||
        options.switcher.empty() || options.runs < 1 || options.idleSeconds < 1)
        return std::nullopt;
    return options;
}

// Prints the reason on stderr and ends with exit code 3, the code for a program that could not be
// measured.
[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "gm-bench: %s\n", what.c_str());
    std::exit(3);
}

// Every program gets its own temporary and data folders: the window allows one instance per
// user and folder, and other people's windows may be running.
std::vector<std::pair<std::string, std::string>> ownFolders() {
    // mkdtemp replaces the six X's in place and creates the folder readable only by its owner;
    // writing through data() needs a non-const string.
    std::string folder = "/tmp/gm-bench-XXXXXX";
    if (!mkdtemp(folder.data()))
        fail("cannot create a temporary folder");
    // QT_QPA_PLATFORM=xcb makes each Qt program use the X server that the Stage watches, whatever
    // platform the caller's environment names.
    return {{"TMPDIR", folder}, {"XDG_DATA_HOME", folder + "/data"}, {"QT_QPA_PLATFORM", "xcb"}};
}

// The millisecond column of a trace line ("   153 state Ready").
double traceMs(const std::string& line) {
    // strtod skips the leading spaces and stops at the space after the number, so "   153 state
    // Ready" gives 153; a line without a leading number gives 0.
    return std::strtod(line.c_str(), nullptr);
}

// One start-up of one program; bare runs fill only mappedMs and residentMiB, and the other fields
// stay 0.
struct StartRun {
    double mappedMs = 0;
    double readyMs = 0;
    double residentMiB = 0;
    double readFrames = 0;
    double readMs = 0;
};

// Starts the bare window, waits for its first map, lets it settle, reads its resident memory and
// stops it.
StartRun measureBare(Stage& stage, const Options& options) {
    Process& bare = stage.start({{options.bare}, ownFolders()});
    // runUntil also ends when the program exits, so the !mapped test tells an exit before mapping
    // from success; that and the 20 s timeout both end the benchmark.
    if (!stage.runUntil(kStartLimit, [&] { return bare.mapped || bare.exited; }) || !bare.mapped)
        fail("the bare window did not show");
    StartRun run;
    // The moment Stage received the MapNotify, minus the moment taken just before fork.
    run.mappedMs = bare.msSinceStart(*bare.mapped);
    stage.runFor(kSettle);
    // VmRSS in KiB divided by 1024: 51200 KiB reads as 50.0 MiB.
    run.residentMiB = static_cast<double>(residentKiB(bare.pid)) / 1024.0;
    stage.stop(bare);
    return run;
}

// The frames of the whole-image read: those between the Busy and Ready states.
void readImageRead(const Process& demo, StartRun& run) {
    // Scans the trace in arrival order; a later "state Busy" before any Ready restarts the count,
    // and the first Ready after a Busy ends the scan. Without such a pair both figures stay 0.
    bool busy = false;
    double busyAt = 0;
    for (const OutputLine& line : demo.lines) {
        if (line.text.find("state Busy") != std::string::npos) {
            busy = true;
            busyAt = traceMs(line.text);
            run.readFrames = 0;
        } else if (busy && line.text.find("state Ready") != std::string::npos) {
            // Taken from the trace's own millisecond columns, not from when the lines were read:
            // Busy at 120 and Ready at 290 give 170 ms.
            run.readMs = traceMs(line.text) - busyAt;
            return;
        } else if (busy && (line.text.find(" -> ") != std::string::npos ||
                            line.text.find(" <- ") != std::string::npos)) {
            // Each line with an arrow marker, " -> " or " <- ", between Busy and Ready counts as
            // one frame.
            ++run.readFrames;
        }
    }
}

StartRun measureDemo(Stage& stage, const Options& options) {
    // The demo runs with --trace, and its stderr (the default capturedFd 2) is the text that
    // readImageRead and the Ready test search.
    Process& demo = stage.start({{options.demo, "--trace"}, ownFolders()});
    // Done when the window has mapped and a "state Ready" line has arrived, in either order, or
    // when the demo exits.
    if (!stage.runUntil(
            kStartLimit,
            [&] { return (demo.mapped && demo.lineWith("state Ready")) || demo.exited; }) ||
        !demo.mapped)
        fail("the demo window did not become Ready");
    StartRun run;
    run.mappedMs = demo.msSinceStart(*demo.mapped);
    // Ready time is when the benchmark read the first "state Ready" line, so it includes pipe
    // delay, unlike readMs.
    run.readyMs = demo.msSinceStart(demo.lineWith("state Ready")->at);
    stage.runFor(kSettle);
    run.residentMiB = static_cast<double>(residentKiB(demo.pid)) / 1024.0;
    readImageRead(demo, run);
    stage.stop(demo);
    return run;
}

// bare holds the bare window's figures, withMouse the demo's and noMouse the program's, in the
// order measureIdle fills them.
struct Idle {
    double bare = 0, withMouse = 0, noMouse = 0;          // clock ticks, % of a core
    double bareCpu = 0, withMouseCpu = 0, noMouseCpu = 0; // scheduler time, % of a core
};

// Runs the three windows at once so they idle side by side; each CPU figure is the difference
// between two snapshots taken options.idleSeconds apart.
Idle measureIdle(Stage& stage, const Options& options) {
    Process& bare = stage.start({{options.bare}, ownFolders()});
    Process& demo = stage.start({{options.demo, "--trace"}, ownFolders()});
    Process& program = stage.start({{options.program}, ownFolders()});
    // Unlike the start-up waits this one does not end on an exit, so a program that quits keeps it
    // waiting to the 20 s limit before the failure.
    if (!stage.runUntil(kStartLimit, [&] {
            return bare.mapped && demo.mapped && program.mapped && demo.lineWith("state Ready");
        }))
        fail("a window did not show for the idle measurement");
    stage.runFor(kIdleSettle);
    // Index 0 is bare, 1 the demo and 2 the program; both lambdas below use the same order.
    const long before[3] = {cpuTicks(bare.pid), cpuTicks(demo.pid), cpuTicks(program.pid)};
    const long long beforeNs[3] = {cpuNanoseconds(bare.pid), cpuNanoseconds(demo.pid),
                                   cpuNanoseconds(program.pid)};
    stage.runFor(std::chrono::seconds(options.idleSeconds));
    const long after[3] = {cpuTicks(bare.pid), cpuTicks(demo.pid), cpuTicks(program.pid)};
    const long long afterNs[3] = {cpuNanoseconds(bare.pid), cpuNanoseconds(demo.pid),
                                  cpuNanoseconds(program.pid)};
    const auto percent = [&](int i) {
        // cpuTicks returns -1 once /proc no longer has the process.
        if (before[i] < 0 || after[i] < 0)
            fail("a program ended during the idle measurement");
        // Ticks to percent of one core: 6 ticks at 100 ticks per second over 20 s give 100 × 6 /
        // 100 / 20 = 0.3 %.
        return 100.0 * static_cast<double>(after[i] - before[i]) /
               static_cast<double>(ticksPerSecond()) / options.idleSeconds;
    };
    const auto schedulerPercent = [&](int i) {
        if (beforeNs[i] < 0 || afterNs[i] < 0)
            fail("a program ended during the idle measurement");
        // Nanoseconds to percent: 40 000 000 ns over 20 s give 100 × 0.04 / 20 = 0.2 %.
        return 100.0 * static_cast<double>(afterNs[i] - beforeNs[i]) / 1e9 / options.idleSeconds;
    };
    Idle idle{percent(0),          percent(1),          percent(2),
              schedulerPercent(0), schedulerPercent(1), schedulerPercent(2)};
    stage.stop(bare);
    stage.stop(demo);
    stage.stop(program);
    return idle;
}

// "name value" lines of gm-bench-switch.
std::map<std::string, double> measureSwitches(Stage& stage, const Options& options) {
    // capturedFd 1: gm-bench-switch reports on stdout, so its stderr goes to /dev/null.
    Process& switcher = stage.start({{options.switcher}, ownFolders(), 1});
    // The result is ignored: after 120 s whatever lines have arrived are parsed anyway.
    stage.runUntil(std::chrono::seconds(120), [&] { return switcher.exited; });
    // The child can exit with output still in the pipe; this extra polling reads it.
    stage.runFor(std::chrono::milliseconds(100)); // the last lines
    std::map<std::string, double> values;
    for (const OutputLine& line : switcher.lines) {
        // The name is everything before the first space and the value whatever strtod reads after
        // it; a repeated name keeps its last value, and lines without a space are dropped.
        const std::size_t space = line.text.find(' ');
        if (space != std::string::npos)
            values[line.text.substr(0, space)] = std::strtod(line.text.c_str() + space, nullptr);
    }
    stage.stop(switcher);
    // An empty map means no line could be parsed, which counts as a program that could not be
    // measured.
    if (values.empty())
        fail("gm-bench-switch printed nothing");
    return values;
}

// --- the table ---------------------------------------------------------------------------------

struct Row {
    // Cells already formatted as text; an empty string leaves its cell blank.
    std::string figure, bare, ours, ratio, goal;
    std::optional<bool> met; // nothing: no goal
};

// Fixed point with the given decimals: number(12.34, 1) gives "12.3", and a NaN prints as "nan".
std::string number(double value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Prints a header and one line per row with the same column widths; returns false when any row
// with a goal missed it, while rows without a goal never change the result.
bool printTable(const std::vector<Row>& rows) {
    std::printf("%-38s %9s %9s %7s  %-32s %s\n", "figure", "bare Qt", "ours", "ratio", "goal", "");
    bool allMet = true;
    for (const Row& row : rows) {
        const char* verdict = !row.met ? "" : *row.met ? "ok" : "MISSED";
        std::printf("%-38s %9s %9s %7s  %-32s %s\n", row.figure.c_str(), row.bare.c_str(),
                    row.ours.c_str(), row.ratio.c_str(), row.goal.c_str(), verdict);
        if (row.met && !*row.met)
            allMet = false;
    }
    return allMet;
}

} // namespace
} // namespace bench

int main(int argc, char** argv) {
    using namespace bench;
    const std::optional<Options> options = parse(argc, argv);
    // A bad command line prints the usage and exits 2 before any X connection is made.
    if (!options) {
        std::fputs("usage: gm-bench --bare PATH --demo PATH --program PATH --switch PATH "
                   "[--runs N] [--idle SECONDS]\n",
                   stderr);
        return 2;
    }
    Stage stage;
    if (!stage.connected())
        fail("no X server (DISPLAY)");
    // Done once before any program starts, so no window opens under the pointer.
    stage.parkPointer();

    // One run of each first, so that neither pays for a cold disk cache.
    (void)measureBare(stage, *options);
    (void)measureDemo(stage, *options);
    // Bare and demo alternate within each run, so a slow stretch of the machine touches both
    // series.
    std::vector<StartRun> bareRuns, demoRuns;
    for (int run = 0; run < options->runs; ++run) {
        bareRuns.push_back(measureBare(stage, *options));
        demoRuns.push_back(measureDemo(stage, *options));
    }
    // Median of one StartRun field picked by pointer to member; with runs = 5 it is the third
    // smallest of the five values.
    const auto med = [](const std::vector<StartRun>& runs, double StartRun::*field) {
        std::vector<double> values;
        for (const StartRun& run : runs)
            values.push_back(run.*field);
        return median(values);
    };
    const double bareMapped = med(bareRuns, &StartRun::mappedMs);
    const double oursMapped = med(demoRuns, &StartRun::mappedMs);
    const double bareMemory = med(bareRuns, &StartRun::residentMiB);
    const double oursMemory = med(demoRuns, &StartRun::residentMiB);
    const double oursReady = med(demoRuns, &StartRun::readyMs);
    // Bare map median plus the firmware's minimum, e.g. 210 + 197 = 407 ms.
    const double readyBase = bareMapped + kFirmwareMs;
    const double readFrames = med(demoRuns, &StartRun::readFrames);
    const double readMs = med(demoRuns, &StartRun::readMs);

    const Idle idle = measureIdle(stage, *options);
    const std::map<std::string, double> switches = measureSwitches(stage, *options);
    // Looks up a gm-bench-switch figure; a missing name gives NaN, which prints as "nan" in the
    // table.
    const auto value = [&](const char* name) {
        const auto found = switches.find(name);
        return found == switches.end() ? NAN : found->second;
    };

    // Appended to the idle row labels, e.g. " over 20 s".
    const std::string idleSpan = " over " + std::to_string(options->idleSeconds) + " s";
    std::vector<Row> rows = {
        {"start -> window mapped (ms)", number(bareMapped, 0), number(oursMapped, 0),
         number(oursMapped / bareMapped, 2), "<= 1.5 x bare",
         oursMapped <= kMappedRatioGoal * bareMapped},
        {"start -> Ready (ms)", number(readyBase, 0) + "*", number(oursReady, 0),
         number(oursReady / readyBase, 2), "<= 1.15 x (bare + 197 ms)",
         oursReady <= kReadyRatioGoal * readyBase},
        {"resident memory (MiB)", number(bareMemory, 1), number(oursMemory, 1),
         number(oursMemory / bareMemory, 2), "<= 1.3 x bare",
         oursMemory <= kMemoryRatioGoal * bareMemory},
        {"idle CPU, mouse connected (%)" + idleSpan, number(idle.bare, 2),
         number(idle.withMouse, 2), "", "no goal", std::nullopt},
        {"idle CPU, no mouse (%)" + idleSpan, number(idle.bare, 2), number(idle.noMouse, 2), "",
         "<= 0.05 %", idle.noMouse <= kIdleNoMouseGoalPercent},
        {"  the same, scheduler time (%)", number(idle.bareCpu, 3), number(idle.noMouseCpu, 3), "",
         "no goal", std::nullopt},
        {"  with the mouse, scheduler time (%)", number(idle.bareCpu, 3),
         number(idle.withMouseCpu, 3), "", "no goal", std::nullopt},
        {"page switch (ms), median", "", number(value("page-switch-median-ms"), 1), "", "no goal",
         std::nullopt},
        {"page switch (ms), first visit", "", number(value("page-switch-first-ms"), 1), "",
         "no goal", std::nullopt},
        {"language switch (ms), median", "", number(value("language-switch-median-ms"), 1), "",
         "no goal", std::nullopt},
        {"language switch (ms), first", "", number(value("language-switch-first-ms"), 1), "",
         "no goal", std::nullopt},
        {"image read: frames", "", number(readFrames, 0), "", "no goal", std::nullopt},
        {"image read (ms)", number(kPacedReadMs, 1) + "+", number(readMs, 0),
         number(readMs / kPacedReadMs, 2), "no goal", std::nullopt},
    };
    // A figure gm-bench-switch could not take (missing, or -1) misses its goal.
    const auto noticed = [&](const char* figure, const char* name) {
        // Both -1 and NaN fail ms >= 0, so an absent or unfinished figure reads "none" and misses
        // the goal.
        const double ms = value(name);
        const bool measured = ms >= 0;
        return Row{figure, "",          measured ? number(ms, 0) : "none",
                   "",     "<= 100 ms", measured && ms <= kHotplugGoalMs};
    };
    rows.push_back(noticed("pull-out noticed (ms), simulated", "pull-out-noticed-ms"));
    rows.push_back(noticed("plug-in noticed (ms), simulated", "plug-in-noticed-ms"));

    const bool met = printTable(rows);
    std::printf("\nMedians of %d runs each. * the bare window's map time plus the firmware's "
                "197 ms (the first search at 50 ms, 293 fetch pauses of 0.5 ms).\n+ the read's "
                "fetch pauses alone.\nIdle CPU is counted in clock ticks as the goal asks; the "
                "scheduler's own "
                "time, beside it, is not rounded to whole ticks.\n",
                options->runs);
    // 0 only when every row with a goal met it, otherwise 1.
    return met ? 0 : 1;
}
