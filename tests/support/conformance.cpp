#include "support/conformance.hpp"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <utility>

namespace testing_support {

namespace {

using check_maker = std::function<std::vector<check>()>;

std::map<std::string, std::vector<check_maker>>& added_checks()
{
    static std::map<std::string, std::vector<check_maker>> checks;
    return checks;
}

class program_check : public ::testing::Test {
public:
    explicit program_check(std::function<void()> body) : body_(std::move(body)) {}
    void TestBody() override { body_(); }

private:
    std::function<void()> body_;
};

} // namespace

bool add_checks(const std::string& program, std::function<std::vector<check>()> make)
{
    const std::vector<std::string>& names = program_names();
    if (std::find(names.begin(), names.end(), program) == names.end()) {
        throw std::invalid_argument("checks of an unknown program: " + program);
    }
    added_checks()[program].push_back(std::move(make));
    return true;
}

level level_named(const std::string& name)
{
    const std::pair<const char*, level> named[] = {
        {"example", level::example}, {"standard", level::standard}, {"exact", level::exact}};
    for (const auto& [text, l] : named) {
        if (name == text) {
            return l;
        }
    }
    throw std::invalid_argument("--cases needs example, standard or exact: " + name);
}

void register_checks(const std::vector<std::string>& names, bool text_mode_checks, level most)
{
    for (const std::string& program : names) {
        for (const check_maker& make : added_checks()[program]) {
            for (check& c : make()) {
                if ((c.text_mode_only && !text_mode_checks) || c.level > most) {
                    continue;
                }
                ::testing::RegisterTest(program.c_str(), c.name.c_str(), nullptr, nullptr, __FILE__,
                                        __LINE__, [body = std::move(c.body)]() -> ::testing::Test* {
                                            return new program_check(body);
                                        });
            }
        }
    }
}

std::string current_check()
{
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return info == nullptr ? "" : std::string(info->test_suite_name()) + "." + info->name();
}

std::string run_differences(launch how, const expected_run& want, const std::string& title)
{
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

void expect_case(const std::string& program, const io_case& c)
{
    expect_run(program, {command_for(program), c.input},
               {c.input, as_written(c.out), as_written(c.err), c.status}, current_check());
}

bool add_table(const std::string& program, std::vector<io_case> (*table)())
{
    return add_checks(program, [program, table] {
        std::vector<check> checks;
        for (const io_case& c : table()) {
            checks.push_back({c.name, [program, c] { expect_case(program, c); }, false, c.level});
        }
        return checks;
    });
}

std::string message(std::string_view utf8)
{
    return gbk(utf8) + "\n";
}

std::string need_integer()
{
    return message("输入错误：需要一个整数");
}

std::string need_hex()
{
    return message("输入错误：需要一个十六进制数");
}

std::string need_real()
{
    return message("输入错误：需要一个实数");
}

} // namespace testing_support
