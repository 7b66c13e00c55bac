/*
 * Checks generated constants in static mode, where numbers and flags are usable at compile time
 * and no store is set up.
 */
#include "static/constants.h"

#include <gtest/gtest.h>

namespace {

TEST(StaticConstantsTest, EveryConstantIsALiteral)
{
    static_assert(SURVEY_COUNT == 3, "an int literal");
    static_assert(SURVEY_MAX_ANSWERS == 4000000000u, "an unsigned literal");
    static_assert(CONFIG_STATIC_CONSTANTS, "a boolean literal");
    EXPECT_FLOAT_EQ(SURVEY_DELAY, 0.001f);
    EXPECT_EQ(SURVEY_ADDRESS, QString("say \"hi\" to C:\\games"));
}

} // namespace
