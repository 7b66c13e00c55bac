#pragma once

// Shared set-up of the tests of the level's cursor manager and object handlers: the level
// engine fixture plus a shown scene root filling the window, level objects made in code on it
// (sprite, place and size given directly) and real presses through the render window.

#include "support/LevelEngineFixture.h"

#include "engine/Cursor.h"
#include "engine/Mage.h"
#include "engine/render/Sprite.h"
#include "game/level/CursorManager.h"
#include "game/level/LevelObject.h"
#include "support/QtPrinters.h"

#include <QMouseEvent>
#include <QRectF>

#include <memory>

class HandlerSceneTest : public LevelEngineTest
{
protected:
    void SetUp() override
    {
        LevelEngineTest::SetUp();
        root = new Widget(QStringLiteral("test_scene"), 0, nullptr);
        root->setSize(1024, 768);
        root->setActive(true);
        cursors = std::make_unique<CursorManager>();
    }

    void TearDown() override
    {
        // Handlers and the cursor manager go before the widgets, as in a level.
        deleteHandlers();
        cursors.reset();
        delete root;
        LevelEngineTest::TearDown();
    }

    // Deletes the test's handlers; called before the scene goes.
    virtual void deleteHandlers() {}

    // A level object of the kind under parent (the scene root when null), shown and enabled,
    // drawing the sprite (none when empty) and covering the rectangle.
    template <typename Object>
    Object* make(const QString& id, const QRectF& rect, int layer = 0, Widget* parent = nullptr,
                 const QString& sprite = QString())
    {
        auto* object = new Object(id, 0, parent ? parent : root);
        if (!sprite.isEmpty())
            object->setSprite(new Sprite(sprite));
        object->setLayer(layer);
        object->setPosition(float(rect.x()), float(rect.y()));
        object->setSize(float(rect.width()), float(rect.height()));
        object->setActive(true);
        return object;
    }

    // A left press and release at (x, y) on the render window, handled by the GUI manager.
    static void click(float x, float y)
    {
        sendButton(QEvent::MouseButtonPress, x, y);
        sendButton(QEvent::MouseButtonRelease, x, y);
        GUIManager::update(0.0f);
    }

    // The pointer moves to (x, y) and the cursor manager chooses; the name of the cursor shown.
    QString cursorAt(float x, float y)
    {
        movePointer(x, y);
        cursors->update();
        const Cursor* current = Mage::currentCursor();
        return current ? current->name() : QString();
    }

    // The particle panels beside active place items and barrels among the parent's children.
    static QList<Widget*> panelsUnder(Widget* parent)
    {
        QList<Widget*> panels;
        for (Widget* child : parent->getChildren())
            if (child->getId() == "place_item_particle_panel")
                panels << child;
        return panels;
    }

    Widget* root = nullptr;
    std::unique_ptr<CursorManager> cursors;

private:
    static void sendButton(QEvent::Type type, float x, float y)
    {
        QWidget* window = renderWindow();
        ASSERT_NE(window, nullptr);
        const Qt::MouseButtons buttons =
            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent event(type, QPointF(x, y), QPointF(window->mapToGlobal(QPoint(int(x), int(y)))),
                          Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(window, &event);
    }
};
