// The horizontal scrolling of the sample levels on the real engine: where a level opens, the
// pointer at the screen edges, the keys, requests of the hint handler, popups and the scroll
// bar's arrows, a level no wider than the screen, and a tree without the parts it uses.
#include "support/LevelEngineFixture.h"

#include "engine/gui/Button.h"
#include "engine/gui/ScrollBar.h"
#include "game/content/GameData.h"
#include "game/level/EdgeGlow.h"
#include "game/level/Level.h"
#include "game/level/Parallax.h"

#include <QKeyEvent>
#include <memory>

namespace {

// The scroll step of one frame of 0.1 s in level_1_1 (range 512) for one unit of direction.
const float unitStep = 200.0f * 0.1f / 512.0f;

} // namespace

class ParallaxTest : public LevelEngineTest
{
protected:
    void enter(const char* levelId)
    {
        movePointer(512, 300);
        level = std::make_unique<Level>(GameData::level(levelId));
        parallax = level->getParallax();
        ASSERT_NE(parallax->getScrollBar(), nullptr);
        background = parallax->getBackground(0);
        ASSERT_NE(background, nullptr);
    }

    void TearDown() override
    {
        level.reset();
        LevelEngineTest::TearDown();
    }

    // A key event on the render window, handled by the GUI manager.
    static void sendKey(QEvent::Type type, int key)
    {
        QKeyEvent event(type, key, Qt::NoModifier);
        QApplication::sendEvent(renderWindow(), &event);
        GUIManager::update(0.0f);
    }

    // Back to the middle of the level.
    void recentre()
    {
        parallax->getScrollBar()->setValue(0.5f);
        parallax->calcBackgroundOffsets();
    }

    std::unique_ptr<Level> level;
    Parallax* parallax = nullptr;
    Widget* background = nullptr;
};

TEST_F(ParallaxTest, AWideLevelOpensInTheMiddleAndANarrowOneNeverScrolls)
{
    enter("level_1_1");
    EXPECT_FLOAT_EQ(parallax->getScrollValue(), 0.5f);
    EXPECT_FLOAT_EQ(parallax->getRange(), 512.0f);
    EXPECT_FLOAT_EQ(background->getPosition().x, -256.0f);
    EXPECT_EQ(parallax->getBackground(1), nullptr);
    level.reset();

    // 1024 pixels wide: range 0, and neither requests nor keys move anything.
    enter("level_1_2");
    EXPECT_FLOAT_EQ(parallax->getRange(), 0.0f);
    parallax->setScrollDirection(1);
    parallax->update(0.1f);
    sendKey(QEvent::KeyPress, Qt::Key_S);
    parallax->update(0.1f);
    sendKey(QEvent::KeyRelease, Qt::Key_S);
    EXPECT_FLOAT_EQ(parallax->getScrollValue(), 0.5f);
    EXPECT_FLOAT_EQ(background->getPosition().x, 0.0f);
}

TEST_F(ParallaxTest, ThePointerAtAnEdgeAndTheKeysScrollAndCancelOut)
{
    enter("level_1_1");
    struct Case
    {
        float x;
        float y;
        bool keyA;
        bool keyS;
        int direction;
    };
    const Case cases[] = {
        {49, 579, false, false, -1},  {50, 300, false, false, 0},   {974, 300, false, false, 1},
        {973, 300, false, false, 0},  {49, 580, false, false, 0},   {974, 700, false, false, 0},
        {512, 700, true, false, -1},  {512, 700, false, true, 1},   {512, 300, true, true, 0},
        {49, 300, false, true, 0},    {974, 300, false, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << (c.keyA ? " A" : "") << (c.keyS ? " S" : ""));
        recentre();
        movePointer(c.x, c.y);
        if (c.keyA)
            sendKey(QEvent::KeyPress, Qt::Key_A);
        if (c.keyS)
            sendKey(QEvent::KeyPress, Qt::Key_S);
        parallax->update(0.1f);
        EXPECT_NEAR(parallax->getScrollValue(), 0.5f + float(c.direction) * unitStep, 1e-5f);
        EXPECT_NEAR(background->getPosition().x, -512.0f * parallax->getScrollValue(), 1e-3f);
        if (c.keyA)
            sendKey(QEvent::KeyRelease, Qt::Key_A);
        if (c.keyS)
            sendKey(QEvent::KeyRelease, Qt::Key_S);
    }
}

TEST_F(ParallaxTest, ARequestMovesTwiceAsFastAndWaitsWhileAPopupShows)
{
    enter("level_1_1");
    parallax->showPopupBackground("level_1_1_background_popup_chest");
    EXPECT_FALSE(background->isEnabled());
    parallax->setScrollDirection(1);
    parallax->update(0.1f);
    EXPECT_FLOAT_EQ(parallax->getScrollValue(), 0.5f);

    parallax->showPopupBackground(QString());
    EXPECT_TRUE(background->isEnabled());
    parallax->update(0.1f);
    EXPECT_NEAR(parallax->getScrollValue(), 0.5f + 2 * unitStep, 1e-5f);
    // The request held for that one update.
    parallax->update(0.1f);
    EXPECT_NEAR(parallax->getScrollValue(), 0.5f + 2 * unitStep, 1e-5f);

    // The scroll bar keeps the value within its ends.
    for (int i = 0; i < 100; ++i) {
        parallax->setScrollDirection(-1);
        parallax->update(0.1f);
    }
    EXPECT_FLOAT_EQ(parallax->getScrollValue(), 0.0f);
    EXPECT_FLOAT_EQ(background->getPosition().x, 0.0f);
}

TEST_F(ParallaxTest, HoldingAnArrowOfTheScrollBarPausesEdgesKeysAndRequests)
{
    enter("level_1_1");
    Button* arrow = parallax->getScrollBar()->getDecreaseButton();
    ASSERT_NE(arrow, nullptr);
    emit arrow->pressed(1);
    parallax->setScrollDirection(1);
    movePointer(990, 300);
    parallax->update(0.1f);
    EXPECT_FLOAT_EQ(parallax->getScrollValue(), 0.5f);

    emit arrow->released(1);
    movePointer(512, 300);
    parallax->update(0.1f);
    // The request made while the arrow was held was dropped.
    EXPECT_FLOAT_EQ(parallax->getScrollValue(), 0.5f);
}

TEST_F(ParallaxTest, ATreeWithoutScrollBarBackgroundsOrGlowsIsLeftStill)
{
    Widget root("bare_root", 0, nullptr);
    Parallax bare(&root, {});
    EXPECT_EQ(bare.getScrollBar(), nullptr);
    EXPECT_FLOAT_EQ(bare.getRange(), 0.0f);
    EXPECT_EQ(bare.getBackground(0), nullptr);
    bare.setScrollDirection(1);
    bare.update(0.1f);
    bare.calcBackgroundOffsets();
    bare.showPopupBackground("popup");
    EXPECT_FLOAT_EQ(bare.getScrollValue(), 0.5f);

    EdgeGlow glows(&root, {}, nullptr);
    glows.update(0.1f);
    EXPECT_EQ(glows.getLitLeft(), 0u);
}
