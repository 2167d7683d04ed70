#include "console/status.hpp"

#include <cstdio>

namespace console {

namespace {

void report(gbk_text message)
{
    const auto text = message.view();
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fwrite("\n", 1, 1, stderr);
}

} // namespace

int finish()
{
    if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
        report(u8"输出错误：无法写入标准输出");
        return 1;
    }
    return 0;
}

int fail(gbk_text message)
{
    report(message);
    static_cast<void>(finish()); // a write error is reported as well; the status is 1 either way
    return 1;
}

} // namespace console
