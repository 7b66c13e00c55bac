// Loading and unloading the sample game's resource lists through the engine, as the game's
// start-up does: every service gets its content, and an unload takes all of it away again.
#include "support/EngineFixture.h"

#include "engine/audio/SoundManager.h"
#include "engine/gui/GUIManager.h"
#include "engine/particles/ParticleSystemRegistry.h"
#include "engine/render/Language.h"
#include "engine/render/SpriteManager.h"
#include "engine/render/TextManager.h"
#include "engine/render/TextureManager.h"

#include <QDir>

namespace {

// What the services hold, one line a kind.
QStringList resourceState()
{
    // Two states are equal when the names in them are equal and in the same order; contents are
    // not compared. The textures stay the last entry because the unload test drops that line with
    // removeLast before comparing.
    return {"definitions: " + GUIManager::getDefinitionIds().join(','),
            "sprites: " + SpriteManager::getSpriteInfoNames().join(','),
            "caches: " + SpriteManager::getCacheNames().join(','),
            "languages: " + TextManager::getLanguageIds().join(','),
            "font instances: " + TextManager::getFontInstanceKeys().join(','),
            "fonts: " + TextManager::getFontNames().join(','),
            "particles: " + ParticleSystemRegistry::getIds().join(','),
            "effects: " + SoundManager::getSoundEffectIds().join(','),
            "sound caches: " + SoundManager::getSoundCacheIds().join(','),
            "music: " + SoundManager::getMusicStreamIds().join(','),
            "textures: " + TextureManager::getTextureNames().join(',')};
}

// Loads every sprite cache and sound cache and makes a font instance, as screens do.
void useEverything()
{
    // Loading the lists only makes the caches known by name. Filling them here gives the following
    // unload real content to release, not just names.
    for (const QString& cache : SpriteManager::getCacheNames())
        SpriteManager::loadCache(cache);
    for (const QString& cache : SoundManager::getSoundCacheIds())
        SoundManager::loadSoundCache(cache);
    TextManager::getFont("cambria_16", 1, 0);
}

} // namespace

class ResourcesTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        mountPack(gamePackPath());
        openWindow(64, 64);
        // Loading resources makes the data directory the current one, so the directory to return
        // to has to be noted before any test loads. The data path points into the fixture's
        // temporary folder.
        startDirectory = QDir::currentPath();
        Mage::config()->setDataPath(dataHome->path());
    }

    void TearDown() override
    {
        // Several tests have unloaded already, or never loaded, so this call must also work with
        // nothing loaded. It comes before the base class takes the engine down, and the working
        // directory is reset because a test can end inside the data directory.
        Mage::unloadResources();
        QDir::setCurrent(startDirectory);
        EngineTest::TearDown();
    }

    QString startDirectory;
};

TEST_F(ResourcesTest, LoadingTheGamePackFillsEveryServiceAndMakesEnglishCurrent)
{
    ASSERT_TRUE(Mage::loadResources(true));
    EXPECT_TRUE(Mage::config()->isLoaded());
    // The current path comes back with symbolic links resolved, so the expected path is made
    // canonical before comparing.
    EXPECT_EQ(QDir::currentPath(), QDir(dataHome->path()).canonicalPath());
    ASSERT_NE(TextManager::getCurrentLanguage(), nullptr);
    EXPECT_EQ(TextManager::getCurrentLanguage()->getId(), "english");
    EXPECT_FALSE(GUIManager::getDefinitionIds().isEmpty());
    EXPECT_TRUE(SpriteManager::getCacheNames().contains("cursor_sprites"));
    EXPECT_FALSE(TextManager::getFontNames().isEmpty());
    EXPECT_FALSE(ParticleSystemRegistry::getIds().isEmpty());
    EXPECT_FALSE(SoundManager::getSoundEffectIds().isEmpty());
    EXPECT_FALSE(SoundManager::getSoundCacheIds().isEmpty());
    EXPECT_FALSE(SoundManager::getMusicStreamIds().isEmpty());
}

