#include "console/status.hpp"

#include "console/output.hpp"

namespace console {

namespace {

void report(gbk_text message)
{
    write_bytes(stream::err, message.view());
    write_bytes(stream::err, "\n");
}

} // namespace

int finish()
{
    if (!finish_output()) {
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
