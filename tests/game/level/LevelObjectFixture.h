#pragma once

// Shared set-up of the level-object tests: the software device with the GUI manager drawing on
// it, the level-object loaders registered, sprites of solid 10 x 10 images from a real pack,
// the scene's widget file, and a recording widget below the objects that shows which presses
// they let through.

#include "engine/gui/GuiTestSupport.h"
#include "support/SpriteFixture.h"

#include "game/level/LevelObject.h"
#include "game/level/LevelObjectLoaders.h"

#include <QVector>

#include <utility>
#include <vector>

namespace levelobjects {

// The colours of the sprites' frames, beside the red, green and blue of the widget tests.
const QRgb white = qRgb(255, 255, 255);
const QRgb black = qRgb(0, 0, 0);

// The scene's definitions: every kind, defaults left out or given, inheritance through
// base_widget, and doors with and without a tool tip.
inline QByteArray sceneWidgets()
{
    return R"xml(
  <widget id="item_plain" type="Item"><data name="sprite" value="one"/>
    <data name="pos_x" value="10"/><data name="pos_y" value="10"/></widget>
  <widget id="item_clickable" type="Item" base_widget="item_plain"><data name="clickable" value="true"/>
    <data name="category_id" value="cups"/><data name="layer" value="3"/></widget>
  <widget id="take" type="TakeItem" base_widget="item_clickable"><data name="use_item_id" value="key"/></widget>
  <widget id="place" type="PlaceItem"><data name="sprite" value="one"/><data name="use_item_id" value="key"/>
    <data name="clickable" value="yes"/><data name="swallow_events" value="true"/></widget>
  <widget id="barrel" type="Barrel"><data name="sprite" value="two"/><data name="use_item_id" value="hammer"/>
    <data name="clickable" value="true"/><data name="swallow_events" value="false"/></widget>
  <widget id="difference" type="Difference"><data name="sprite" value="two"/><data name="layer" value="-2"/></widget>
  <widget id="popup" type="PopupItem"><data name="sprite" value="one"/><data name="clickable" value="true"/>
    <data name="background_id" value="level_1_background_popup_chest"/></widget>
  <widget id="blank" type="Blank"><data name="sprite" value="one"/><data name="clickable" value="true"/></widget>
  <widget id="door" type="Door"><data name="sprite" value="door"/><data name="tool_tip" value="door_tip"/>
    <data name="pos_x" value="10"/><data name="pos_y" value="10"/><data name="clickable" value="true"/>
    <data name="exit_level_id" value="level_2"/><data name="level_complete_requirement" value="false"/>
    <data name="tool_tip_string_id" value="door_to_cellar"/><data name="colour" value="(0, 255, 0, 255)"/>
    <data name="open" value="true"/></widget>
  <widget id="door_bare" type="Door"><data name="sprite" value="door"/><data name="tool_tip" value="door_tip"/>
    <data name="exit_level_id" value=""/></widget>
  <widget id="door_tipless" type="Door"><data name="sprite" value="door"/>
    <data name="tool_tip_string_id" value="unused"/></widget>
  <widget id="door_tip" type="ToolTip"><child id="door_tip_label"/></widget>
  <widget id="door_tip_label" type="StaticLabel"/>)xml";
}

class LevelObjectTest : public SpriteTest, protected QueuedInput
{
protected:
    void SetUp() override
    {
        SpriteTest::SetUp();
        GUIManager::create();
        registerLevelObjectLoaders();
        addSolidSprite("one", {red});
        addSolidSprite("two", {red, blue});
        addSolidSprite("door", {red, green, blue, white});
        addText("xml/scene.xml", widgetFile(sceneWidgets()));
        mountPack();
        for (const auto& [name, images] : sprites) {
            SpriteInfo* info = plainInfo(name);
            for (const QString& image : images)
                ASSERT_TRUE(info->addImageFrame(image, 0.0f));
            ASSERT_TRUE(SpriteManager::addSpriteInfo(info));
        }
        GUIManager::loadWidgetFile("xml/scene.xml", true);
        below = (new RecordingWidget("below", &log, nullptr))->placed(0, 0, 640, 480);
    }

    void TearDown() override
    {
        GUIManager::destroy();
        SpriteTest::TearDown();
    }

    // A sprite of one solid 10 x 10 image per frame colour, filed when the pack is mounted.
    void addSolidSprite(const QString& name, const QVector<QRgb>& frames)
    {
        QStringList images;
        for (int i = 0; i < frames.size(); ++i) {
            images.append(QString("images/%1_%2.png").arg(name).arg(i));
            addImage(images.last(), solidImage(10, 10, frames.at(i)));
        }
        sprites.emplace_back(name, images);
    }

    // The definition's object built under the recording widget, shown and enabled.
    template <typename T = LevelObject>
    T* load(const QString& id)
    {
        auto* object = qobject_cast<T*>(GUIManager::createWidget(id, below, 0));
        below->setActive(true);
        return object;
    }

    // An object made in code under the recording widget at (10, 10) with the sprite, shown and
    // enabled.
    template <typename T>
    T* make(const QString& id, const QString& sprite)
    {
        auto* object = new T(id, 0, below);
        object->setPosition(10, 10);
        object->setSprite(new Sprite(sprite));
        below->setActive(true);
        return object;
    }

    // A click on the objects' place at (10, 10), delivered.
    static void clickObject()
    {
        click(15, 15);
        GUIManager::update(0.01f);
    }

    // How many presses reached the widget below the objects.
    int pressesBelow() const { return log.count("below:pressed"); }

    // The opaque colour shown in the middle of the objects' place in a frame drawn now.
    static QRgb shownColour() { return rgbAt(drawFrame([] {}), 15, 15) | 0xFF000000u; }

    RecordingWidget* below = nullptr;
    QStringList log;
    std::vector<std::pair<QString, QStringList>> sprites;
};

} // namespace levelobjects
