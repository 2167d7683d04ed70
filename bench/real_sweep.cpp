// The real-number reader alone against the C library's strtod and strtof
// and, where its header is installed (Debian: libfast-float-dev), against
// fast_float, on the texts of a sweep: short numbers, 15 to 20 digits, the
// limits and halfway cases of float and double, exponents, infinities and
// NaNs, and long texts up to ten million digits.
//
//   bench_real_sweep names                  the sweep's inputs, one a line
//   bench_real_sweep text NAME              the input's text
//   bench_real_sweep time [FILE...]         ns a read by each reader, a line
//                                           an input; then each FILE of
//                                           texts, the last field of a line
//   bench_real_sweep count READER TYPE NAME REPEATS
//                                           reads NAME REPEATS times, for
//                                           callgrind to count
//
// READER is ours, strtod (strtof for float) or fast_float; TYPE is double
// (%lf) or float (%f).
#include "console/format/real_scan.hpp"
#include "console/stream/input.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#if __has_include(<fast_float/fast_float.h>)
#include <fast_float/fast_float.h>
#define BENCH_FAST_FLOAT 1
#else
#define BENCH_FAST_FLOAT 0
#endif

namespace {

// A text of the sweep: given, or made from a shape and a number of digits
// only when asked for, as the longest take a while to make.
struct input_text {
    std::string name;
    std::string given;
    char shape = 0; // 'i' integer part, 'f' fraction, 'z' leading zeros
    std::size_t count = 0;
};

// Digits that do not repeat soon, the same in every run.
std::string digits(std::size_t count)
{
    std::string text(count, '0');
    std::uint32_t state = 12345;
    for (char& c : text) {
        state = state * 1103515245u + 12345u;
        c = static_cast<char>('0' + (state >> 16) % 10);
    }
    return text;
}

std::string text_of(const input_text& input)
{
    std::string text;
    switch (input.shape) {
    case 'i':
        text = digits(input.count);
        text[0] = '7';
        return text;
    case 'f':
        text = "1.";
        return text.append(digits(input.count));
    case 'z':
        text = "0.";
        return text.append(input.count, '0').append("12345678901234567");
    default:
        return input.given;
    }
}

std::vector<input_text> sweep()
{
    std::vector<input_text> inputs = {
        {"2.5", "2.5"},
        {"0.1", "0.1"},
        {"-7", "-7"},
        {"1e3", "1e3"},
        {"pi", "3.141592653589793"},
        {"0.1+0.2", "0.30000000000000004"},
        {"15 digits", "123456.789012345"},
        {"17 digits", "1.2345678901234567"},
        {"19 digits", "1234567890123456789"},
        {"20 digits", "12345678901234567890"},
        {"largest double", "1.7976931348623157e308"},
        {"smallest normal double", "2.2250738585072014e-308"},
        {"below the smallest normal", "2.2250738585072011e-308"},
        {"smallest subnormal double", "4.9406564584124654e-324"},
        {"largest float", "3.4028234664e38"},
        {"smallest normal float", "1.17549435e-38"},
        {"smallest subnormal float", "1.40129846e-45"},
        {"2^53 + 1, a tie of double", "9007199254740993"},
        {"2^24 + 1, a tie of float", "16777217"},
        {"1 + 2^-53 + 2^-64, a tie of 64 bits",
         "1.0000000000000001110765125711399292640635394491255283355712890625"},
        {"1 + 2^-24, a tie of float", "1.000000059604644775390625"},
        {"just below half the smallest subnormal", "2.4703282292062327e-324"},
        {"1e23", "1e23"},
        {"7e22", "7e22"},
        {"1e308", "1e308"},
        {"1e-308", "1e-308"},
        {"1e400", "1e400"},
        {"1e-400", "1e-400"},
        {"inf", "inf"},
        {"-infinity", "-infinity"},
        {"nan", "nan"},
    };
    for (const std::size_t count : {100u, 800u, 5'000u, 20'000u, 1'000'000u, 10'000'000u}) {
        const std::string n = std::to_string(count);
        inputs.push_back({n + " digits, integer part", "", 'i', count});
        inputs.push_back({"1. and " + n + " digits", "", 'f', count});
        inputs.push_back({n + " leading zeros, then 17 digits", "", 'z', count});
    }
    return inputs;
}

template <class T>
T ours(const std::string& text)
{
    console::input in(text);
    if constexpr (sizeof(T) == sizeof(float)) {
        return console::scan_float(in).value;
    } else {
        return console::scan_double(in).value;
    }
}

template <class T>
T c_library(const std::string& text)
{
    if constexpr (sizeof(T) == sizeof(float)) {
        return std::strtof(text.c_str(), nullptr);
    } else {
        return std::strtod(text.c_str(), nullptr);
    }
}

#if BENCH_FAST_FLOAT
template <class T>
T fast_float_reader(const std::string& text)
{
    T value = 0;
    fast_float::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}
#endif

template <class T>
using reader = T (*)(const std::string&);

template <class T>
reader<T> named(std::string_view name)
{
    if (name == "ours") {
        return ours<T>;
    }
    if (name == "strtod") {
        return c_library<T>;
    }
#if BENCH_FAST_FLOAT
    if (name == "fast_float") {
        return fast_float_reader<T>;
    }
#endif
    return nullptr;
}

// Keeps the compiler from dropping a read whose value is not used.
volatile unsigned sink;

template <class T>
void use(T value)
{
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    sink = sink + bytes[0];
}

// The least time of five rounds, in ns for one pass over texts.
template <class T>
double nanoseconds(reader<T> read, const std::vector<const std::string*>& texts)
{
    using clock = std::chrono::steady_clock;
    long repeats = 1;
    double best = 0;
    for (int round = 0; round < 5;) {
        const auto start = clock::now();
        for (long r = 0; r < repeats; ++r) {
            for (const std::string* text : texts) {
                use(read(*text));
            }
        }
        const double ns = std::chrono::duration<double, std::nano>(clock::now() - start).count();
        if (ns < 2e7 && repeats < (1L << 30)) { // under 20 ms: too short to time
            repeats *= 2;
            continue;
        }
        const double each = ns / static_cast<double>(repeats);
        best = round == 0 ? each : std::min(best, each);
        ++round;
    }
    return best;
}

// One line: name, then ns a text for ours, strtod and fast_float ("-" without it),
// for double and then for float.
void time_line(const std::string& name, const std::vector<const std::string*>& texts)
{
    const auto n = static_cast<double>(texts.size());
    std::printf("%s", name.c_str());
    for (const char* reader_name : {"ours", "strtod", "fast_float"}) {
        const reader<double> read = named<double>(reader_name);
        read ? std::printf("\t%.1f", nanoseconds(read, texts) / n) : std::printf("\t-");
    }
    for (const char* reader_name : {"ours", "strtod", "fast_float"}) {
        const reader<float> read = named<float>(reader_name);
        read ? std::printf("\t%.1f", nanoseconds(read, texts) / n) : std::printf("\t-");
    }
    std::printf("\n");
    std::fflush(stdout);
}

// The last field of each line of a file of texts, blank-separated.
std::vector<std::string> texts_of(const char* path)
{
    std::vector<std::string> texts;
    std::FILE* file = std::fopen(path, "r");
    if (file == nullptr) {
        std::fprintf(stderr, "bench_real_sweep: cannot read %s\n", path);
        std::exit(1);
    }
    char line[4096];
    while (std::fgets(line, sizeof line, file) != nullptr) {
        std::string_view l(line);
        while (!l.empty() && (l.back() == '\n' || l.back() == '\r')) {
            l.remove_suffix(1);
        }
        const std::size_t blank = l.find_last_of(' ');
        texts.emplace_back(blank == std::string_view::npos ? l : l.substr(blank + 1));
    }
    std::fclose(file);
    return texts;
}

const input_text* find(const std::vector<input_text>& inputs, std::string_view name)
{
    for (const input_text& i : inputs) {
        if (i.name == name) {
            return &i;
        }
    }
    return nullptr;
}

template <class T>
int count(std::string_view reader_name, const std::string& text, long repeats)
{
    const reader<T> read = named<T>(reader_name);
    if (read == nullptr) {
        return 2;
    }
    for (long r = 0; r < repeats; ++r) {
        use(read(text));
    }
    return 0;
}

int usage()
{
    std::fprintf(stderr, "usage: bench_real_sweep names | text NAME | time [FILE...] |"
                         " count READER TYPE NAME REPEATS\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const std::vector<input_text> inputs = sweep();
    if (args.size() == 1 && args[0] == "names") {
        for (const input_text& i : inputs) {
            std::printf("%s\n", i.name.c_str());
        }
        return 0;
    }
    if (args.size() == 2 && args[0] == "text") {
        const input_text* i = find(inputs, args[1]);
        if (i == nullptr) {
            return usage();
        }
        const std::string text = text_of(*i);
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::printf("\n");
        return 0;
    }
    if (!args.empty() && args[0] == "time") {
        std::vector<const std::string*> ordinary;
        for (const input_text& i : inputs) {
            const std::string text = text_of(i);
            time_line(i.name, {&text});
            if (i.shape == 0 && i.given.size() <= 25) {
                ordinary.push_back(&i.given);
            }
        }
        time_line("all the short ones above, one after another", ordinary);
        for (std::size_t f = 1; f < args.size(); ++f) {
            const std::vector<std::string> texts = texts_of(argv[f + 1]);
            std::vector<const std::string*> each;
            for (const std::string& t : texts) {
                each.push_back(&t);
            }
            time_line(std::string(args[f]) + " (" + std::to_string(texts.size()) + " texts)", each);
        }
        return 0;
    }
    if (args.size() == 5 && args[0] == "count") {
        const input_text* i = find(inputs, args[3]);
        const long repeats = std::atol(argv[5]);
        if (i == nullptr) {
            return usage();
        }
        const std::string text = text_of(*i);
        return args[2] == "float" ? count<float>(args[1], text, repeats)
                                  : count<double>(args[1], text, repeats);
    }
    return usage();
}
