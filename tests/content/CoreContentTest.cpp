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

#include <iterator>

namespace {

class CoreContentTest : public testing::Test
{
protected:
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
    // Where each path starts, and of which kind it is.
    const struct { const char* id; bool bezier; Float2 start; } expected[] = {
        {"deal_player_left", true, {512, 700}}, {"deal_player_middle", true, {512, 700}},
        {"deal_player_right", true, {512, 700}}, {"deal_opponent", true, {512, 60}},
        {"to_score_pile", false, {512, 384}}, {"discard", false, {512, 384}}};
    EXPECT_EQ(paths.size(), int(std::size(expected)));
    for (const auto& e : expected) {
        Path* path = paths.value(e.id);
        ASSERT_TRUE(path) << e.id;
        EXPECT_EQ(dynamic_cast<BezierPath*>(path) != nullptr, e.bezier) << e.id;
        EXPECT_EQ(path->pointAt(0.0f), e.start) << e.id;
    }
    auto* opponent = dynamic_cast<BezierPath*>(paths.value("deal_opponent"));
    ASSERT_TRUE(opponent);
    EXPECT_EQ(opponent->getNumPoints(), 7u);
    EXPECT_EQ(opponent->pointAt(1.0f), (Float2{512, 288}));
    auto* discard = dynamic_cast<PointPath*>(paths.value("discard"));
    ASSERT_TRUE(discard);
    EXPECT_FLOAT_EQ(discard->getLength(), 448.0f + 416.0f);
    qDeleteAll(paths);
}

} // namespace
