// The sample game's three scenes as the build packs them: each builds from done.yay with the
// objects that the game's design gives it, and draws. With OSTREL_SCREENSHOT_DIR set, each
// scene's first frame is saved there as <level>.png for a person to look at.
#include "support/LevelEngineFixture.h"

#include "engine/Mage.h"
#include "game/content/GameData.h"
#include "game/level/Barrel.h"
#include "game/level/Difference.h"
#include "game/level/Door.h"
#include "game/level/Item.h"
#include "game/level/Level.h"
#include "game/level/PlaceItem.h"
#include "game/level/PopupItem.h"
#include "game/level/TakeItem.h"
#include "platform/d3d9/D3D9Display.h"

#include <QDir>
#include <QSet>
#include <memory>

namespace {

struct SampleLevel
{
    const char* id;
    QStringList items;
    QStringList takeItems;
    QStringList placeItems;
    QStringList barrels;
    QStringList popupItems;
    QStringList differences;
    QStringList doors;
};

const SampleLevel sampleLevels[] = {
    {"level_1_1",
     {"item_key", "item_feather", "item_cup", "item_umbrella", "item_mushroom", "item_lens",
      "item_acorn", "item_ring", "item_scissors", "item_pear", "item_lemon", "item_anchor",
      "item_padlock", "item_leaf", "item_coin"},
     {"hammer", "gem"},
     {},
     {"barrel_left", "barrel_right"},
     {"painting", "chest"},
     {"difference_chimney", "difference_bird", "difference_flower"},
     {"door_to_level_1_2"}},
    {"level_1_2",
     {"item_lantern", "item_clock", "item_keyring", "item_pencil", "item_top_hat", "item_dice",
      "item_compass", "item_globe", "item_violin", "item_book", "item_mug", "item_flute",
      "item_oil_lamp"},
     {},
     {"gem_socket"},
     {},
     {"safe"},
     {},
     {"door_to_level_1_1", "door_to_level_12_1"}},
    {"level_12_1",
     {"item_maracas", "item_bottle", "item_horn", "item_shield", "item_sword", "item_crown",
      "item_coins", "item_grapes", "item_onion", "item_cherries", "item_oboe", "item_radish"},
     {}, {}, {}, {"table"}, {}, {"door_hall_to_level_1_2"}},
};

// The number of distinct colours of the image, up to the limit.
int distinctColours(const QImage& image, int limit)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height() && colours.size() < limit; y += 4)
        for (int x = 0; x < image.width() && colours.size() < limit; x += 4)
            colours.insert(image.pixel(x, y));
    return colours.size();
}

// The centre of the pixels in which the two frames differ within the square of the given half
// side around the point; (-1, -1) when none differ.
QPointF centreOfChange(const QImage& before, const QImage& after, QPoint around, int halfSide)
{
    double sumX = 0, sumY = 0;
    int count = 0;
    const QRect square = QRect(around - QPoint(halfSide, halfSide), QSize(2, 2) * halfSide)
                             .intersected(before.rect());
    for (int y = square.top(); y <= square.bottom(); ++y)
        for (int x = square.left(); x <= square.right(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y)) {
                // A pixel's centre lies half a pixel into it.
                sumX += x + 0.5;
                sumY += y + 0.5;
                ++count;
            }
    return count ? QPointF(sumX / count, sumY / count) : QPointF(-1, -1);
}

} // namespace

class SampleLevelsTest : public LevelEngineTest
{
};

