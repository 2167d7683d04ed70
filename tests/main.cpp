/*
 * Lets GoogleTest take its own flags out of argv first, then configures the programs from what
 * remains and runs the tests; a configuration error exits with 2.
 */
#include "support/programs.hpp"

#include <gtest/gtest.h>

#include <exception>
#include <iostream>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    try {
        testing_support::configure_programs(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 2;
    }
    return RUN_ALL_TESTS();
}
