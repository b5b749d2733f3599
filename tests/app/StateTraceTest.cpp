/*
 * Tests StateTrace. It keeps the current window state whether or not tracing is on. When enabled,
 * it writes one line through its callback each time the state really changes, and nothing when a
 * state is entered again.
 */
#include "app/StateTrace.h"

#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <vector>

namespace gm {
namespace {

TEST(StateTraceTest, PrintsOneLinePerChangeOnly) {
    std::vector<std::string> lines;
    // Each view is copied into a string because the view may not outlive the call.
    StateTrace trace(true, [&](std::string_view line) { lines.emplace_back(line); });
    for (WindowState state :
         {WindowState::Starting, WindowState::Starting, WindowState::NoDevice,
          WindowState::NoDevice, WindowState::Busy, WindowState::Ready, WindowState::Ready})
        trace.enter(state);

    ASSERT_EQ(lines.size(), 4u);
    // The four distinct states in the order entered; the second name contains a space.
    const char* names[] = {"Starting", "No device", "Busy", "Ready"};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Each line is optional padding, a number, "state", the name and a newline.
        EXPECT_TRUE(std::regex_match(lines[i],
                                     std::regex(std::string(R"( *\d+ state )") + names[i] + "\n")))
            << lines[i];
    }
    EXPECT_EQ(trace.state(), WindowState::Ready);
}

TEST(StateTraceTest, FollowsTheStateSilentlyWhenTracingIsOff) {
    std::vector<std::string> lines;
    StateTrace trace(false, [&](std::string_view line) { lines.emplace_back(line); });
    trace.enter(WindowState::Busy);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(trace.state(), WindowState::Busy);

    // Enabling replays nothing, and entering Busy again is not a change.
    trace.setEnabled(true);
    trace.enter(WindowState::Busy);
    EXPECT_TRUE(lines.empty());
    trace.enter(WindowState::Ready);
    EXPECT_EQ(lines.size(), 1u);
}

} // namespace
} // namespace gm
