// The script wrappers of the level objects as the program's entry files them: nine factories
// after the engine's, each making the wrapper of its family, and an earlier factory of a name
// kept.
#include "engine/script/ScriptPanel.h"
#include "engine/script/ScriptWrapperRegistry.h"
#include "game/level/LevelObjectWrappers.h"
#include "game/level/ScriptItem.h"
#include "game/level/ScriptLevelObject.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// The wrapper that the factory of the class name makes over no object.
std::unique_ptr<ScriptObject> wrapperOf(const char* className)
{
    ScriptWrapperFactory* factory = ScriptWrapperRegistry::find(className);
    return std::unique_ptr<ScriptObject>(factory ? factory->create(nullptr, nullptr) : nullptr);
}

TEST(LevelObjectWrappersTest, NineFactoriesFollowTheEnginesAndOnlyItemsTellFound)
{
    // Without a registry the factories are dropped (the leak check sees them go).
    registerLevelObjectWrappers();
    ASSERT_FALSE(ScriptWrapperRegistry::exists());

    ScriptWrapperRegistry::registerEngineWrappers();
    const int engineCount = ScriptWrapperRegistry::getClassNames().size();
    registerLevelObjectWrappers();
    EXPECT_EQ(ScriptWrapperRegistry::getClassNames().mid(engineCount),
              QStringList({"LevelObject", "Blank", "Difference", "Door", "Item", "TakeItem", "PlaceItem",
                           "PopupItem", "Barrel"}));
    for (const char* name : {"LevelObject", "Blank", "Difference", "Door", "TakeItem", "PlaceItem", "PopupItem",
                             "Barrel"}) {
        const auto wrapper = wrapperOf(name);
        EXPECT_TRUE(qobject_cast<ScriptLevelObject*>(wrapper.get())) << name;
        EXPECT_FALSE(qobject_cast<ScriptItem*>(wrapper.get())) << name;
    }
    EXPECT_TRUE(qobject_cast<ScriptItem*>(wrapperOf("Item").get()));
    // A wrapper without its object reads defaults.
    EXPECT_FALSE(ScriptItem(nullptr, nullptr).isFound());
    EXPECT_FALSE(ScriptLevelObject(nullptr, nullptr).isClickable());

    // A second registration leaves the first factories in place.
    registerLevelObjectWrappers();
    EXPECT_EQ(ScriptWrapperRegistry::getClassNames().size(), engineCount + 9);
    ScriptWrapperRegistry::shutdown();
}

TEST(LevelObjectWrappersTest, AnEarlierFactoryOfANameStays)
{
    ScriptWrapperRegistry::registerEngineWrappers();
    ScriptWrapperRegistry::registerFactory(new ScriptPanelFactory("Barrel"));
    registerLevelObjectWrappers();
    const auto barrel = wrapperOf("Barrel");
    EXPECT_TRUE(qobject_cast<ScriptPanel*>(barrel.get()));
    EXPECT_FALSE(qobject_cast<ScriptLevelObject*>(barrel.get()));
    EXPECT_TRUE(qobject_cast<ScriptLevelObject*>(wrapperOf("Door").get()));
    ScriptWrapperRegistry::shutdown();
}

} // namespace
