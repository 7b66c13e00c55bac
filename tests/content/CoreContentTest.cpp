// The game's constants and the final battle's paths as the build packs them.
#include "support/MountedPack.h"
#include "support/PackBuilder.h"

#include "engine/core/BezierPath.h"
#include "engine/core/Constant.h"
#include "engine/core/FileListHandler.h"
#include "engine/core/PathXmlHandler.h"
#include "engine/core/PointPath.h"
#include "engine/core/Settings.h"
#include "engine/core/SettingsReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

namespace {

// Mounts the built pack anew for each test and reads its XML through the engine's own parsers, so
// a failure points at the packed content or at its reader. One test fills a settings table and
// checks values and types. The other follows the path list to its files, gathers the paths in one
// hash by id, then checks each round's geometry from the ends of its curves.
class CoreContentTest : public testing::Test
{
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test parses files from a
    // pack that did not mount.
    void SetUp() override { ASSERT_TRUE(m_pack.isMounted()) << qPrintable(gamePackPath()); }

    MountedPack m_pack{gamePackPath()};
};

TEST_F(CoreContentTest, TheGameConstantsHaveTheirTypes)
{
    Settings settings;
    QMap<QString, QString> macros;
    SettingsReader reader(&settings, &macros, "global");
    ASSERT_TRUE(reader.parse("xml/runtime_constants.xml", true, false));
    EXPECT_EQ(settings.getString("i18n_window_caption"), QString("Ostrel"));
    EXPECT_EQ(settings.getString("i18n_default_player_name"), QString("Player"));
    // The value false alone would not show that the constant was stored as a boolean, so its type
    // is checked too.
    EXPECT_EQ(settings.getType("survey_launch_website"), int(Constant::TYPE_BOOLEAN));
    EXPECT_FALSE(settings.getBool("survey_launch_website"));
    EXPECT_TRUE(settings.contains("config_static_constants"));
}

TEST_F(CoreContentTest, TheFinalBattlePathsAreListedAndRead)
{
    FileListHandler list;
    list.parse("xml/final_battle_paths.xml", true, false);
    ASSERT_EQ(list.files(), QStringList{"xml/final_battle/paths.xml"});
    QHash<QString, Path*> paths;
    for (const QString& file : list.files()) {
        PathXmlHandler handler(&paths);
        EXPECT_TRUE(handler.parse(file, true, false)) << file.toStdString();
    }
    // Every round's cards start on their places in a row and end on each other's places, so
    // that every card moves; the first round glides along point paths, the others along Bezier
    // paths, those of the second round in two segments.
    const struct { int cards; bool bezier; unsigned points; } rounds[] = {
        {3, false, 3}, {3, true, 7}, {4, true, 4}, {5, true, 4}};
    // The loop below looks paths up by expected id only; this total of 15 is what catches an extra
    // one.
    EXPECT_EQ(paths.size(), 3 + 3 + 4 + 5);
    for (int r = 0; r < int(std::size(rounds)); ++r) {
        const int cards = rounds[r].cards;
        QList<Float2> starts;
        QList<Float2> ends;
        for (int k = 0; k < cards; ++k) {
            const QString id = QString("card_%1_%2").arg(r + 1).arg(k + 1);
            Path* path = paths.value(id);
            ASSERT_TRUE(path) << qPrintable(id);
            EXPECT_EQ(dynamic_cast<BezierPath*>(path) != nullptr, rounds[r].bezier) << qPrintable(id);
            // One cubic segment takes 4 points and a second adds 3, as they share the joint: hence
            // 7 in round two.
            if (auto* bezier = dynamic_cast<BezierPath*>(path))
                EXPECT_EQ(bezier->getNumPoints(), rounds[r].points) << qPrintable(id);
            starts << path->pointAt(0.0f);
            ends << path->pointAt(1.0f);
            EXPECT_EQ(starts.last().y, 228.0f) << qPrintable(id);
            // The row is centred on x = 352 with 160 between cards: three cards start at 192, 352
            // and 512, four at 112, 272, 432 and 592.
            EXPECT_EQ(starts.last().x, 352.0f + 160.0f * (k - (cards - 1) / 2.0f)) << qPrintable(id);
            EXPECT_NE(ends.last(), starts.last()) << qPrintable(id);
        }
        // Ends are compared only once the whole round is gathered, since a card may end on the
        // place of a later one.
        for (const Float2& end : ends)
            EXPECT_EQ(starts.count(end), 1) << "round " << r + 1;
    }
    auto* first = dynamic_cast<PointPath*>(paths.value("card_1_1"));
    ASSERT_TRUE(first);
    // Two straight legs of about 194.16 each, 388.33 in all.
    EXPECT_FLOAT_EQ(first->getLength(), 2.0f * std::hypot(160.0f, 110.0f));
    // The hash holds plain pointers, so the paths are deleted here, after the last use of first.
    qDeleteAll(paths);
}

} // namespace
