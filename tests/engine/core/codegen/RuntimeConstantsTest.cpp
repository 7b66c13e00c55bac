/*
 * Checks generated constants in the mode where macros look values up in a settings store, which
 * must exist between settings_init and settings_delete. Constants marked static are literals
 * instead and work without the store.
 */
#include "runtime/constants.h"

#include <gtest/gtest.h>

namespace {

TEST(RuntimeConstantsTest, MacrosReadTheRegisteredStore)
{
    // Stops here on failure, since the macros below read through the store.
    ASSERT_NE(settings_init(), nullptr);
    EXPECT_EQ(SURVEY_COUNT, 3);
    EXPECT_EQ(SURVEY_MAX_ANSWERS, 4000000000u);
    EXPECT_TRUE(SURVEY_LAUNCH_WEBSITE);
    EXPECT_FLOAT_EQ(SURVEY_DELAY, 0.25f);
    EXPECT_EQ(SURVEY_ADDRESS, QString("say \"hi\" to C:\\games"));
    EXPECT_FALSE(CONFIG_STATIC_CONSTANTS);
    EXPECT_FALSE(settings->contains("config_static_constants")) << "always a literal";
    EXPECT_FALSE(settings->contains("fixed_big")) << "static constants are not registered";
    settings_delete();
}

TEST(RuntimeConstantsTest, StaticConstantsAreLiterals)
{
    // No settings_init comes first, so these values cannot depend on it.
    EXPECT_FLOAT_EQ(FIXED_BIG, 100000.0f);
    EXPECT_FLOAT_EQ(FIXED_WHOLE, 2.0f);
    EXPECT_EQ(FIXED_TITLE, QString::fromUtf8("A \"quoted\" \\ caf\u00e9"));
    EXPECT_EQ(FIXED_LIVES, -2);
    EXPECT_FALSE(FIXED_ODD) << "a constant without a type is written as false";
}

} // namespace
