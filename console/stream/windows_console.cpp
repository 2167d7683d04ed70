#include "console/stream/windows_console.hpp"

#include <atomic>
#include <cstddef>
#include <cstdlib>

#include <windows.h>

namespace console::windows_console {

namespace {

constexpr UINT gbk_code_page = 936;
constexpr wchar_t replacement = 0xFFFD;
constexpr wchar_t euro_sign = 0x20AC; // code page 936's one byte above 0x7F; 0xFF is none

bool is_lead(unsigned char byte)
{
    return byte >= 0x81 && byte <= 0xFE;
}

bool is_trail(unsigned char byte)
{
    return byte >= 0x40 && byte <= 0xFE && byte != 0x7F;
}

// A character of two bytes as code page 936 maps it, or U+FFFD if it maps
// to nothing.
wchar_t decode(const char* pair)
{
    wchar_t c = 0;
    return MultiByteToWideChar(gbk_code_page, MB_ERR_INVALID_CHARS, pair, 2, &c, 1) == 1
               ? c
               : replacement;
}

struct console_stream {
    DWORD id;
    bool known = false;
    HANDLE handle = nullptr; // nullptr if the stream is not a console
    bool holding = false;
    char held = 0;
};

constinit console_stream out{STD_OUTPUT_HANDLE};
constinit console_stream err{STD_ERROR_HANDLE};

console_stream& find(stream to)
{
    console_stream& s = to == stream::out ? out : err;
    if (!s.known) {
        s.known = true;
        HANDLE const handle = GetStdHandle(s.id);
        DWORD mode = 0;
        if (handle != INVALID_HANDLE_VALUE && handle != nullptr &&
            GetConsoleMode(handle, &mode) != 0) {
            s.handle = handle;
        }
    }
    return s;
}

// UTF-16 text gathered for WriteConsoleW.
class wide_text {
public:
    explicit wide_text(HANDLE console) : console_(console) {}

    void put(wchar_t c)
    {
        if (size_ == sizeof text_ / sizeof text_[0]) {
            static_cast<void>(write());
        }
        text_[size_++] = c;
    }

    // Writes out what is gathered; false if this or an earlier write failed.
    bool write()
    {
        const wchar_t* next = text_;
        while (ok_ && size_ > 0) {
            DWORD written = 0;
            if (WriteConsoleW(console_, next, size_, &written, nullptr) == 0 || written == 0) {
                ok_ = false;
            } else {
                next += written;
                size_ -= written;
            }
        }
        size_ = 0;
        return ok_;
    }

private:
    HANDLE console_;
    wchar_t text_[1024];
    DWORD size_ = 0;
    bool ok_ = true;
};

// The console's own input code page once it is changed, else 0. A console
// event is handled on a thread of its own.
constinit std::atomic<UINT> first_input_code_page = 0;

void restore_input_code_page()
{
    const UINT code_page = first_input_code_page;
    if (code_page != 0) {
        SetConsoleCP(code_page);
    }
}

BOOL WINAPI on_console_event(DWORD)
{
    restore_input_code_page();
    return FALSE; // the next handler, in the end the system's, ends the process
}

} // namespace

bool is_console(stream to)
{
    return find(to).handle != nullptr;
}

bool write(stream to, std::string_view bytes)
{
    console_stream& s = find(to);
    wide_text text(s.handle);
    std::size_t i = 0;
    if (s.holding && !bytes.empty()) {
        s.holding = false;
        if (is_trail(static_cast<unsigned char>(bytes[0]))) {
            const char pair[2] = {s.held, bytes[0]};
            text.put(decode(pair));
            i = 1;
        } else {
            text.put(replacement);
        }
    }
    while (i < bytes.size()) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte < 0x80) {
            if (byte == '\n') {
                text.put(L'\r');
            }
            text.put(byte);
            i += 1;
        } else if (!is_lead(byte)) {
            text.put(byte == 0x80 ? euro_sign : replacement);
            i += 1;
        } else if (i + 1 == bytes.size()) {
            s.holding = true;
            s.held = bytes[i];
            i += 1;
        } else if (is_trail(static_cast<unsigned char>(bytes[i + 1]))) {
            text.put(decode(&bytes[i]));
            i += 2;
        } else {
            text.put(replacement);
            i += 1;
        }
    }
    return text.write();
}

bool write_held(stream to)
{
    console_stream& s = find(to);
    if (!s.holding) {
        return true;
    }
    s.holding = false;
    wide_text text(s.handle);
    text.put(replacement);
    return text.write();
}

void read_gbk()
{
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    DWORD mode = 0;
    if (GetConsoleMode(GetStdHandle(STD_INPUT_HANDLE), &mode) == 0) {
        return;
    }
    const UINT code_page = GetConsoleCP();
    if (code_page == 0 || code_page == gbk_code_page) {
        return;
    }
    // The way back is in place before the code page changes.
    first_input_code_page = code_page;
    if (std::atexit(restore_input_code_page) != 0 ||
        SetConsoleCtrlHandler(on_console_event, TRUE) == 0) {
        first_input_code_page = 0;
        return;
    }
    if (SetConsoleCP(gbk_code_page) == 0) {
        first_input_code_page = 0;
    }
}

} // namespace console::windows_console
