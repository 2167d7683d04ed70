// Random cases for the differential tests: every case has its own random
// source, made from the run's seed, the test's name and the case's index, so
// that one case replays alone with
//
//     differential --gtest_filter=Suite.Name --seed=S --from=I --cases=1
//
// The seed, the first index and the count come from the command line
// (--seed=N, --from=N, --cases=N); the count given there replaces every
// test's own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace differential {

struct run_options {
    std::uint64_t seed = 20240917;
    std::uint64_t from = 0;
    std::uint64_t cases = 0; // 0: each test's own count
};

// Takes the three options out of argv; false on a malformed one.
bool parse_options(int& argc, char** argv);
const run_options& options();

// splitmix64: small, fast and good enough to spread the cases around.
class random {
public:
    explicit random(std::uint64_t state) : state_(state) {}

    std::uint64_t bits()
    {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
        z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
        return z ^ (z >> 31);
    }

    // 0 to n - 1, for n > 0.
    std::uint64_t below(std::uint64_t n) { return bits() % n; }

    // lo to hi, both included.
    long long between(long long lo, long long hi)
    {
        return lo + static_cast<long long>(below(static_cast<std::uint64_t>(hi - lo) + 1));
    }

    int between(int lo, int hi)
    {
        return static_cast<int>(between(static_cast<long long>(lo), static_cast<long long>(hi)));
    }

    bool coin() { return (bits() & 1) != 0; }

    // true with probability percent / 100.
    bool chance(unsigned percent) { return below(100) < percent; }

    // A value of 1 to 64 bits, its leading bit at a random place, with the
    // bits below it often in runs: all zeros, all ones, or random.
    std::uint64_t significand(int width);

private:
    std::uint64_t state_;
};

// Runs the test's cases: check(random&) returns an empty string for a case
// that agrees, and otherwise what it saw. A failure is reported with the
// seed and the index that replay it; after a few the rest are skipped.
template <class Check>
void run_cases(std::string_view test, std::uint64_t count, Check check);

// Reports the first line and the failures; the template's body.
void announce(std::string_view test, std::uint64_t count);
bool report(std::string_view test, std::uint64_t index, const std::string& failure);
random case_random(std::string_view test, std::uint64_t index);
std::uint64_t case_count(std::uint64_t own);

template <class Check>
void run_cases(std::string_view test, std::uint64_t count, Check check)
{
    count = case_count(count);
    announce(test, count);
    for (std::uint64_t i = options().from; i < options().from + count; ++i) {
        random r = case_random(test, i);
        const std::string failure = check(r);
        if (!failure.empty() && !report(test, i, failure)) {
            return;
        }
    }
}

// "0x" and the value in hexadecimal, width digits at least.
std::string hex(std::uint64_t value, int width = 1);

// A text for a failure message: whole where it is short, otherwise its
// start and end with its length (the case's index replays all of it).
std::string shown(std::string_view text);

} // namespace differential
