// The barrel handler on the real engine: barrels set up from the player's records, smashed with
// the held use item, which stays held while a whole barrel still needs it, and barrels
// activated when their use item becomes usable.
#include "game/level/mage/HandlerSceneFixture.h"

#include "game/content/ContentEnums.h"
#include "game/content/UseItemInfo.h"
#include "game/level/Barrel.h"
#include "game/level/BarrelHandler.h"

// Builds barrels and their handler on a scene, clicks them with different use items in hand and
// checks what changes. Barrels are made and recorded in the profile first, then the handler is
// built over the finished list, and its smashed signal fills a list of ids in the order of
// smashing. An active barrel shows in two places, as a gear object of the cursor manager and as a
// panel under the root, and the tests watch both. The use item is followed the same way, in the
// cursor manager's hand and by its state in the profile.
class BarrelHandlerTest : public HandlerSceneTest
{
protected:
    void deleteHandlers() override { handler.reset(); }

    // A barrel needing the use item, 100 x 100 at (x, 100), recorded (whole or smashed) for
    // level_1_1.
    Barrel* makeBarrel(const QString& id, float x, const QString& useItem, bool smashed = false)
    {
        // The record has to exist before the handler is built, since that is where the handler
        // takes the barrel's start from.
        profile->recordBarrel("level_1_1", id, smashed);
        auto* barrel = make<Barrel>(id, {x, 100, 100, 100}, 0, nullptr, "barrel");
        barrel->setUseItemId(useItem);
        barrels << barrel;
        return barrel;
    }

    // Call this after the last makeBarrel(): the handler is given the list as it stands now. The
    // connection ends with the handler, so a rebuilt one reports once and not twice.
    void buildHandler()
    {
        handler = std::make_unique<BarrelHandler>("level_1_1", profile, barrels, cursors.get());
        QObject::connect(handler.get(), &BarrelHandler::barrelSmashed,
                         [this](Barrel* barrel) { smashed << barrel->getId(); });
    }

    QString heldItem() const
    {
        // With nothing held this is a null string, which QString compares as equal to "".
        return cursors->getUseItem() ? cursors->getUseItem()->id() : QString();
    }

    QList<Barrel*> barrels;
    std::unique_ptr<BarrelHandler> handler;
    QStringList smashed;
};

TEST_F(BarrelHandlerTest, ThreeBarrelsOfOneUseItemKeepItHeldUntilTheLastIsSmashed)
{
    profile->recordUseItemState("hammer", USE_ITEM_TAKEN_ACTIVE);
    // The barrels start at x = 100, 300 and 500 and are 100 wide, so their centres, where the
    // clicks go, lie at 150, 350 and 550.
    for (int i = 0; i < 3; ++i)
        makeBarrel(QString("test_barrel_%1").arg(i), 100 + 200 * i, "hammer");
    buildHandler();
    for (Barrel* barrel : barrels)
        EXPECT_TRUE(cursors->hasObject(barrel, CursorManager::Gear));
    const QList<Widget*> panels = panelsUnder(root);
    ASSERT_EQ(panels.size(), 3);
    EXPECT_EQ(panels.first()->getPosition(), (Float2{150, 150}));
    EXPECT_TRUE(panels.first()->isActive());

    // The first click comes with an empty hand and the second with the wrong item. Neither may
    // smash the barrel, and both must leave it active for the hammer.
    click(150, 150);
    EXPECT_FALSE(barrels[0]->isPlaced());
    cursors->setUseItem("gem");
    click(150, 150);
    EXPECT_FALSE(barrels[0]->isPlaced());
    EXPECT_TRUE(smashed.isEmpty());

    cursors->setUseItem("hammer");
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(handler->allBarrelsSmashed());
        click(150 + 200 * i, 150);
        EXPECT_TRUE(barrels[i]->isPlaced());
        EXPECT_TRUE(profile->barrelSmashed("level_1_1", barrels[i]->getId()));
        EXPECT_FALSE(cursors->hasObject(barrels[i], CursorManager::Gear));
        // Each smashed barrel takes its panel along: 2, 1, then 0 are left. The hammer stays in
        // hand and active for the first two and is put down as placed with the third.
        EXPECT_EQ(panelsUnder(root).size(), 2 - i);
        const bool last = i == 2;
        EXPECT_EQ(heldItem(), last ? "" : "hammer");
        EXPECT_EQ(profile->useItemState("hammer"),
                  last ? USE_ITEM_PLACED : USE_ITEM_TAKEN_ACTIVE);
    }
    EXPECT_EQ(smashed, QStringList({"test_barrel_0", "test_barrel_1", "test_barrel_2"}));
    EXPECT_TRUE(handler->allBarrelsSmashed());
    // A smashed barrel no longer answers, so the count of reports stays at three.
    click(150, 150);
    EXPECT_EQ(smashed.size(), 3);
}

