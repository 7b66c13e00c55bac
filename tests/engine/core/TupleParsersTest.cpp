/*
 * Checks the parsers that turn a text such as "(1.5, -2)", or separate component texts, into
 * tuples of two to four floats, ints or unsigned ints. They are all or nothing: a single bad
 * component gives the zero tuple and sets the flag to false. The float pairs run as a table of
 * cases, and the other types are checked directly at their limits.
 */
#include "engine/core/TupleParsers.h"

#include <gtest/gtest.h>

namespace {

struct Float2Case
{
    const char* text;
    Float2 value;
    bool ok;
};

class ParseFloat2Test : public testing::TestWithParam<Float2Case> {};

TEST_P(ParseFloat2Test, ParsesTupleText)
{
    const Float2Case& c = GetParam();
    // Starts as the opposite of the expected result, so a parser that never writes the flag fails
    // the case.
    bool ok = !c.ok;
    EXPECT_EQ(parseFloat2(QString::fromUtf8(c.text), &ok), c.value) << c.text;
    EXPECT_EQ(ok, c.ok) << c.text;
    // The flag is optional; with null the returned value must be the same as before.
    EXPECT_EQ(parseFloat2(QString::fromUtf8(c.text), nullptr), c.value) << "null flag: " << c.text;
}

// Spaces are accepted around a component inside the parentheses but not outside them. "(1, x)"
// gives (0, 0) and not (1, 0), since nothing of a failed text is kept.
INSTANTIATE_TEST_SUITE_P(Cases, ParseFloat2Test, testing::Values(
    Float2Case{"(1.5, -2)", {1.5f, -2.0f}, true},
    Float2Case{"(1.5,-2)", {1.5f, -2.0f}, true},
    Float2Case{"( 1.5 , -2 )", {1.5f, -2.0f}, true},
    Float2Case{"(1e2, 2)", {100.0f, 2.0f}, true},
    Float2Case{"1.5, -2", {0, 0}, false},
    Float2Case{" (1.5, -2)", {0, 0}, false},
    Float2Case{"(1.5, -2) ", {0, 0}, false},
    Float2Case{"(1, x)", {0, 0}, false},
    Float2Case{"(1, 2, 3)", {0, 0}, false},
    Float2Case{"", {0, 0}, false},
    Float2Case{"(", {0, 0}, false},
    Float2Case{")", {0, 0}, false}));

TEST(TupleParsersTest, IntegerTuplesRefuseWrongShapesAndValues)
{
    // An empty component, doubled parentheses, a decimal point and a hex number are each refused
    // for ints, even where the number itself would be whole, as in 1.0.
    const char* badInt2[] = {"(1,,2)", "()", "((1, 2))", "(1.0, 2)", "(0x10, 2)"};
    for (const char* text : badInt2) {
        bool ok = true;
        EXPECT_EQ(parseInt2(text, &ok), Int2()) << text;
        EXPECT_FALSE(ok) << text;
    }
    bool ok = true;
    EXPECT_EQ(parseInt3("(1, 2)", &ok), Int3());
    EXPECT_FALSE(ok);
    EXPECT_EQ(parseInt3("(1, 2, 3, 4)", &ok), Int3());
    EXPECT_FALSE(ok);
    EXPECT_EQ(parseInt3("(-1, 2, 3)", &ok), (Int3{-1, 2, 3}));
    EXPECT_TRUE(ok);
    // The minimum is written as -2147483647 - 1 because 2147483648, taken before its minus sign,
    // does not fit an int.
    EXPECT_EQ(parseInt4("(2147483647, -2147483648, 0, 1)", &ok), (Int4{2147483647, -2147483647 - 1, 0, 1}));
    EXPECT_TRUE(ok);
    EXPECT_EQ(parseInt2("(2147483648, 0)", &ok), Int2());
    EXPECT_FALSE(ok);
}

TEST(TupleParsersTest, UnsignedTuplesCoverTheWholeRange)
{
    bool ok = true;
    // A minus sign is refused and does not wrap: -1 must not turn into 4294967295.
    EXPECT_EQ(parseUInt4("(255, 255, 255, -1)", &ok), UInt4());
    EXPECT_FALSE(ok);
    EXPECT_EQ(parseUInt4("(0, 0, 0, 4294967295)", &ok), (UInt4{0, 0, 0, 4294967295u}));
    EXPECT_TRUE(ok);
    EXPECT_EQ(parseUInt4("(0, 0, 0, 4294967296)", &ok), UInt4());
    EXPECT_FALSE(ok);
    EXPECT_EQ(parseUInt2("(3, 4)", &ok), (UInt2{3, 4}));
    EXPECT_EQ(parseUInt3("(3, 4, 5)", &ok), (UInt3{3, 4, 5}));
    EXPECT_EQ(parseFloat3("(0.5, 1, 2)", &ok), (Float3{0.5f, 1, 2}));
    EXPECT_EQ(parseFloat4("(255, 255, 255, 128)", &ok), (Float4{255, 255, 255, 128}));
    EXPECT_TRUE(ok);
}

TEST(TupleParsersTest, ComponentFormsConvertInOrderAndStopAtTheFirstFailure)
{
    bool ok = false;
    // Spaces around a component given on its own are accepted, as they are inside a tuple.
    EXPECT_EQ(parseInt2("7", " 8 ", &ok), (Int2{7, 8}));
    EXPECT_TRUE(ok);
    // The 7 converts, yet the result is the zero tuple and not (7, 0).
    EXPECT_EQ(parseInt2("7", "x", &ok), Int2());
    EXPECT_FALSE(ok);
    EXPECT_EQ(parseFloat4("1", "2", "3", "4.5", &ok), (Float4{1, 2, 3, 4.5f}));
    EXPECT_TRUE(ok);
    EXPECT_EQ(parseUInt3("1", "-2", "3", &ok), UInt3());
    EXPECT_FALSE(ok);
    EXPECT_EQ(parseInt4("1", "2", "3", "4", nullptr), (Int4{1, 2, 3, 4}));
}

} // namespace