TEST_F(ResourcesTest, SecondLoadIsRefusedButRemembersTheDataDirectoryForTheUnload)
{
    ASSERT_TRUE(Mage::loadResources(true));
    const QStringList loaded = resourceState();
    // The refused load still notes the current directory as the one to go back to. The first load
    // noted the start directory and moved to the data directory; this one notes the data
    // directory, so the unload ends there and not where the test began.
    EXPECT_FALSE(Mage::loadResources(true));
    EXPECT_EQ(resourceState(), loaded);
    Mage::unloadResources();
    EXPECT_FALSE(Mage::config()->isLoaded());
    EXPECT_EQ(QDir::currentPath(), QDir(dataHome->path()).canonicalPath());
}

TEST_F(ResourcesTest, DataPathThatIsNoDirectoryLoadsNothing)
{
    Mage::config()->setDataPath(dataHome->path() + "/missing");
    // The path is checked before any list is read, so a failed load leaves no half-filled
    // services: definitions and sprite caches are still empty.
    EXPECT_FALSE(Mage::loadResources(true));
    EXPECT_FALSE(Mage::config()->isLoaded());
    EXPECT_TRUE(GUIManager::getDefinitionIds().isEmpty());
    EXPECT_TRUE(SpriteManager::getCacheNames().isEmpty());
}

TEST_F(ResourcesTest, UnloadLeavesOnlyParticleTexturesAndAReloadGivesTheSameState)
{
    const QString empty = resourceState().join('\n');
    ASSERT_TRUE(Mage::loadResources(true));
    // Taken before useEverything, since caches and font instances add to the state. The reload
    // below is compared at the same point, straight after loading.
    const QStringList firstLoad = resourceState();
    useEverything();
    // Makes sure that many textures really are loaded, as the unload would otherwise have little
    // to prove.
    ASSERT_GT(TextureManager::getTextureNames().size(), 20);
    Mage::unloadResources();
    EXPECT_EQ(QDir::currentPath(), startDirectory);

    // Particle descriptions keep their textures by design; nothing else stays.
    const QStringList textures = TextureManager::getTextureNames();
    EXPECT_FALSE(textures.isEmpty());
    for (const QString& name : textures)
        EXPECT_TRUE(name.startsWith("particles/")) << qPrintable(name);
    QStringList left = resourceState();
    // The last line lists the textures, which were checked on their own above. With it gone from
    // both lists, every other kind must be back to what it was before the first load.
    left.removeLast();
    QStringList nothing = empty.split('\n');
    nothing.removeLast();
    EXPECT_EQ(left, nothing);

    ASSERT_TRUE(Mage::loadResources(true));
    EXPECT_EQ(resourceState(), firstLoad);
    useEverything();
    Mage::unloadResources();
    // The second round leaves exactly the textures the first one left, so repeated loading and
    // unloading does not pile them up.
    EXPECT_EQ(TextureManager::getTextureNames(), textures);
}

TEST_F(ResourcesTest, ReadingAConfigWhileLoadedKeepsTheResourcesLoaded)
{
    ASSERT_TRUE(Mage::loadResources(true));
    ASSERT_TRUE(Mage::config()->save());
    // The file read here was written by the save above. Reading it replaces the settings, but
    // whether resources are loaded describes the engine and has to survive the exchange.
    ASSERT_TRUE(Mage::loadConfig(dataDirectory() + "/config.xml"));
    EXPECT_TRUE(Mage::config()->isLoaded());
    EXPECT_FALSE(Mage::loadResources(true)) << "a second load would load everything twice";

    // A freshly made config was never marked as loaded, yet putting it in place must not clear the
    // mark. The unload that follows still has to empty the services.
    Mage::setConfig(EngineConfig());
    EXPECT_TRUE(Mage::config()->isLoaded());
    Mage::unloadResources();
    EXPECT_TRUE(SpriteManager::getSpriteInfoNames().isEmpty());
    EXPECT_TRUE(GUIManager::getDefinitionIds().isEmpty());
}
