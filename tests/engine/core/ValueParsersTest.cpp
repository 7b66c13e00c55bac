/*
 * Checks parsedOrDefault, where the type of the default decides which form the text must have. The
 * result is either the value of the whole text or the unchanged default, never a mix of the two.
 */
#include "engine/core/ValueParsers.h"

#include <gtest/gtest.h>

namespace {

// The shared parsers take the exact forms; the default replaces a text that is empty or of
// another form as a whole.
TEST(ValueParsersTest, EachTypeTakesItsOwnFormOrKeepsTheDefault)
{
    EXPECT_TRUE(parsedOrDefault(QString("true"), false));
    EXPECT_FALSE(parsedOrDefault(QString("false"), true));
    // Words that do not match exactly fall back to the default. "False" with a default of true
    // therefore gives true, as the line after the loop shows.
    for (const char* text : {"True", "TRUE", "1", "yes", " true", ""})
        EXPECT_FALSE(parsedOrDefault(QString(text), false)) << "case-sensitive: " << text;
    EXPECT_TRUE(parsedOrDefault(QString("False"), true));

    EXPECT_EQ(parsedOrDefault(QString(" a "), QString("d")), " a ");
    EXPECT_EQ(parsedOrDefault(QString(), QString("d")), "d");
    // A character takes the first of a longer text; an empty text is the one that gives the
    // default.
    EXPECT_EQ(parsedOrDefault(QString("xyz"), QChar('d')), QChar('x'));
    EXPECT_EQ(parsedOrDefault(QString(), QChar('d')), QChar('d'));

    EXPECT_EQ(parsedOrDefault(QString(" -4 "), 9), -4);
    EXPECT_EQ(parsedOrDefault(QString("0x10"), 9), 9);
    EXPECT_EQ(parsedOrDefault(QString("-1"), 9u), 9u);
    EXPECT_EQ(parsedOrDefault(QString("4294967295"), 9u), 4294967295u);
    EXPECT_FLOAT_EQ(parsedOrDefault(QString("1e2"), 9.0f), 100.0f);
    EXPECT_FLOAT_EQ(parsedOrDefault(QString("1.5f"), 9.0f), 9.0f);

    // Both numbers are negative and appear in none of the texts, so a returned default cannot be
    // mistaken for a parsed range.
    const FloatRange range{-1, -2};
    // The bounds are kept in the order written, without swapping the larger first one.
    EXPECT_EQ(parsedOrDefault(QString("rand(5, 2)"), range), (FloatRange{5, 2}));
    for (const char* text : {"5", "rand(1)", "rand(1, x)", "RAND(1, 2)", "(1, 2)"})
        EXPECT_EQ(parsedOrDefault(QString(text), range), range) << text;
    EXPECT_EQ(parsedOrDefault(QString("rand(2, 8)"), UIntRange{1, 1}), (UIntRange{2, 8}));
    EXPECT_EQ(parsedOrDefault(QString("rand(2, -8)"), UIntRange{1, 1}), (UIntRange{1, 1}));

    EXPECT_EQ(parsedOrDefault(QString("(1, 2, 3)"), Int3{7, 7, 7}), (Int3{1, 2, 3}));
    // The two good components are dropped with the bad one: the result is the whole default and
    // not (1, 2, 7).
    EXPECT_EQ(parsedOrDefault(QString("(1, 2, x)"), Int3{7, 7, 7}), (Int3{7, 7, 7}));
    EXPECT_EQ(parsedOrDefault(QString("(1, 2)"), Float4{5, 5, 5, 5}), (Float4{5, 5, 5, 5}));
}

} // namespace