TEST_F(SampleLevelsTest, EachSceneBuildsWithItsObjectsAndDraws)
{
    useFakeClock();
    for (const SampleLevel& sample : sampleLevels) {
        SCOPED_TRACE(sample.id);
        auto level = std::make_unique<Level>(GameData::level(sample.id));
        ASSERT_NE(level->getRoot(), nullptr);
        EXPECT_EQ(idsOf(level->getItems()), sample.items);
        EXPECT_EQ(idsOf(level->getTakeItems()), sample.takeItems);
        EXPECT_EQ(idsOf(level->getPlaceItems()), sample.placeItems);
        EXPECT_EQ(idsOf(level->getBarrels()), sample.barrels);
        EXPECT_EQ(idsOf(level->getPopupItems()), sample.popupItems);
        EXPECT_EQ(idsOf(level->getDifferences()), sample.differences);
        EXPECT_EQ(idsOf(level->getDoors()), sample.doors);
        EXPECT_FALSE(level->isComplete());

        for (int frame = 0; frame < 3; ++frame) {
            level->update(0.02f);
            tickAfter(20);
        }
        const QImage image = presentedFrame();
        ASSERT_FALSE(image.isNull());
        EXPECT_GT(distinctColours(image, 64), 32);
        for (Item* item : level->getItems())
            EXPECT_TRUE(item->isClickable() || !item->isVisible())
                << qPrintable(item->getId()) << " is in view but cannot be found";
        const QByteArray dir = qgetenv("OSTREL_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            image.save(QDir(QString::fromLocal8Bit(dir)).filePath(QString(sample.id) + ".png"));
    }
}

// In the painting's popup the twin cross marks the pointer's mirror image in the other copy: the
// centre of what the cross draws lies on it, seen in the frames drawn with and without it.
TEST_F(SampleLevelsTest, ThePaintingsTwinCrossIsDrawnCentredOnTheMirroredPointer)
{
    useFakeClock();
    profile->addRanScript("level_1_1_welcome"); // its dialog would cover the painting
    auto level = std::make_unique<Level>(GameData::level("level_1_1"));
    PopupItem* painting = findById(level->getPopupItems(), "painting");
    ASSERT_NE(painting, nullptr);
    emit painting->popupItemPressed(painting);
    Widget* twinCross = level->getRoot()->findWidget("double_cursor");
    ASSERT_NE(twinCross, nullptr);
    // Once a frame is shown, the window's pointer positions reach the game scaled from the size
    // the screen gave the window to the frame's.
    tickAfter(20);
    const QRect frameInWindow = d3d9FrameTargetRect(QSize(1024, 768), renderWindow()->size());
    struct Case
    {
        QPoint pointer;
        QPoint mirrored;
    } cases[] = {{{200, 300}, {599, 300}}, {{700, 450}, {301, 450}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointer.x());
        movePointer(frameInWindow.x() + c.pointer.x() * frameInWindow.width() / 1024.0f,
                    frameInWindow.y() + c.pointer.y() * frameInWindow.height() / 768.0f);
        twinCross->setVisible(true);
        level->update(0.02f);
        tickAfter(20);
        const QImage withCross = presentedFrame();
        twinCross->setVisible(false);
        tickAfter(20);
        const QPointF centre = centreOfChange(withCross, presentedFrame(), c.mirrored, 80);
        EXPECT_NEAR(centre.x(), c.mirrored.x(), 2.0);
        EXPECT_NEAR(centre.y(), c.mirrored.y(), 2.0);
    }
}

// The hall counts as done only after the card battle: with every one of its items found it still
// does not call itself done, nor celebrate.
TEST_F(SampleLevelsTest, TheHallIsNotDoneWhileTheBattleIsAhead)
{
    for (const SampleLevel& sample : sampleLevels)
        if (QLatin1String(sample.id) == QLatin1String("level_12_1"))
            for (const QString& item : sample.items)
                profile->markItemFound("level_12_1", item);
    auto level = std::make_unique<Level>(GameData::level("level_12_1"));
    for (int frame = 0; frame < 3; ++frame)
        level->update(0.02f);
    EXPECT_FALSE(level->isComplete());
    EXPECT_FALSE(level->getRoot()->findWidget("level_complete_label")->isActive());
    EXPECT_FALSE(profile->completeParticlePlayed("level_12_1"));
}
