// The engine singleton's life: what create brings up, the switches, and a shutdown that takes
// every service down, twice without harm.
#include "support/EngineFixture.h"

#include "engine/Cursor.h"
#include "engine/audio/SoundManager.h"
#include "engine/core/Logger.h"
#include "engine/gui/GUIManager.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureManager.h"
#include "engine/script/ScriptWrapperRegistry.h"

#include <QCoreApplication>
#include <QPointer>

using MageTest = EngineTest;

TEST_F(MageTest, CreateBringsTheApplicationAndEveryServiceUp)
{
    Mage* engine = Mage::instance();
    ASSERT_NE(engine, nullptr);
    EXPECT_STREQ(engine->metaObject()->className(), "Mage");
    EXPECT_NE(QCoreApplication::instance(), nullptr);
    EXPECT_NE(RenderManager::getRenderSystem(), nullptr);
    EXPECT_NE(TextureManager::instance(), nullptr);
    EXPECT_NE(GUIManager::instance(), nullptr);
    EXPECT_NE(SoundManager::instance(), nullptr);
    EXPECT_TRUE(SoundManager::isInitialised());
    EXPECT_NE(ScriptWrapperRegistry::find("ParticleSystem"), nullptr);
    // The fixture's engine runs without a log, so no logger exists here.
    EXPECT_EQ(Logger::instance(), nullptr);

    // A second create changes nothing and returns the engine that exists.
    RenderSystem* system = RenderManager::getRenderSystem();
    // Comparing the render system as well as the engine shows that the second call did not rebuild
    // the services behind the same engine pointer.
    EXPECT_EQ(createEngine(), engine);
    EXPECT_EQ(RenderManager::getRenderSystem(), system);
}

// Each switch is set to the opposite of its starting value (false, false, true become true, true,
// false), so a setter that did nothing would be noticed.
TEST_F(MageTest, SwitchesStartAsTheGameExpectsAndKeepWhatIsSet)
{
    EXPECT_FALSE(Mage::pauseWhenUnfocused());
    EXPECT_FALSE(Mage::pauseSoundWhenUnfocused());
    EXPECT_TRUE(Mage::altEnterTogglesFullscreen());
    Mage::setPauseWhenUnfocused(true);
    Mage::setPauseSoundWhenUnfocused(true);
    Mage::setAltEnterTogglesFullscreen(false);
    EXPECT_TRUE(Mage::pauseWhenUnfocused());
    EXPECT_TRUE(Mage::pauseSoundWhenUnfocused());
    EXPECT_FALSE(Mage::altEnterTogglesFullscreen());
}

TEST_F(MageTest, ShutdownTwiceIsHarmlessAndLeavesNoEngine)
{
    auto* cursor = new Cursor("default_cursor");
    auto* sprite = new Sprite("default_cursor");
    // The engine deletes the sprite during shutdown; the QPointer turns null then and can be read
    // afterwards, unlike the raw pointer.
    const QPointer<Sprite> watch(sprite);
    cursor->setSprite(sprite);
    Mage::addCursor(cursor);
    // The cursor is current when the engine goes down, so shutdown has to cope with deleting the
    // selected cursor as well.
    Mage::setCursor("default_cursor");

    Mage::shutdown();
    EXPECT_EQ(Mage::instance(), nullptr);
    EXPECT_TRUE(watch.isNull()) << "shutdown deletes the cursors with their sprites";
    EXPECT_EQ(RenderManager::getRenderSystem(), nullptr);
    EXPECT_EQ(TextureManager::instance(), nullptr);
    EXPECT_EQ(GUIManager::instance(), nullptr);
    EXPECT_EQ(SoundManager::instance(), nullptr);
    EXPECT_FALSE(ScriptWrapperRegistry::exists());
    // Looking up a wrapper after the registry is gone gives null and must not bring the registry
    // back.
    EXPECT_EQ(ScriptWrapperRegistry::find("ParticleSystem"), nullptr);
    Mage::shutdown();
    EXPECT_EQ(Mage::instance(), nullptr);

    // Without the engine every entry point does nothing.
    EXPECT_EQ(Mage::run(), 0);
    EXPECT_EQ(Mage::config(), nullptr);
    EXPECT_FALSE(Mage::loadResources(true));
    Mage::unloadResources();
    EXPECT_EQ(Mage::findCursor("default_cursor"), nullptr);
    EXPECT_EQ(Mage::currentCursor(), nullptr);
    Mage::setCursor("default_cursor");
    Mage::removeCursor("default_cursor");
    // A cursor on the stack shows that addCursor takes no ownership without an engine; if it did,
    // a later delete would hit an object that was never on the heap.
    Cursor stray("stray");
    Mage::addCursor(&stray);
    EXPECT_EQ(Mage::findCursor("stray"), nullptr);
    EXPECT_FALSE(Mage::pauseWhenUnfocused());
    // Without an engine the switches read false, even this one, which starts as true in a running
    // engine.
    EXPECT_FALSE(Mage::altEnterTogglesFullscreen());
    Mage::dumpWidgetTree(nullptr);
}

TEST_F(MageTest, CreateWhileAnApplicationExistsOnlyOpensTheLog)
{
    // The engine's application object outlives its shutdown, so a second engine is refused;
    // the log opens before that check.
    Mage::shutdown();
    QTemporaryDir folder;
    // Qt keeps references to argc and argv for as long as its application object lives, so
    // arguments handed to create are static rather than locals of the test.
    static int argc = 1;
    static char name[] = "engine_tests";
    static char* argv[] = {name, nullptr};
    EXPECT_EQ(Mage::create(argc, argv, folder.path() + "/engine.log", 1, 10, 2, "none", true),
              nullptr);
    EXPECT_NE(Logger::instance(), nullptr);
    EXPECT_TRUE(QFile::exists(folder.path() + "/engine.log"));
    // The refused create leaves the log open. It is closed here, before the temporary folder goes
    // out of scope and removes the file.
    Logger::close();
}

TEST_F(MageTest, SlotOfUpdateMayShutTheEngineDown)
{
    useFakeClock();
    Mage::instance()->tick();
    int updates = 0;
    // The slot runs inside the tick that emits update, so the engine is shut down while its own
    // tick is still on the stack. The tick must then return without using any service that has
    // gone.
    QObject::connect(Mage::instance(), &Mage::update, [&updates] {
        ++updates;
        Mage::shutdown();
    });
    tickAfter(5);
    // The 5 ms arrive as a single update, and none follows the shutdown.
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(Mage::instance(), nullptr);
}
