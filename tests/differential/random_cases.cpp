/*
 * Keeps the run's options, gives each case its random source and reports disagreements. Options
 * must be parsed before tests run, because the seed, range and replay hints are read from the
 * shared settings. A test first calls announce, which clears the shared failure count, then draws
 * a source per index and calls report for a mismatch until that returns false.
 */
#include "random_cases.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace differential {

namespace {

run_options given;
int failures = 0;
constexpr int failures_shown = 10;

// False means either another option or a bad number; the caller tells them apart by the prefix.
// Base 0 lets values be decimal, 0x hexadecimal or octal.
bool take(const char* arg, const char* name, std::uint64_t& value)
{
    const std::size_t length = std::strlen(name);
    if (std::strncmp(arg, name, length) != 0) {
        return false;
    }
    char* end = nullptr;
    value = std::strtoull(arg + length, &end, 0);
    return end != arg + length && *end == '\0';
}

} // namespace

bool parse_options(int& argc, char** argv)
{
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strncmp(arg, "--seed=", 7) == 0 || std::strncmp(arg, "--from=", 7) == 0 ||
            std::strncmp(arg, "--cases=", 8) == 0) {
            // The prefix already matched one of the three, so three refusals mean its number is
            // malformed.
            if (!take(arg, "--seed=", given.seed) && !take(arg, "--from=", given.from) &&
                !take(arg, "--cases=", given.cases)) {
                std::fprintf(stderr, "malformed option: %s\n", arg);
                return false;
            }
        } else {
            // kept never passes i, so moving arguments down overwrites none still to be read.
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    argv[argc] = nullptr;
    return true;
}

const run_options& options()
{
    return given;
}

std::uint64_t random::significand(int width)
{
    const int length = between(1, width);
    // Length 64 is apart because shifting a 64-bit value by 64 is undefined.
    std::uint64_t value = length == 64 ? bits() : bits() & ((std::uint64_t{1} << length) - 1);
    // Fixes the length exactly and rules out zero.
    value |= std::uint64_t{1} << (length - 1);
    if (length > 2 && chance(40)) {
        // A run of equal bits under a random head.
        const int run = between(1, length - 1);
        // The run is shorter than the value, so the leading bit survives: with run 5, 10110110
        // becomes 10111111 or 10100000.
        const std::uint64_t run_mask = (std::uint64_t{1} << run) - 1;
        value = coin() ? value | run_mask : value & ~run_mask;
    }
    return value;
}

void announce(std::string_view test, std::uint64_t count)
{
    std::printf("%.*s: seed %llu, cases %llu to %llu\n", static_cast<int>(test.size()), test.data(),
                static_cast<unsigned long long>(given.seed),
                static_cast<unsigned long long>(given.from),
                static_cast<unsigned long long>(given.from + count - 1));
    std::fflush(stdout);
    failures = 0;
}

bool report(std::string_view test, std::uint64_t index, const std::string& failure)
{
    // ADD_FAILURE does not end the test, so later cases still run until the limit is reached.
    ADD_FAILURE() << test << " case " << index << " (--seed=" << given.seed << " --from=" << index
                  << " --cases=1)\n"
                  << failure;
    if (++failures == failures_shown) {
        ADD_FAILURE() << test << ": stopped after " << failures_shown << " failures";
        return false;
    }
    return true;
}

random case_random(std::string_view test, std::uint64_t index)
{
    std::uint64_t state = given.seed;
    for (const char c : test) {
        state = (state ^ static_cast<unsigned char>(c)) * 0x100000001b3;
    }
    // The multiplier is odd, so different indexes of a test start from different states. The extra
    // mixing pass keeps neighbouring cases from sharing shifted sequences.
    random mix(state ^ (index * 0xd1342543de82ef95));
    return random(mix.bits());
}

std::uint64_t case_count(std::uint64_t own)
{
    return given.cases != 0 ? given.cases : own;
}

std::string hex(std::uint64_t value, int width)
{
    char text[24];
    // Sixteen digits with the prefix and terminator take 19 of the 24 bytes.
    std::snprintf(text, sizeof text, "0x%0*llx", width, static_cast<unsigned long long>(value));
    return text;
}

std::string shown(std::string_view text)
{
    if (text.size() <= 160) {
        return '"' + std::string(text) + '"';
    }
    return '"' + std::string(text.substr(0, 80)) + "..." +
           std::string(text.substr(text.size() - 60)) + "\" (" + std::to_string(text.size()) +
           " bytes)";
}

} // namespace differential
