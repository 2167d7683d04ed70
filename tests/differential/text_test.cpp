// The conversions of real-number texts against the C library on the same
// text: scan_float against strtof, scan_double against strtold rounded to
// double, and to_binary at binary64 against strtod and at extended80
// against strtold's bits. Values are compared bit for bit, NaNs as NaNs.
//
// Most texts are written from binary values worked out exactly: a value of
// float, double or extended, the midpoint between two neighbours, or that
// midpoint moved a little, by a binary fraction or in a far decimal digit,
// some beyond the digits a reader keeps. The rest are random digits, long
// texts, hexadecimal texts, far-out exponents, infinities and NaNs.
#include "numeral.hpp"
#include "random_cases.hpp"
#include "texts.hpp"
#include "x87.hpp"

#include "console/format/real_scan.hpp"
#include "console/number/text_to_binary.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace differential {
namespace {

template <class T>
console::read_result<T> scanned(console::read_result<T> (*scan)(console::input&),
                                const std::string& text, bool& whole)
{
    console::input in(text);
    const auto result = scan(in);
    whole = in.peek() == console::end_of_input;
    return result;
}

template <class T, class Bits>
std::string compare(const char* what, const T want, const T got)
{
    if (std::isnan(want) ? std::isnan(got)
                         : std::bit_cast<Bits>(want) == std::bit_cast<Bits>(got)) {
        return {};
    }
    return std::string(what) + "\n  want: " + hex(std::bit_cast<Bits>(want), 2 * sizeof(Bits)) +
           "\n  got:  " + hex(std::bit_cast<Bits>(got), 2 * sizeof(Bits));
}

// What each conversion of a text must give.
struct expected {
    float nearest_float;
    double twice_rounded; // to 64 bits, then to double
    double nearest_double;
    x87_bits nearest_extended;

    friend bool operator==(const expected& a, const expected& b)
    {
        return std::bit_cast<std::uint32_t>(a.nearest_float) ==
                   std::bit_cast<std::uint32_t>(b.nearest_float) &&
               std::bit_cast<std::uint64_t>(a.twice_rounded) ==
                   std::bit_cast<std::uint64_t>(b.twice_rounded) &&
               std::bit_cast<std::uint64_t>(a.nearest_double) ==
                   std::bit_cast<std::uint64_t>(b.nearest_double) &&
               a.nearest_extended == b.nearest_extended;
    }
};

expected from_c_library(const std::string& text)
{
    const char* c_text = text.c_str();
    const long double extended = std::strtold(c_text, nullptr);
    return {std::strtof(c_text, nullptr), static_cast<double>(extended),
            std::strtod(c_text, nullptr), bits_of(extended)};
}

std::uint64_t interchange(const binary_value& v, int fraction_bits, int width)
{
    const std::uint64_t sign = v.negative ? std::uint64_t{1} << (width - 1) : 0;
    const std::uint64_t fraction = v.significand & ((std::uint64_t{1} << fraction_bits) - 1);
    return sign | static_cast<std::uint64_t>(v.biased_exponent) << fraction_bits | fraction;
}

// For a hexadecimal numeral: glibc's strto* misround some hexadecimal texts
// with a subnormal result, so these are worked out here.
expected exactly(const numeral& n)
{
    const binary_value e = round_hex(n, 64, 16383);
    const auto sign_exponent =
        static_cast<std::uint16_t>((e.negative ? 0x8000 : 0) | e.biased_exponent);
    const x87_bits extended{sign_exponent,
                            e.biased_exponent == 0x7fff ? std::uint64_t{1} << 63 : e.significand};
    return {std::bit_cast<float>(
                static_cast<std::uint32_t>(interchange(round_hex(n, 24, 127), 23, 32))),
            static_cast<double>(to_long_double(extended)),
            std::bit_cast<double>(interchange(round_hex(n, 53, 1023), 52, 64)), extended};
}

int hex_texts = 0;
int misrounded_by_c_library = 0;

// text is the numeral n spelled out, or with no numeral a text of its own.
std::string check_text(std::string text, const numeral* n, const console::number_digits* digits)
{
    char* end = nullptr;
    std::strtold(text.c_str(), &end);
    if (end != text.c_str() + text.size()) {
        return "strtold stopped at byte " + std::to_string(end - text.c_str()) + " of " +
               shown(text);
    }
    expected want = from_c_library(text);
    if (n != nullptr && n->hex) {
        const expected exact = exactly(*n);
        ++hex_texts;
        if (!(exact == want)) {
            ++misrounded_by_c_library;
            want = exact;
        }
    }
    bool whole = false;
    const auto f = scanned(console::scan_float, text, whole);
    if (!f.ok || !whole) {
        return "scan_float did not read all of " + shown(text);
    }
    std::string failure = compare<float, std::uint32_t>("scan_float", want.nearest_float, f.value);
    const auto d = scanned(console::scan_double, text, whole);
    if (failure.empty() && (!d.ok || !whole)) {
        return "scan_double did not read all of " + shown(text);
    }
    if (failure.empty()) {
        failure = compare<double, std::uint64_t>("scan_double", want.twice_rounded, d.value);
    }
    if (failure.empty() && digits != nullptr) {
        const auto bits = console::interchange_bits(console::binary64,
                                                    console::to_binary(*digits, console::binary64));
        failure = compare<double, std::uint64_t>("to_binary binary64", want.nearest_double,
                                                 std::bit_cast<double>(bits));
    }
    if (failure.empty() && digits != nullptr) {
        const x87_bits got =
            bits_of(console::to_extended(console::to_binary(*digits, console::extended80)));
        if (!agree(want.nearest_extended, got)) {
            failure = "to_binary extended80\n  want: " + show(want.nearest_extended) +
                      "\n  got:  " + show(got);
        }
    }
    return failure.empty() ? failure : shown(text) + "\n" + failure;
}

TEST(TextToBinary, AgreesWithTheCLibrary)
{
    std::vector<std::uint8_t> values;
    run_cases("TextToBinary.AgreesWithTheCLibrary", 150000, [&values](random& r) {
        if (r.chance(2)) {
            return check_text(special_text(r), nullptr, nullptr);
        }
        numeral n = r.chance(60) ? near_value(r) : random_numeral(r);
        n.negative = r.coin();
        const console::number_digits digits = digits_of(n, values);
        return check_text(spelled(r, n), &n, &digits);
    });
    std::printf("hexadecimal texts: %d, misrounded by the C library: %d (checked against the exact "
                "rounding instead)\n",
                hex_texts, misrounded_by_c_library);
}

} // namespace
} // namespace differential
