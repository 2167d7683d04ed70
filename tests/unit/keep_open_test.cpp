// Which end of a run keeps its console window open: only one whose standard
// input and output are both a console that no other process shares, as
// Explorer makes it for a double-clicked program.
#include "console/stream/keep_open.hpp"

#include <gtest/gtest.h>

namespace {

struct setting_case {
    const char* where;
    console::console_setting setting;
    bool keeps_open;
};

TEST(KeepOpen, OnlyOnAConsoleOfItsOwn)
{
    const setting_case cases[] = {
        {"double-clicked in Explorer", {true, true, 1}, true},
        // A shell shares its console with what it starts.
        {"started from cmd", {true, true, 2}, false},
        {"started from a batch file in cmd", {true, true, 3}, false},
        // Standard input or output a pipe or a file, on a console of its own too.
        {"output to a file", {true, false, 1}, false},
        {"input from a file", {false, true, 1}, false},
        {"both pipes", {false, false, 1}, false},
        {"both pipes, no console", {false, false, 0}, false},
        {"the console's processes not known", {true, true, 0}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(console::keeps_console_open(c.setting), c.keeps_open) << c.where;
    }
}

} // namespace
