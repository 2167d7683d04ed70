/*
 * Counts the results of each test suite as GoogleTest reports them and prints one line per checked
 * program at the end. Tallies are keyed by suite name, and a program's line is found by using its
 * name as that key. passed() gives the overall verdict from the same tallies, so it is meaningful
 * only after the tests have run.
 */
#include "support/summary.hpp"

#include <cstdio>
#include <utility>

namespace testing_support {

summary::summary(std::string bin_dir, std::vector<std::string> checked,
                 std::vector<std::string> not_found)
    : bin_dir_(std::move(bin_dir)), checked_(std::move(checked)), not_found_(std::move(not_found))
{
}

void summary::OnTestIterationStart(const ::testing::UnitTest&, int)
{
    // With repeated iterations the summary and passed() cover the last one alone.
    tallies_.clear();
}

void summary::OnTestEnd(const ::testing::TestInfo& info)
{
    tally& t = tallies_[info.test_suite_name()];
    if (info.result()->Skipped()) {
        ++t.skipped;
    } else if (info.result()->Failed()) {
        // The old count is tested, so only the suite's first failure is kept by name.
        if (t.failed++ == 0) {
            t.first_failure = std::string(info.test_suite_name()) + "." + info.name();
        }
    } else {
        ++t.passed;
    }
}

void summary::OnTestProgramEnd(const ::testing::UnitTest&)
{
    std::string text = "\nSummary of the programs in " + bin_dir_ + ":\n";
    for (const std::string& program : checked_) {
        const auto it = tallies_.find(program);
        if (it == tallies_.end()) {
            continue; // none of its cases was selected
        }
        const tally& t = it->second;
        char line[160];
        // snprintf cuts the line at 159 characters; the failure name is added to the string
        // afterwards and is not cut.
        std::snprintf(line, sizeof line, "  %-15s %-7s %d passed", program.c_str(),
                      t.failed == 0 ? "PASSED" : "FAILED", t.passed);
        text += line;
        if (t.failed != 0) {
            text += ", " + std::to_string(t.failed) + " failed (first: " + t.first_failure + ")";
        }
        if (t.skipped != 0) {
            text += ", " + std::to_string(t.skipped) + " skipped";
        }
        text += "\n";
    }
    if (tallies_.empty()) {
        text += "  no case was checked\n";
    }
    if (!not_found_.empty()) {
        text += "  not found, so not checked:";
        for (std::size_t i = 0; i < not_found_.size(); ++i) {
            text += (i == 0 ? " " : ", ") + not_found_[i];
        }
        text += "\n";
    }
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
}

bool summary::passed() const
{
    for (const auto& [program, t] : tallies_) {
        if (t.failed != 0) {
            return false;
        }
    }
    // A run in which no case ended does not pass. Skipped cases do not count against it.
    return !tallies_.empty();
}

} // namespace testing_support
