// The scene tool refuses layouts whose pieces stand on nothing or whose drawings repeat: a table
// of layouts, each kept or refused with the rule it breaks named.
#include "SceneLayout.h"
#include "SceneRules.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

namespace {

struct RulesCase
{
    const char* name;
    // The layouts, each "level_7_<n>" in the order given.
    QStringList layouts;
    // Empty when the layouts keep the rules, else what the refusal names.
    QString refusal;
};

// A 20 x 12 crate whose lowest opaque row is 7 (the rows below it are clear, the row above the
// clear ones only faint), and a pear and a lemon of the same shape.
void writeDrawings(const QString& folder)
{
    QDir().mkpath(folder + "/sprites/art");
    QImage crate(20, 12, QImage::Format_ARGB32);
    crate.fill(Qt::transparent);
    for (int y = 0; y <= 7; ++y)
        for (int x = 0; x < 20; ++x)
            crate.setPixel(x, y, qRgba(120, 90, 60, 255));
    for (int x = 0; x < 20; ++x)
        crate.setPixel(x, 8, qRgba(120, 90, 60, 100));
    for (const char* art : {"crate", "pear", "lemon"})
        ASSERT_TRUE(crate.save(folder + "/sprites/art/" + art + ".png"));
}

const QString shelf = "surface shelf 0 100 50\n";
const QString floorBand = "surface floor 0 400 100 140\n";

const RulesCase rulesCases[] = {
    {"on a board", {shelf + "clutter crate 10 43\n"}, {}},
    {"on the board within the tolerance", {shelf + "clutter crate 10 39\nclutter crate 10 47\n"}, {}},
    {"above the board", {shelf + "clutter crate 10 38\n"}, "crate at 10 38 stands on no surface"},
    {"through the board", {shelf + "clutter crate 10 48\n"}, "crate at 10 48 stands on no surface"},
    {"in the floor's band", {floorBand + "item item_pear pear 300 120 fruit\n"}, {}},
    {"below the floor's band", {floorBand + "item item_pear pear 300 140 fruit\n"},
     "item_pear at 300 140 stands on no surface"},
    {"beside the board", {shelf + "clutter crate 95 43\n"}, "its middle at 105"},
    {"in a room without surfaces", {"clutter crate 10 43\n"}, "stands on no surface"},
    {"a drawing twice", {floorBand + "clutter crate 0 100\nclutter crate 50 100\n"}, {}},
    {"a drawing thrice",
     {floorBand + "clutter crate 0 100\nclutter crate 50 100\nclutter crate 90 100\n"},
     "crate is clutter more than twice"},
    {"an item drawn as clutter too",
     {floorBand + "clutter pear 0 100\nitem item_pear pear 50 100 fruit\n"},
     "pear of item_pear is shown elsewhere"},
    {"an item drawn in an earlier scene",
     {floorBand + "item item_pear pear 50 100 fruit\n",
      floorBand + "item item_pear_2 pear 50 100 fruit\nclutter lemon 0 100\n"},
     "level_7_2: the drawing pear of item_pear_2 is shown elsewhere"},
};

} // namespace

class SceneRulesTest : public testing::TestWithParam<RulesCase>
{
};

TEST_P(SceneRulesTest, KeepsOrRefusesTheLayouts)
{
    const RulesCase& test = GetParam();
    QTemporaryDir dir;
    writeDrawings(dir.filePath("art"));
    QList<SceneLayout> layouts;
    for (int i = 0; i < test.layouts.size(); ++i) {
        const QString fileName = dir.filePath(QStringLiteral("level_7_%1.txt").arg(i + 1));
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
        QTextStream(&file) << test.layouts.at(i);
        file.close();
        SceneLayout layout;
        ASSERT_TRUE(layout.read(fileName)) << qPrintable(layout.error());
        layouts.append(layout);
    }
    SceneRules rules(dir.filePath("art"));
    EXPECT_EQ(rules.check(layouts), test.refusal.isEmpty()) << qPrintable(rules.error());
    EXPECT_TRUE(rules.error().contains(test.refusal)) << qPrintable(rules.error());
}

INSTANTIATE_TEST_SUITE_P(Layouts, SceneRulesTest, testing::ValuesIn(rulesCases),
                         [](const testing::TestParamInfo<RulesCase>& info) {
                             QString name = info.param.name;
                             name.replace(QRegularExpression("[^A-Za-z0-9]"), "_");
                             return name.toStdString();
                         });

// What a maker needs to place a drawing is what the rules read of it: the crate's foot is its
// last fully opaque row, not the faint one below it.
TEST(SceneRulesMeasureTest, SaysADrawingsSizeFootAndMiddle)
{
    QTemporaryDir dir;
    writeDrawings(dir.filePath("art"));
    SceneRules rules(dir.filePath("art"));
    EXPECT_EQ(rules.measure("crate"), "crate: 20 x 12, foot at row 7, middle at column 10");
    EXPECT_EQ(rules.measure("plum"), "plum: cannot be read");
}
