#pragma once

// Shared set-up of the GUI tests that draw sprites: the sprite tests' render set-up on the
// software device with a GUI manager that draws on the render system's preRender(), and sprite
// descriptions made from images of the test's own pack.

#include "GuiTestSupport.h"
#include "engine/render/SpriteFixture.h"

class GuiSpriteTest : public SpriteTest
{
protected:
    void SetUp() override
    {
        SpriteTest::SetUp();
        GUIManager::create();
    }

    void TearDown() override
    {
        GUIManager::destroy();
        SpriteTest::TearDown();
    }

    // Registers a sprite description of the pack images, one frame each, delay between frames.
    static void addSprite(const QString& name, const QStringList& images, float delay = 0.1f)
    {
        SpriteInfo* info = plainInfo(name, delay);
        for (const QString& image : images)
            ASSERT_TRUE(info->addImageFrame(image, 0.0f)) << qPrintable(image);
        ASSERT_TRUE(SpriteManager::addSpriteInfo(info));
    }

    // One frame drawn with nothing but the GUI manager's widgets.
    static QImage frame() { return drawFrame([] {}); }
};
