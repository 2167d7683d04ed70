// The end of a check: for each program, the cases passed and failed and the
// first that failed; the programs that were not found.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace testing_support {

class summary : public ::testing::EmptyTestEventListener {
public:
    // The checks of each program make up a test suite named after it.
    summary(std::string bin_dir, std::vector<std::string> checked,
            std::vector<std::string> not_found);

    void OnTestIterationStart(const ::testing::UnitTest& unit, int iteration) override;
    void OnTestEnd(const ::testing::TestInfo& info) override;
    void OnTestProgramEnd(const ::testing::UnitTest& unit) override;

    // Whether a case of some program ran and every program passed each of its cases.
    bool passed() const;

private:
    struct tally {
        int passed = 0;
        int failed = 0;
        int skipped = 0;
        std::string first_failure;
    };
    std::string bin_dir_;
    std::vector<std::string> checked_;
    std::vector<std::string> not_found_;
    std::map<std::string, tally> tallies_;
};

} // namespace testing_support
