/*
 * Turns rows of cases into GoogleTest tests registered at run time. register_checks picks the rows
 * and binds copies of them into a body, which a program_check object runs once GoogleTest creates
 * it. The body launches the program through run_differences, directly or by way of expect_case,
 * and a report that is not empty becomes a nonfatal failure, so later rows of a group still run.
 * Registration has to come before RUN_ALL_TESTS.
 */
#include "support/conformance.hpp"

#include <functional>
#include <utility>

namespace testing_support {

namespace {

class program_check : public ::testing::Test {
public:
    explicit program_check(std::function<void()> body) : body_(std::move(body)) {}
    void TestBody() override { body_(); }

private:
    std::function<void()> body_;
};

// A check of one row; a row for text mode is skipped unless the programs
// are in text mode.
void check_row(const std::string& program, const io_case& c)
{
    // GTEST_SKIP returns from check_row, so the program is not launched for a skipped row.
    if (c.text_mode_only && !programs().text_mode) {
        GTEST_SKIP() << "for programs whose standard input is in text mode (--text-mode)";
    }
    expect_case(program, c, current_check());
}

// A check of the rows of a group: the first few that fail are reported in
// full, the rest counted.
void check_group(const std::string& program, const std::vector<io_case>& rows)
{
    constexpr std::size_t reported = 3;
    std::size_t failed = 0;
    for (const io_case& c : rows) {
        // Once three rows have failed, the others still run but are only counted. If 5 of 10 rows
        // fail, three get full reports and the last message says "and 2 more of the 10 inputs".
        if (failed < reported) {
            failed += expect_case(program, c, current_check() + ", " + c.name) ? 0U : 1U;
        } else {
            const launch how{command_for(program), c.input, c.in, c.stdout_to};
            const expected_run want{c.input, as_written(c.out), as_written(c.err), c.status,
                                    stream_setting(c)};
            // The title is left empty because only whether there is a report matters here.
            failed += run_differences(how, want, "").empty() ? 0U : 1U;
        }
    }
    if (failed > reported) {
        fail(program, "and " + std::to_string(failed - reported) + " more of the " +
                          std::to_string(rows.size()) + " inputs\n");
    }
}

// GoogleTest calls the factory whenever it needs a test object, as when tests are repeated, so
// body is copied into each program_check and stays usable in the lambda. GoogleTest deletes the
// object.
void add_test(const std::string& program, const std::string& name, std::function<void()> body)
{
    ::testing::RegisterTest(
        program.c_str(), name.c_str(), nullptr, nullptr, __FILE__, __LINE__,
        [body = std::move(body)]() -> ::testing::Test* { return new program_check(body); });
}

} // namespace

void register_checks(const std::vector<std::string>& names, bool text_mode_checks, level most)
{
    for (const std::string& program : names) {
        const std::vector<io_case> rows = cases_of(program);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const io_case& c = rows[i];
            // Comparing levels relies on the order of the enumerators: with most at standard,
            // example and standard rows pass and exact rows are dropped.
            if ((c.text_mode_only && !text_mode_checks) || c.level > most) {
                continue;
            }
            if (c.group.empty()) {
                add_test(program, c.name, [program, c] { check_row(program, c); });
                continue;
            }
            // Only neighbouring rows are gathered into a group, so its rows must be adjacent to
            // make one test. Rows of groups a, a, b give a test of two rows and a test of one.
            if (i > 0 && rows[i - 1].group == c.group) {
                continue; // registered with the group's first row
            }
            std::vector<io_case> group;
            for (std::size_t k = i; k < rows.size() && rows[k].group == c.group; ++k) {
                group.push_back(rows[k]);
            }
            add_test(program, c.group, [program, group] { check_group(program, group); });
        }
    }
}

std::string current_check()
{
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Outside a running test there is no test info, and the name is empty.
    return info == nullptr ? "" : std::string(info->test_suite_name()) + "." + info->name();
}

std::string run_differences(launch how, const expected_run& want, const std::string& title)
{
    // Replaces any limit the caller set; how is a copy, so the caller's launch keeps its own.
    how.limit = programs().time_limit;
    return differences(title, how, want, run(how));
}

void fail(const std::string& program, const std::string& text)
{
    // At the executable, with no line: ADD_FAILURE_AT would put a "Failed"
    // line before the text.
    GTEST_MESSAGE_AT_(program_path(program).c_str(), -1, text.c_str(),
                      ::testing::TestPartResult::kNonFatalFailure);
}

bool expect_run(const std::string& program, const launch& how, const expected_run& want,
                const std::string& title)
{
    const std::string report = run_differences(how, want, title);
    if (!report.empty()) {
        fail(program, report);
    }
    return report.empty();
}

bool expect_case(const std::string& program, const io_case& c, const std::string& title)
{
    const launch how{command_for(program), c.input, c.in, c.stdout_to};
    return expect_run(program, how,
                      {c.input, as_written(c.out), as_written(c.err), c.status, stream_setting(c)},
                      title);
}

} // namespace testing_support
