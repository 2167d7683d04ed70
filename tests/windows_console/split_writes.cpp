// Writes GBK text in pieces that cut characters in two, bytes that begin no
// character, and a first byte of a character at the very end, on standard
// output and standard error.
#include "console/console.hpp"
#include "console/stream/output.hpp"

#include <string_view>

namespace {

void out(std::string_view bytes)
{
    console::write_bytes(console::stream::out, bytes);
    static_cast<void>(console::flush_output());
}

void err(std::string_view bytes)
{
    console::write_bytes(console::stream::err, bytes);
}

} // namespace

int main()
{
    out("\xC7");         // 请, cut after its first byte
    out("\xEB\xCA\xE4"); // its second byte, then 输
    out("\xC8");         // 入, cut
    out("\xEB\n");
    out("A\xFF\n"); // 0xFF begins no character
    out("\xB6\n");  // a first byte followed by a newline
    out("\x80\n");  // the euro sign of code page 936
    err("\xB4");    // 错 on standard error, cut
    err("\xED\n");
    out("B\xC7"); // a first byte that nothing follows
    return console::finish();
}
