#include "support/conformance.hpp"

namespace testing_support {

void expect_case(const std::string& program, const io_case& c)
{
    const outcome r = run({command_for(program), c.input});
    ASSERT_FALSE(r.timed_out) << program << " did not end";
    ASSERT_EQ(r.signal, 0) << program << " was ended by signal " << r.signal;
    const std::string out = as_written(c.out);
    const std::string err = as_written(c.err);
    EXPECT_EQ(r.out, out) << "stdout\n  got:  " << hex_bytes(r.out)
                          << "\n  want: " << hex_bytes(out);
    EXPECT_EQ(r.err, err) << "stderr\n  got:  " << hex_bytes(r.err)
                          << "\n  want: " << hex_bytes(err);
    EXPECT_EQ(r.status, c.status);
}

std::string case_name(const ::testing::TestParamInfo<io_case>& info)
{
    return info.param.name;
}

void PrintTo(const io_case& c, std::ostream* os)
{
    *os << c.name << " (input: " << hex_bytes(c.input.substr(0, 40)) << ")";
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
