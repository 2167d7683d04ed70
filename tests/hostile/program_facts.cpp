/*
 * Holds one finished run of a program to that program's known prompts and failure messages. Checks
 * that apply to every run come first; the exit status then picks the success checks or the failure
 * checks. Expected text passes through as_written before it is compared with the raw output.
 */
#include "hostile/program_facts.hpp"

#include "support/conformance.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace hostile {

using testing_support::as_written;
using testing_support::hex_bytes;

// A failed ASSERT leaves only this function, so a caller that loops over inputs must test
// HasFailure itself to stop.
void expect_defined_outcome(const program_facts& p, const testing_support::outcome& r,
                            const std::string& input_name)
{
    SCOPED_TRACE(p.name + " on " + input_name);
    ASSERT_FALSE(r.timed_out) << "did not end by itself";
    ASSERT_EQ(r.signal, 0) << "ended by signal " << r.signal;
    ASSERT_TRUE(r.status == 0 || r.status == 1) << "status " << r.status;

    std::string all_prompts;
    // Prompts "a" and "b" give the entries "a" and "ab".
    std::vector<std::string> shown_before_failure; // the prompts up to each read
    for (const std::string& prompt : p.prompts) {
        all_prompts += as_written(prompt);
        shown_before_failure.push_back(all_prompts);
    }
    EXPECT_TRUE(r.out.starts_with(p.prompts.empty() ? "" : as_written(p.prompts.front())))
        << "stdout does not begin with the prompt: " << hex_bytes(r.out);
    if (r.status == 0) {
        EXPECT_EQ(r.err, "") << "stderr after a success: " << hex_bytes(r.err);
        // The strict size comparison rejects a success that printed its prompts and nothing more.
        EXPECT_TRUE(r.out.starts_with(all_prompts) && r.out.size() > all_prompts.size())
            << "a success without a result after the prompts: " << hex_bytes(r.out);
        return;
    }
    const bool known_message =
        std::any_of(p.failures.begin(), p.failures.end(),
                    [&](const std::string& m) { return r.err == as_written(m); });
    EXPECT_TRUE(known_message) << "stderr of a failure: " << hex_bytes(r.err);
    // Whole strings are compared, so a prompt cut short fails too.
    const bool only_prompts = std::find(shown_before_failure.begin(), shown_before_failure.end(),
                                        r.out) != shown_before_failure.end();
    EXPECT_TRUE(only_prompts) << "stdout of a failure holds more than the prompts: "
                              << hex_bytes(r.out);
}

} // namespace hostile
