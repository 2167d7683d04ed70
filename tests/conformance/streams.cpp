// Every program against broken standard streams: an output that cannot be
// written, and an input that is closed rather than empty.
#include "support/cases.hpp"
#include "support/program_facts.hpp"

namespace {

using testing_support::io_case;
using testing_support::message;
using enum testing_support::level;

// A closed standard input is no end of input: the read fails, and the run
// says so after what it wrote before the read.
std::vector<io_case> stream_cases(const testing_support::program_facts& p)
{
    const std::string prompt = p.prompts.empty() ? "" : p.prompts.front();
    return {
        {exact, "full_output_is_a_write_error", p.sample, "", 1,
         message("输出错误：无法写入标准输出"), testing_support::stdin_kind::bytes,
         testing_support::stdout_kind::full_device},
        {exact, "closed_input_is_a_read_error", "", prompt, 1,
         message("输入错误：无法读取标准输入"), testing_support::stdin_kind::closed},
    };
}

const bool added = [] {
    for (const testing_support::program_facts& p : testing_support::all_programs()) {
        testing_support::add_table(p.name, [&p] { return stream_cases(p); });
    }
    return true;
}();

} // namespace
