// The fixed-point printer. The expected texts are the exact binary values
// rounded to the given decimals with ties to even, worked out apart from the
// code under test.
#include "console/number/fixed.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace {

// Each test fills a local table with a value, a count of decimals and the expected text, and hands
// its rows one by one to the shared check, which compares the printed text with the expected one.
// The tables cover ties, values just off a tie, very long integer parts, signs and non-finite
// values. A row holds its text as a view, so a string built at run time must outlive the table.
struct fixed_case {
    double value;
    int decimals;
    std::string_view text;
};

// Failures are reported from this one place for all tables, so the message has to identify the
// row. Hexfloat shows the exact double, which tells 0x1p-7 from its nextafter neighbours. EXPECT
// rather than ASSERT lets the later rows still run.
void expect_prints(const fixed_case& c)
{
    EXPECT_EQ(console::fixed(c.value, c.decimals).view(), c.text)
        << std::hexfloat << c.value << " with " << c.decimals << " decimals";
}

// 0x1p-7 is exactly 0.0078125, midway between 0.007812 and 0.007813, and the even last digit wins.
// Three times that, 0.0234375, goes up to 0.023438 by the same rule.
TEST(Fixed, RoundsExactTiesToEven)
{
    const fixed_case cases[] = {
        // 2^-7 and 3 * 2^-7 end in 5 at the seventh decimal.
        {0x1p-7, 6, "0.007812"},
        {0x3p-7, 6, "0.023438"},
        {2.0078125, 6, "2.007812"},
        {-2.0078125, 6, "-2.007812"},
        {125663.6015625, 6, "125663.601562"},
        {0.125, 2, "0.12"},
        {0.375, 2, "0.38"},
        {-0.125, 2, "-0.12"},
        {4.875, 2, "4.88"},
        {210.125, 2, "210.12"},
        {537.625, 2, "537.62"},
        {0x1p-7, 3, "0.008"},
        {0.25, 1, "0.2"},
        {0.5, 0, "0"},
        {1.5, 0, "2"},
        {2.5, 0, "2"},
        // The neighbours of a tie are no ties.
        {std::nextafter(0x1p-7, 1.0), 6, "0.007813"},
        {std::nextafter(0x1p-7, 0.0), 6, "0.007812"},
    };
    for (const auto& c : cases) {
        expect_prints(c);
    }
}

// A decimal text ending in 5 is no tie: its double lies above or below it.
TEST(Fixed, RoundsTheBinaryValueNotItsDecimalName)
{
    // Rounding the decimal names half to even would give 0.02 for both 0.015 and 0.025; the
    // doubles lie just below and just above, hence 0.01 and 0.03.
    const fixed_case cases[] = {
        {0.0000005, 6, "0.000000"}, // 4.99999999999999977e-7
        {0.0000015, 6, "0.000002"},
        {1.0000005, 6, "1.000001"},
        {0.005, 2, "0.01"},
        {0.015, 2, "0.01"},
        {0.025, 2, "0.03"},
        {2.675, 2, "2.67"},
        {9.995, 2, "9.99"},
        {0.35, 1, "0.3"},
        {0.45, 1, "0.5"},
        // A carry through every digit.
        {0.9999995, 6, "1.000000"},
        {999999.9999999, 6, "1000000.000000"},
    };
    for (const auto& c : cases) {
        expect_prints(c);
    }
}

// DBL_MAX is a whole number, so these digits are its exact value.
const std::string dbl_max_digits =
    "17976931348623157081452742373170435679807056752584499659891747680315726078002853876058955"
    "86327668781715404589535143824642343213268894641827684675467035375169860499105765512820762"
    "45490090389328944075868508455133942304583236903222948165808559332123348274797826204144723"
    "168738177180919299881250404026184124858368";

TEST(Fixed, PrintsEveryIntegerDigit)
{
    // Catches a digit lost or doubled in the split literal before it can pass for a printer error.
    ASSERT_EQ(dbl_max_digits.size(), 309u);
    // Named strings, because the rows only view them: a temporary would be gone before the loop
    // reads it.
    const std::string dbl_max_text = dbl_max_digits + ".000000";
    const std::string minus_dbl_max_text = "-" + dbl_max_text;
    // 1e22 is exactly representable but 1e23 is not, so its row expects the digits of the nearest
    // double.
    const fixed_case cases[] = {
        {0x1p100, 6, "1267650600228229401496703205376.000000"},
        {1e22, 6, "10000000000000000000000.000000"},
        {1e23, 6, "99999999999999991611392.000000"},
        {123456789012345678901234567890.0, 2, "123456789012345677877719597056.00"},
        {static_cast<double>(FLT_MAX), 6, "340282346638528859811704183484516925440.000000"},
        {0x1p1023, 0,
         "89884656743115795386465259539451236680898848947115328636715040578866337902750481566354238"
         "66120376801056005693993569667882939488440720831124642371531973706218888394671243274263815"
         "11098006230470597265414760425028844190753411712314407369565552704136185816752553422931491"
         "19973622969239858152417678164812112068608"},
        {DBL_MAX, 6, dbl_max_text},
        {-DBL_MAX, 6, minus_dbl_max_text},
    };
    for (const auto& c : cases) {
        expect_prints(c);
    }
}

// The sign survives rounding to zero, and -0.0 needs its sign bit looked at, since it compares
// equal to 0.0.
TEST(Fixed, WritesTheSignOfEveryNegativeValue)
{
    const fixed_case cases[] = {
        {-0.0, 6, "-0.000000"},
        {-0.0, 2, "-0.00"},
        {-0.0, 0, "-0"},
        {0.0, 6, "0.000000"},
        {-1e-7, 6, "-0.000000"},
        {-0.0000005, 6, "-0.000000"},
        {-0.004, 2, "-0.00"},
        {-0.4, 0, "-0"},
        {-0.5, 0, "-0"},
        {-0x1p-1074, 6, "-0.000000"},
        {0x1p-1074, 6, "0.000000"},
        {-2.5, 6, "-2.500000"},
    };
    for (const auto& c : cases) {
        expect_prints(c);
    }
}

TEST(Fixed, PrintsInfinitiesAndNan)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Infinity keeps its sign while a NaN prints without one even when its sign bit is set; the
    // decimals change neither.
    const fixed_case cases[] = {
        {inf, 6, "inf"},
        {-inf, 6, "-inf"},
        {inf, 2, "inf"},
        {-inf, 2, "-inf"},
        {nan, 6, "nan"},
        {std::copysign(nan, -1.0), 6, "nan"},
        {std::copysign(nan, -1.0), 2, "nan"},
    };
    for (const auto& c : cases) {
        expect_prints(c);
    }
}

} // namespace
