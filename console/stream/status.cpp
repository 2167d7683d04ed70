#include "console/stream/status.hpp"

#include "console/stream/output.hpp"

namespace console {

namespace {

constexpr gbk_text cannot_write = u8"输出错误：无法写入标准输出";

// One line, in one write.
void report(gbk_text message)
{
    char line[gbk_text::capacity + 1];
    const std::string_view text = message.view();
    text.copy(line, text.size());
    line[text.size()] = '\n';
    write_bytes(stream::err, {line, text.size() + 1});
}

} // namespace

int finish()
{
    if (!finish_output()) {
        report(cannot_write);
        return 1;
    }
    return 0;
}

int fail(gbk_text message)
{
    // What was written shows before the message; a write error is reported
    // after it. The status is 1 either way.
    const bool written = finish_output();
    report(message);
    if (!written) {
        report(cannot_write);
    }
    return 1;
}

} // namespace console
