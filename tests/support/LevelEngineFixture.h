#pragma once

// Shared set-up of the tests that play a level on the real engine: the engine made as the game
// makes it (software Direct3D 9 device, OpenAL's null device) with a 1024x768 window, done.yay
// mounted with its resource lists loaded, the level objects' loaders and script wrappers
// registered with the data names the map reads, the game's state machine created (its sprite
// caches, the eight named cursors and the content database) with its start-up request for the
// splash screens cleared, since these tests build their screens themselves, and one new
// player, current, whose records were made from the content as for every new player.

#include "support/EngineFixture.h"

#include "engine/gui/GUIManager.h"
#include "engine/gui/Widget.h"
#include "engine/render/SpriteManager.h"
#include "game/content/OptionsStore.h"
#include "game/content/PlayerProfile.h"
#include "game/flow/Game.h"
#include "game/flow/MapLevelVisitor.h"
#include "game/level/LevelObjectLoaders.h"
#include "game/level/LevelObjectWrappers.h"

#include <QMouseEvent>

// The widget ids of the widgets or level objects, in list order.
template <typename T>
QStringList idsOf(const QList<T*>& widgets)
{
    QStringList ids;
    for (T* widget : widgets)
        ids << widget->getId();
    return ids;
}

// The first of the widgets or level objects with the widget id, or null.
template <typename T>
T* findById(const QList<T*>& widgets, const QString& id)
{
    for (T* widget : widgets)
        if (widget->getId() == id)
            return widget;
    return nullptr;
}

class LevelEngineTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        openWindow();
        mountGamePack();
        mountTestContent();
        loadMountedResources();
        registerLevelObjectLoaders();
        registerLevelObjectWrappers();
        GUIManager::registerDataNames(MapLevelVisitor::dataNames());
        OptionsStore::create();
        Game::create();
        Game::setState(Game::NoState, QString());
        profile = new PlayerProfile(QStringLiteral("tester"));
        OptionsStore::addProfile(profile);
        OptionsStore::setCurrentProfile(profile->id());
        profile->initLevelProgress();
    }

    void TearDown() override
    {
        Game::destroy();
        OptionsStore::destroy();
        EngineTest::TearDown();
    }

    // Called once done.yay is mounted, before its resource lists are loaded and the content
    // database is built: a test mounts content of its own here, in front of done.yay when its
    // files are to replace the game's.
    virtual void mountTestContent() {}

    // Moves the GUI manager's pointer to (x, y) by a real move event on the render window.
    static void movePointer(float x, float y)
    {
        QWidget* window = renderWindow();
        ASSERT_NE(window, nullptr);
        QMouseEvent move(QEvent::MouseMove, QPointF(x, y), QPointF(window->mapToGlobal(QPoint(int(x), int(y)))),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(window, &move);
        GUIManager::update(0.0f);
    }

    // A left click through the render window at the centre of the widget.
    static void clickCentreOf(Widget* widget)
    {
        const Float2 at = widget->getAbsolutePosition();
        const QPointF point(at.x + widget->getSize().x / 2, at.y + widget->getSize().y / 2);
        movePointer(point.x(), point.y());
        QWidget* window = renderWindow();
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, point, window->mapToGlobal(point.toPoint()), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QApplication::sendEvent(window, &event);
        }
        GUIManager::update(0.0f);
    }

    PlayerProfile* profile = nullptr;
};
