// The difference handler on the real engine: a difference background of a test level built in
// code on the screen's origin with pairs of the sample game's sprite, the overlay "gui_split"
// from done.yay, the mirrored cursor and a particle layer, pressed through the render window.
#include "support/LevelEngineFixture.h"

#include "engine/gui/DynamicLabel.h"
#include "engine/gui/Panel.h"
#include "engine/particles/ParticleLayer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "game/level/Difference.h"
#include "game/level/DifferenceHandler.h"

#include <memory>

namespace {

const QString levelId = QStringLiteral("level_t");
// The id is the level's id, then "_background_difference_", then a name; the handler goes by this
// prefix when it decides whether to show the overlay.
const QString backgroundId = QStringLiteral("level_t_background_difference_painting");

// A test adds its differences first, then calls build(), and after that works through the handler
// or presses widgets. The widgets hang below root, while the overlay is a top-level widget of its
// own.
class DifferenceHandlerTest : public LevelEngineTest
{
protected:
    void SetUp() override
    {
        LevelEngineTest::SetUp();
        root = new Widget(levelId, 0, nullptr);
        root->setSize(1024, 768);
        background = new Panel(backgroundId, 0, root);
        background->setSize(1024, 768);
        doubleCursor = new Panel("double_cursor", 0, background);
        particleLayer = new ParticleLayer(levelId + "_particle_layer", 0, root);
        // The level is recorded before addDifference() records any difference under it.
        profile->recordLevel(levelId);
    }

    void TearDown() override
    {
        // The handler holds raw pointers to root, the differences and the particle layer, so it
        // goes before the widget tree. Deleting root takes its children along, which is why
        // nothing else is deleted here.
        handler.reset();
        delete root;
        LevelEngineTest::TearDown();
    }

    // A left half at (x, y) of the background, recorded in the profile as found or not.
    Difference* addDifference(const QString& id, float x, float y, bool found = false)
    {
        auto* difference = new Difference(id, 0, background);
        difference->setSprite(new Sprite("difference_mark"));
        difference->setPosition(x, y);
        // The found state must be in the profile before build(), because the handler takes it over
        // from there for both halves.
        profile->recordDifference(levelId, id, found);
        differences << difference;
        return difference;
    }

    // Builds the handler over the differences added and shows the level with the background.
    void build()
    {
        // The handler gets the list as it is now, so every difference has to be added before this
        // call.
        handler = std::make_unique<DifferenceHandler>(levelId, root, profile, differences,
                                                      particleLayer);
        root->setActive(true);
    }

    static Widget* overlay()
    {
        // The overlay is not below root and has to be searched among the top-level widgets. The
        // result is null when its definition was removed before the handler was built.
        for (Widget* widget : GUIManager::getTopLevelWidgets())
            if (widget->getId() == "gui_split")
                return widget;
        return nullptr;
    }

    static QString counterText()
    {
        // The overlay itself must exist, as it is used without a check. A missing or differently
        // typed label gives a text that no expected number matches, so the comparison fails
        // readably.
        auto* counter = qobject_cast<DynamicLabel*>(overlay()->findWidget("difference_counter"));
        return counter ? counter->getText() : QStringLiteral("no counter");
    }