TEST_F(BarrelHandlerTest, AWholeBarrelOfAnotherUseItemDoesNotHoldTheItem)
{
    profile->recordUseItemState("hammer", USE_ITEM_TAKEN_ACTIVE);
    profile->recordUseItemState("gem", USE_ITEM_TAKEN_ACTIVE);
    makeBarrel("test_barrel_hammer", 100, "hammer");
    makeBarrel("test_barrel_gem", 300, "gem");
    buildHandler();
    cursors->setUseItem("hammer");
    click(150, 150);
    // One barrel is still whole, but it needs the gem, so the hammer leaves the hand after its own
    // last barrel and the gem's state is untouched.
    EXPECT_EQ(heldItem(), "");
    EXPECT_EQ(profile->useItemState("hammer"), USE_ITEM_PLACED);
    EXPECT_EQ(profile->useItemState("gem"), USE_ITEM_TAKEN_ACTIVE);
    EXPECT_FALSE(handler->allBarrelsSmashed());
}

TEST_F(BarrelHandlerTest, StartsFromTheRecordsAndTheUseItemsState)
{
    // The use item's state and the barrel's record give its start: smashed, active or neither.
    struct Case
    {
        int state;
        bool recordedSmashed;
        bool smashed;
        bool active;
    } cases[] = {{USE_ITEM_NOT_FOUND, false, false, false},
                 {USE_ITEM_TAKEN_INACTIVE, false, false, false},
                 {USE_ITEM_TAKEN_ACTIVE, false, false, true},
                 {USE_ITEM_TAKEN_ACTIVE, true, true, false},
                 {USE_ITEM_PLACED, false, false, false}};
    int index = 0;
    for (const Case& c : cases) {
        // A fresh id for each case keeps the record of one barrel from deciding the start of the
        // next.
        const QString id = QString("test_barrel_%1").arg(index++);
        SCOPED_TRACE(id.toStdString());
        profile->recordUseItemState("hammer", c.state);
        // The barrel of the previous case has been deleted, so its pointer must leave the list
        // before a new handler gets it.
        barrels.clear();
        Barrel* barrel = makeBarrel(id, 100, "hammer", c.recordedSmashed);
        // Shown the other way first wherever the handler decides, so that it must set it.
        barrel->setSmashed(c.state != USE_ITEM_PLACED && !c.smashed);
        buildHandler();
        EXPECT_EQ(barrel->isPlaced(), c.smashed);
        EXPECT_EQ(cursors->hasObject(barrel, CursorManager::Gear), c.active);
        EXPECT_EQ(panelsUnder(root).size(), c.active ? 1 : 0);
        // The hammer is put in hand whatever its recorded state, so the click shows whether the
        // barrel itself was activated. Only the case with an active hammer and a whole barrel
        // yields a report.
        cursors->setUseItem("hammer");
        click(150, 150);
        EXPECT_EQ(smashed.size(), c.active ? 1 : 0);
        // The handler goes before the barrel it works on. Panels still under the root are deleted
        // as well, since they would count in the next case.
        handler.reset();
        smashed.clear();
        delete barrel;
        for (Widget* panel : panelsUnder(root))
            delete panel;
    }
}

TEST_F(BarrelHandlerTest, AnActivatedUseItemActivatesEveryWholeBarrelOfItOnce)
{
    profile->recordUseItemState("hammer", USE_ITEM_TAKEN_INACTIVE);
    Barrel* first = makeBarrel("test_barrel_first", 100, "hammer");
    Barrel* done = makeBarrel("test_barrel_done", 300, "hammer", true);
    Barrel* second = makeBarrel("test_barrel_second", 500, "hammer");
    Barrel* other = makeBarrel("test_barrel_other", 700, "gem");
    buildHandler();
    EXPECT_FALSE(cursors->hasObject(first, CursorManager::Gear));

    // The profile is told first and the handler second, so the state is already active when the
    // handler hears of it.
    profile->setUseItemState("hammer", USE_ITEM_TAKEN_ACTIVE);
    handler->useItemActivated("hammer");
    // The repeated call must add nothing. The two whole hammer barrels give two panels, not four,
    // and a single removeObject() for each is enough to clear its gear entry.
    handler->useItemActivated("hammer");
    EXPECT_EQ(panelsUnder(root).size(), 2);
    for (Barrel* barrel : {first, second}) {
        EXPECT_TRUE(cursors->hasObject(barrel, CursorManager::Gear));
        cursors->removeObject(barrel, CursorManager::Gear);
        EXPECT_FALSE(cursors->hasObject(barrel, CursorManager::Gear));
    }
    // The smashed barrel and the one that needs the gem are passed over, although the first of
    // them names the hammer too.
    EXPECT_FALSE(cursors->hasObject(done, CursorManager::Gear));
    EXPECT_FALSE(cursors->hasObject(other, CursorManager::Gear));
    EXPECT_TRUE(done->isPlaced());
}
