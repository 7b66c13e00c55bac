#pragma once

// Shared set-up of the tests of the widget set: the sprite tests' render set-up (software
// device, 640 x 480) with a text manager and a GUI manager that draws on the render system's
// preRender(); sprites of solid frames and widget files packed into a real zip; optionally the
// sample game's pack with its fonts and the language "english". Input goes through the GUI
// manager's queue as real Qt events and is delivered by the next tick.

#include "GuiTestSupport.h"
#include "support/SpriteFixture.h"
#include "engine/render/TextManager.h"
#include "engine/render/TextTestFiles.h"

#include <QColor>
#include <QVector>

#include <vector>

class ControlsTest : public SpriteTest, protected QueuedInput
{
protected:
    void SetUp() override
    {
        SpriteTest::SetUp();
        // Font pages come from the pack.
        TextureManager::destroy();
        TextureManager::create(true);
        TextManager::create();
        GUIManager::create();
    }

    void TearDown() override
    {
        GUIManager::destroy();
        TextManager::destroy();
        gamePack.reset();
        SpriteTest::TearDown();
    }

    // A sprite of one solid w x h image per colour, made when the pack is mounted.
    void addSolidSprite(const QString& name, const QVector<QRgb>& frames, int w, int h)
    {
        QStringList images;
        for (int i = 0; i < frames.size(); ++i) {
            images.append(QString("images/%1_%2.png").arg(name).arg(i));
            addImage(images.last(), solidImage(w, h, frames.at(i)));
        }
        sprites.emplace_back(name, images);
    }

    // The font "box" (every letter a solid 4-pixel white square 6 wide, the space clear and 3
    // wide, the full stop a square 4 wide; lines 8 apart; baseline offset 3) and the language
    // "english" of the string elements given, loaded when the pack is mounted.
    void addBoxFont(const QString& strings)
    {
        QImage page(32, 32, QImage::Format_ARGB32);
        page.fill(Qt::transparent);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                page.setPixel(x, y, qRgba(255, 255, 255, 255));
        QString glyphs = charElement('\n', 0, 0, 0.5f) + charElement(' ', 3, 0, 0.5f) + charElement('.', 4);
        for (char c = 'a'; c <= 'z'; ++c)
            glyphs += charElement(QChar(c), 6) + charElement(QChar(c).toUpper(), 6);
        addImage("fonts/box.png", page);
        addText("fonts/box.xml", fontFile("id=\"box\" line_spacing=\"8\" bounding_size=\"4\" "
                                          "tex_size=\"0.5\" baseline_offset=\"3\"",
                                          "<texture file=\"fonts/box.png\"/>" + glyphs));
        addText("xml/fonts.xml", fileList({"fonts/box.xml"}));
        addText("xml/english.xml", stringFile(strings));
        addText("xml/languages.xml", languageList({{"english", "xml/english.xml"}}));
        withBoxFont = true;
    }

    // Packs the images and the widget file (widget elements), mounts the pack, files the
    // sprites, loads the box font when one was added, and loads the widgets.
    void mountWidgets(const QByteArray& widgets)
    {
        addText("xml/test_widgets.xml", widgetFile(widgets));
        mountPack();
        if (withBoxFont) {
            TextManager::loadFontList("xml/fonts.xml", true);
            ASSERT_TRUE(TextManager::loadLanguageList("xml/languages.xml", true));
            ASSERT_TRUE(TextManager::setLanguage("english"));
        }
        for (const auto& sprite : sprites) {
            SpriteInfo* info = plainInfo(sprite.first);
            for (const QString& image : sprite.second)
                ASSERT_TRUE(info->addImageFrame(image, 0.0f));
            ASSERT_TRUE(SpriteManager::addSpriteInfo(info));
        }
        GUIManager::loadWidgetFile("xml/test_widgets.xml", true);
    }

    // Mounts the sample game's pack beside the test's and loads its fonts, sprite caches,
    // widget files and languages, with "english" current.
    void loadGameContent()
    {
        gamePack = std::make_unique<MountedPack>(gamePackPath());
        ASSERT_TRUE(gamePack->isMounted()) << qPrintable(gamePackPath());
        SpriteManager::loadSpriteCacheList("xml/sprite_caches.xml", true);
        TextManager::loadFontList("xml/font_list.xml", true);
        ASSERT_TRUE(TextManager::loadLanguageList("xml/languages.xml", true));
        ASSERT_TRUE(TextManager::setLanguage("english"));
        GUIManager::loadWidgetFiles("xml/widgets.xml", true);
    }

    // A widget of the definition id, made top-level in layer 0 and shown.
    template <typename T = Widget>
    T* createShown(const QString& id)
    {
        auto* widget = qobject_cast<T*>(GUIManager::createWidget(id, nullptr, 0));
        if (widget)
            widget->setActive(true);
        return widget;
    }

    // Moves onto the point and clicks there.
    static void moveAndClick(qreal x, qreal y)
    {
        moveTo(x, y);
        click(x, y);
    }

    // Queues a key press with its text, as typing it gives.
    static void type(int key, const QString& text = QString())
    {
        const QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, text);
        gui()->addKeyEvent(&e);
    }

    // Queues the key presses of typing each character of text (Qt's key codes of printable
    // Latin-1 characters are their upper-case character codes).
    static void typeText(const QString& text)
    {
        for (const QChar c : text)
            type(c.toUpper().unicode(), QString(c));
    }

    // One engine tick: input and widget updates, then the frame, which comes back.
    static QImage tick(float dt = 0.02f)
    {
        GUIManager::update(dt);
        const QImage frame = drawFrame([] {}, dt);
        GUIManager::storePreviousInputState();
        return frame;
    }

    // The number of pixels in the rectangle that differ from black.
    static int litPixels(const QImage& frame, const QRect& area)
    {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += rgbAt(frame, x, y) != 0u;
        return count;
    }

    std::vector<QPair<QString, QStringList>> sprites;
    bool withBoxFont = false;
    std::unique_ptr<MountedPack> gamePack;
};