    Widget* root = nullptr;
    Panel* background = nullptr;
    Panel* doubleCursor = nullptr;
    ParticleLayer* particleLayer = nullptr;
    // In the order of addition, so tests can reach a difference by its index.
    QList<Difference*> differences;
    std::unique_ptr<DifferenceHandler> handler;
};

TEST_F(DifferenceHandlerTest, EachDifferenceGetsATwin399PixelsToTheRight)
{
    Difference* chimney = addDifference("chimney", 328, 237);
    // The fraction has to survive the shift: 149.5 + 399 = 548.5, while the chimney goes from 328
    // to 727.
    Difference* bird = addDifference("bird", 149.5f, 207);
    build();
    for (Difference* left : {chimney, bird}) {
        Difference* twin = left->getTwin();
        ASSERT_NE(twin, nullptr);
        EXPECT_EQ(twin->getTwin(), left);
        EXPECT_EQ(twin->getId(), left->getId());
        EXPECT_EQ(twin->getParent(), background);
        EXPECT_EQ(twin->getPosition(), (Float2{left->getX() + 399, left->getY()}));
        ASSERT_NE(twin->getSprite(), nullptr);
        // Each half needs a sprite object of its own with the same name.
        EXPECT_NE(twin->getSprite(), left->getSprite());
        EXPECT_EQ(twin->getSprite()->getName(), "difference_mark");
        EXPECT_EQ(twin->getSize(), left->getSize());
        EXPECT_TRUE(twin->isClickable());
        EXPECT_EQ(twin->getLayer(), 0);
    }
}

TEST_F(DifferenceHandlerTest, TheDoubleCursorMirrorsThePointerIntoTheOtherCopy)
{
    build();
    struct Case
    {
        float pointerX;
        float cursorX;
    } cases[] = {{100.7f, 448}, {700, 250}, {512, 62}, {511, 859}};
    // The pointer is cut to whole pixels and moved by 399 into the other half, then 51 is taken
    // off both axes: 100.7 gives 100 + 399 - 51 = 448, 700 gives 700 - 399 - 51 = 250, and y is
    // 300 - 51 = 249. The halves meet between 511, which still moves right to 859, and 512, which
    // moves left to 62.
    for (const Case& c : cases) {
        movePointer(c.pointerX, 300);
        handler->update();
        EXPECT_EQ(doubleCursor->getPosition(), (Float2{c.cursorX, 249})) << c.pointerX;
    }
}

TEST_F(DifferenceHandlerTest, TheCounterShowsThePairsLeftAndATwinFindsItsPair)
{
    addDifference("chimney", 328, 237);
    Difference* bird = addDifference("bird", 149, 207);
    addDifference("flower", 300, 400, true);
    Difference* cloud = addDifference("cloud", 60, 190);
    build();
    int checks = 0;
    QObject::connect(handler.get(), &DifferenceHandler::scriptsNeedChecking, [&] { ++checks; });
    handler->showPopupBackground(backgroundId);
    ASSERT_TRUE(handler->isPopupActive());
    // Four pairs exist and the flower was recorded as found, which leaves three; a pair counts
    // once, not once for each half.
    EXPECT_EQ(counterText(), "3");
    EXPECT_TRUE(differences[2]->isFound() && differences[2]->getTwin()->isFound());

    Difference* twin = bird->getTwin();
    // The press goes to the right half, yet the record, the counter and the left half must follow
    // as well.
    clickCentreOf(twin);
    EXPECT_EQ(checks, 1);
    EXPECT_TRUE(bird->isFound());
    EXPECT_TRUE(twin->isFound());
    EXPECT_EQ(twin->getSprite()->getCurrentFrame(), 1u);
    EXPECT_TRUE(profile->differenceFound(levelId, "bird"));
    EXPECT_EQ(counterText(), "2");
    ASSERT_EQ(particleLayer->getParticleSystems().size(), 1);
    // The effect belongs at the middle of the half that was pressed, so the expected point is the
    // twin's corner plus half its size.
    const Float2 centre = twin->getAbsolutePosition();
    EXPECT_EQ(particleLayer->getParticleSystems().first()->getPosition(),
              (Float2{centre.x + twin->getSize().x / 2, centre.y + twin->getSize().y / 2}));

    // The found pair takes no further press on either half.
    clickCentreOf(bird);
    clickCentreOf(twin);
    EXPECT_EQ(checks, 1);
    EXPECT_FALSE(handler->allDifferencesFound());

    clickCentreOf(differences[0]);
    clickCentreOf(cloud);
    // One check came from the bird and one each from the chimney and the cloud; the repeated
    // presses on the bird added none.
    EXPECT_EQ(checks, 3);
    EXPECT_EQ(counterText(), "0");
    EXPECT_EQ(handler->updateCounter(), 0);
    EXPECT_TRUE(handler->allDifferencesFound());
}

TEST_F(DifferenceHandlerTest, OnlyADifferenceBackgroundOfThisLevelShowsTheOverlay)
{
    build();
    EXPECT_FALSE(handler->isPopupActive());
    struct Case
    {
        const char* background;
        bool shown;
    } cases[] = {{"level_t_background_difference_painting", true},
                 {"level_x_background_difference_painting", false},
                 {"level_t_background_difference_", true},
                 {"level_t_background_popup_chest", false},
                 {"LEVEL_T_background_difference_painting", false},
                 {"level_t_background_difference_painting", true},
                 {"", false}};
    // One handler runs through all cases in order, so a refused id that follows an accepted one
    // must also hide the overlay already showing. The prefix is compared with case, and an id that
    // ends right after it is accepted.
    for (const Case& c : cases) {
        handler->showPopupBackground(c.background);
        EXPECT_EQ(handler->isPopupActive(), c.shown) << c.background;
    }
    handler->showPopupBackground(backgroundId);
    handler->hidePopup();
    EXPECT_FALSE(handler->isPopupActive());
}

TEST_F(DifferenceHandlerTest, TheExitButtonHidesTheOverlayAndThenAsksToClose)
{
    build();
    handler->showPopupBackground(backgroundId);
    // Each request to close notes whether the overlay was active at that moment. A list of exactly
    // one false proves both a single request and that hiding came first.
    QList<bool> activeWhenAsked;
    QObject::connect(handler.get(), &DifferenceHandler::closePopupBackground,
                     [&] { activeWhenAsked << handler->isPopupActive(); });
    Widget* exitButton = overlay()->findWidget("gui_button_exit");
    ASSERT_NE(exitButton, nullptr);
    clickCentreOf(exitButton);
    EXPECT_EQ(activeWhenAsked, QList<bool>{false});
}

TEST_F(DifferenceHandlerTest, WithoutTheOverlayOrADoubleCursorThePairsStillWork)
{
    // The definition has to go before build(), which is where the handler would get its overlay.
    ASSERT_TRUE(GUIManager::removeDefinition("gui_split"));
    delete doubleCursor;
    Difference* bird = addDifference("bird", 149, 207);
    build();
    EXPECT_EQ(overlay(), nullptr);
    // This must get by without the double cursor that it otherwise moves.
    handler->update();
    handler->showPopupBackground(backgroundId);
    EXPECT_FALSE(handler->isPopupActive());
    int closes = 0;
    QObject::connect(handler.get(), &DifferenceHandler::closePopupBackground, [&] { ++closes; });
    // With no exit button to press, the request to close is made directly and must still be sent
    // once.
    handler->closeInternal();
    EXPECT_EQ(closes, 1);
    clickCentreOf(bird);
    EXPECT_TRUE(bird->isFound());
    // The number left is still worked out and returned although there is no label to show it.
    EXPECT_EQ(handler->updateCounter(), 0);
}

} // namespace
