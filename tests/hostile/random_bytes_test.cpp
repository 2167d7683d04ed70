// Random input, from a fixed seed so that a failure can be repeated: every
// program must end by itself with a defined outcome, whatever it is fed.
#include "hostile/program_facts.hpp"
#include "support/conformance.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

namespace {

using hostile::program_facts;
using testing_support::command_for;
using testing_support::hex_bytes;

// std::mt19937 gives the same numbers everywhere; the distributions of
// <random> do not, so the draws below use its output directly.
class draws {
public:
    explicit draws(std::uint32_t seed) : engine_(seed) {}
    std::size_t below(std::size_t n) { return engine_() % n; }
    char byte() { return static_cast<char>(engine_() & 0xff); }
    char one_of(std::string_view bytes) { return bytes[below(bytes.size())]; }

private:
    std::mt19937 engine_;
};

// The bytes that mean something to a number reader, so that random text
// reaches past the first byte of a number often.
constexpr std::string_view number_bytes = " \t\n\v\f\r+-0123456789.eEpPxXabcdfABCDFinfINFtyTYaA";

std::string random_input(draws& d)
{
    // Mostly short inputs, sometimes one longer than a stdio buffer.
    const std::size_t size = d.below(8) == 0 ? 4096 + d.below(8192) : d.below(48);
    std::string input;
    switch (d.below(3)) {
    case 0: // any bytes
        for (std::size_t i = 0; i < size; ++i) {
            input += d.byte();
        }
        break;
    case 1: // bytes of numbers in a random order
        for (std::size_t i = 0; i < size; ++i) {
            input += d.one_of(number_bytes);
        }
        break;
    default: // a number with a few bytes changed or dropped
        input = d.one_of("+- ") + std::string("0x1234567890.5e-3 9876543210 ff");
        for (std::size_t changes = d.below(4); changes > 0; --changes) {
            const std::size_t at = d.below(input.size());
            if (d.below(2) == 0) {
                input[at] = d.below(2) == 0 ? d.byte() : d.one_of(number_bytes);
            } else {
                input.erase(at, 1);
            }
        }
        input.resize(std::min(input.size(), d.below(input.size() + 1) + 8));
        break;
    }
    return input;
}

constexpr int runs_per_program = 60;

class RandomBytes : public ::testing::TestWithParam<program_facts> {};

TEST_P(RandomBytes, EveryRunEndsWithADefinedOutcome)
{
    const program_facts& p = GetParam();
    // One seed per program, so that its runs do not depend on the others.
    std::uint32_t seed = 20240601;
    for (const char c : p.name) {
        seed = seed * 31 + static_cast<unsigned char>(c);
    }
    draws d(seed);
    for (int run = 0; run < runs_per_program; ++run) {
        const std::string input = random_input(d);
        const auto r = testing_support::run({command_for(p.name), input});
        const std::string name = "run " + std::to_string(run) + " of seed " + std::to_string(seed) +
                                 ", input " + hex_bytes(input.substr(0, 96)) +
                                 (input.size() > 96 ? " ..." : "");
        hostile::expect_defined_outcome(p, r, name);
        if (HasFailure()) {
            return; // one failing input is enough to name
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, RandomBytes, ::testing::ValuesIn(hostile::all_programs()),
                         [](const auto& info) { return info.param.name; });

} // namespace
