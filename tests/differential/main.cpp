/*
 * Strips GoogleTest's flags, then the run's own options, and runs the tests.
 */
#include "random_cases.hpp"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (!differential::parse_options(argc, argv)) {
        return 2;
    }
    return RUN_ALL_TESTS();
}
