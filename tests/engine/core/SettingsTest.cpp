/*
 * Checks how a Constant brings its type, value and name into a fixed form when it is built, and
 * how Settings keeps constants by name and returns them through typed getters. The cases in the
 * table go straight through the Constant constructor, without a store. The Settings tests pass in
 * constants made with new and do not delete them, because the store takes them over; one of them
 * stores the same object twice to check that this ownership holds.
 */
#include "engine/core/Constant.h"
#include "engine/core/Settings.h"

#include <gtest/gtest.h>

namespace {

// The first two fields go into the constructor, the other two are what the constant must hold
// afterwards. The type is a plain int so that a case can use a number that names no type, such as
// 9.
struct NormaliseCase
{
    int type;
    const char* value;
    int storedType;
    const char* storedValue;
};

class ConstantNormaliseTest : public testing::TestWithParam<NormaliseCase> {};

TEST_P(ConstantNormaliseTest, StoresTheValueInTheFormOfItsType)
{
    const NormaliseCase& c = GetParam();
    const Constant constant("c", c.type, QString::fromUtf8(c.value), false);
    EXPECT_EQ(constant.type, c.storedType) << c.type << " " << c.value;
    EXPECT_EQ(constant.value, QString::fromUtf8(c.storedValue)) << c.type << " " << c.value;
}

// A value is kept as text when it fits its type and is replaced as a whole when it does not.
// 2147483648 is one more than a 32-bit int holds and gives "0", while 4294967295 is the largest
// unsigned value and stays. "1e5" keeps its spelling, but "nan" and "-inf" give "0.0", so a stored
// float is finite. Booleans are lowered to "true" or "false", with other words giving "false".
// Strings are untouched, and an unknown type becomes 0 with "false".
INSTANTIATE_TEST_SUITE_P(Cases, ConstantNormaliseTest, testing::Values(
    NormaliseCase{Constant::TYPE_INT, "-42", Constant::TYPE_INT, "-42"},
    NormaliseCase{Constant::TYPE_INT, "12abc", Constant::TYPE_INT, "0"},
    NormaliseCase{Constant::TYPE_INT, "2.5", Constant::TYPE_INT, "0"},
    NormaliseCase{Constant::TYPE_INT, "2147483648", Constant::TYPE_INT, "0"},
    NormaliseCase{Constant::TYPE_UINT, "4294967295", Constant::TYPE_UINT, "4294967295"},
    NormaliseCase{Constant::TYPE_UINT, "-3", Constant::TYPE_UINT, "0"},
    NormaliseCase{Constant::TYPE_FLOAT, "2.5", Constant::TYPE_FLOAT, "2.5"},
    NormaliseCase{Constant::TYPE_FLOAT, "1e5", Constant::TYPE_FLOAT, "1e5"},
    NormaliseCase{Constant::TYPE_FLOAT, "1.5f", Constant::TYPE_FLOAT, "0.0"},
    NormaliseCase{Constant::TYPE_FLOAT, "nan", Constant::TYPE_FLOAT, "0.0"},
    NormaliseCase{Constant::TYPE_FLOAT, "-inf", Constant::TYPE_FLOAT, "0.0"},
    NormaliseCase{Constant::TYPE_BOOLEAN, "TRUE", Constant::TYPE_BOOLEAN, "true"},
    NormaliseCase{Constant::TYPE_BOOLEAN, "False", Constant::TYPE_BOOLEAN, "false"},
    NormaliseCase{Constant::TYPE_BOOLEAN, "yes", Constant::TYPE_BOOLEAN, "false"},
    NormaliseCase{Constant::TYPE_STRING, " Ostrel \"1\" ", Constant::TYPE_STRING, " Ostrel \"1\" "},
    NormaliseCase{0, "7", 0, "false"},
    NormaliseCase{9, "7", 0, "false"}));

TEST(ConstantTest, TypeTextsAreReadInAnyLetterCase)
{
    // Letter case is ignored but the rest must match exactly: the longer word "boolean" and the
    // space before "int" both give 0, the number for no known type.
    const struct { const char* text; int type; } cases[] = {
        {"int", Constant::TYPE_INT}, {"UInt", Constant::TYPE_UINT}, {"FLOAT", Constant::TYPE_FLOAT},
        {"bool", Constant::TYPE_BOOLEAN}, {"String", Constant::TYPE_STRING}, {"boolean", 0},
        {" int", 0}, {"", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(Constant::typeFromString(c.text), c.type) << c.text;
}

TEST(ConstantTest, NamesKeepOnlyLettersDigitsAndUnderscores)
{
    EXPECT_EQ(Constant("my-sect_a.b", Constant::TYPE_INT, "1", false).name, QString("my_sect_a_b"));
    // Letters outside ASCII do not count as letters. The accented one gives one underscore and the
    // space after it another, hence two in a row.
    EXPECT_EQ(Constant(QString::fromUtf8("caf\u00e9 au lait"), Constant::TYPE_INT, "1", false).name,
              QString("caf__au_lait"));
    EXPECT_EQ(Constant("Survey_2", Constant::TYPE_INT, "1", true).name, QString("Survey_2"));
}

TEST(SettingsTest, TypedGettersAnswerOnlyForTheirType)
{
    Settings settings;
    // The settings own each constant from here on, so the test keeps no pointer to free.
    settings.setConstant(new Constant("i", Constant::TYPE_INT, "-7", false));
    // Larger than any 32-bit int, so the getter must not go through a signed value on its way.
    settings.setConstant(new Constant("u", Constant::TYPE_UINT, "4000000000", false));
    settings.setConstant(new Constant("f", Constant::TYPE_FLOAT, "0.25", false));
    settings.setConstant(new Constant("b", Constant::TYPE_BOOLEAN, "True", false));
    settings.setConstant(new Constant("s", Constant::TYPE_STRING, "true", false));
    // 12 names no type, so the constant is stored with type 0 and the value "false", whatever text
    // it was given.
    settings.setConstant(new Constant("x", 12, "true", false));

    EXPECT_EQ(settings.getInt("i"), -7);
    EXPECT_EQ(settings.getUInt("u"), 4000000000u);
    EXPECT_FLOAT_EQ(settings.getFloat("f"), 0.25f);
    EXPECT_EQ(settings.getString("s"), QString("true"));
    EXPECT_TRUE(settings.getBool("b"));
    EXPECT_TRUE(settings.getBool("s")) << "getBool reads any type";
    EXPECT_FALSE(settings.getBool("x")) << "an unknown type holds false";

    // The getters do not convert between types: a wrong type and a missing name give the same zero
    // or empty answer, so a caller who must tell them apart needs contains or getType.
    for (const char* name : {"u", "f", "b", "s", "x", "missing"})
        EXPECT_EQ(settings.getInt(name), 0) << name;
    for (const char* name : {"i", "f", "missing"})
        EXPECT_EQ(settings.getUInt(name), 0u) << name;
    for (const char* name : {"i", "u", "missing"})
        EXPECT_EQ(settings.getFloat(name), 0.0f) << name;
    for (const char* name : {"i", "b", "missing"})
        EXPECT_TRUE(settings.getString(name).isEmpty()) << name;
    EXPECT_FALSE(settings.getBool("missing"));

    EXPECT_EQ(settings.getType("f"), int(Constant::TYPE_FLOAT));
    EXPECT_EQ(settings.getType("x"), 0);
    // Zero stands both for a missing name and for a constant of unknown type, as x shows; contains
    // tells the two apart.
    EXPECT_EQ(settings.getType("missing"), 0);
    EXPECT_TRUE(settings.contains("x"));
    EXPECT_FALSE(settings.contains("I")) << "names match exactly";
    EXPECT_EQ(settings.getConstant("a-b"), nullptr) << "look-ups do not sanitise";
}

TEST(SettingsTest, ALaterConstantReplacesAnEarlierOneOfItsName)
{
    Settings settings;
    settings.setConstant(new Constant("speed", Constant::TYPE_INT, "1", false));
    // The type goes with the value: the name is now a float and nothing of the int is left.
    settings.setConstant(new Constant("speed", Constant::TYPE_FLOAT, "2.5", false));
    EXPECT_EQ(settings.getType("speed"), int(Constant::TYPE_FLOAT));
    EXPECT_FLOAT_EQ(settings.getFloat("speed"), 2.5f);
}

TEST(SettingsTest, StoringAHeldConstantAgainKeepsIt)
{
    Settings settings;
    auto* constant = new Constant("caption", Constant::TYPE_STRING, "Ostrel", false);
    settings.setConstant(constant);
    // The object already held is passed in again. Replacing it in the usual way would delete the
    // very constant being stored, so the store has to notice that both are the same.
    settings.setConstant(constant);
    ASSERT_EQ(settings.getConstant("caption"), constant);
    EXPECT_EQ(constant->value, QString("Ostrel"));

    // Renamed while held: it moves to its new name and is stored (and deleted) once.
    constant->name = "title";
    settings.setConstant(constant);
    EXPECT_FALSE(settings.contains("caption"));
    EXPECT_EQ(settings.getConstant("title"), constant);
    // A null pointer is ignored, and what is already held stays as it was.
    settings.setConstant(nullptr);
    EXPECT_EQ(settings.getString("title"), QString("Ostrel"));
}

} // namespace
