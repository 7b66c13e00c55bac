// Every widget type of the engine on one 1024 x 768 screen, each made by its loader from the
// sample game's widget files in done.yay and drawn together on the software device. The frame
// is written to OSTREL_GALLERY_SHOT when that variable names a file, to be looked at.
#include "ControlsFixture.h"

#include "engine/gui/DynamicLabel.h"
#include "engine/gui/ScrollBar.h"
#include "engine/gui/SpriteLayer.h"
#include "engine/gui/SpriteProgressBar.h"
#include "engine/gui/TextField.h"
#include "engine/gui/TextureProgressBar.h"
#include "engine/gui/ToggleButton.h"
#include "engine/render/Sprite.h"

#include <QSet>

namespace {

class WidgetGalleryTest : public ControlsTest
{
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        ASSERT_TRUE(RenderManager::changeSettings(DisplaySettings(1024, 768, 32, false)));
        mountWidgets("");
        loadGameContent();
        for (const char* cache : {"menu", "common", "gui_use_items", "sample_controls",
                                  "sample_bars"})
            SpriteManager::loadCache(cache);
    }

    // A shown widget of the pack's definition id, top-level and placed at (x, y).
    template <typename T = Widget>
    T* place(const char* id, float x, float y)
    {
        T* widget = createShown<T>(id);
        if (widget)
            widget->setPosition(x, y);
        return widget;
    }

    // The class names of the widget and of every widget below it.
    static void collectClasses(const Widget* widget, QSet<QString>* classes)
    {
        classes->insert(widget->metaObject()->className());
        if (const Widget* tip = widget->getToolTip())
            collectClasses(tip, classes);
        for (const Widget* child : widget->getChildren())
            collectClasses(child, classes);
    }

    // The number of pixels in the rectangle that are not black.
    static int litPixels(const QImage& frame, const QRectF& rect)
    {
        int lit = 0;
        const QRect area = rect.toAlignedRect().intersected(frame.rect());
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                lit += rgbAt(frame, x, y) != 0u;
        return lit;
    }
};

TEST_F(WidgetGalleryTest, EveryWidgetTypeOfThePackDrawsOnOneScreen)
{
    std::vector<Widget*> widgets = {
        place("sample_screen", 0, 0),
        place("sample_message_box", 40, 40),
        place("sample_name_dialog", 560, 40),
        place("sample_check_box", 60, 320),
        place("sample_stretch_bar", 60, 400),
        place("sample_frame", 320, 380),
        place("sample_scroll_bar", 60, 480),
        place("sample_texture_progress", 60, 560),
        place("sample_sprite_progress", 60, 620),
        place("sample_sprite_layer", 560, 400),
    };
    for (Widget* widget : widgets)
        ASSERT_NE(widget, nullptr);

    QSet<QString> classes;
    for (const Widget* widget : widgets)
        collectClasses(widget, &classes);
    const QStringList everyType = {"Widget",      "Button",        "Panel",
                                   "StaticLabel", "DynamicLabel",  "SpriteProgressBar",
                                   "ToggleButton", "TextField",    "ColorPanel",
                                   "SpriteLayer", "StretchPanel",  "StretchBar",
                                   "ScrollBar",   "TextureProgressBar", "ToolTip"};
    for (const QString& type : everyType)
        EXPECT_TRUE(classes.contains(type)) << qPrintable(type);

    auto* message = widgets[1]->findWidget("sample_message_label");
    ASSERT_NE(qobject_cast<DynamicLabel*>(message), nullptr);
    qobject_cast<DynamicLabel*>(message)->setText("Every widget of the set, from done.yay.");
    auto* field = qobject_cast<TextField*>(widgets[2]->findWidget("sample_name_field"));
    ASSERT_NE(field, nullptr);
    field->setText("Ostrel");
    qobject_cast<ToggleButton*>(widgets[3])->setState(2);
    qobject_cast<ScrollBar*>(widgets[6])->setValue(0.5f * qobject_cast<ScrollBar*>(widgets[6])->getMaximum());
    qobject_cast<TextureProgressBar*>(widgets[7])->setProgress(0.6f);
    qobject_cast<SpriteProgressBar*>(widgets[8])->setProgress(0.5f);

    // Two lanterns in the sprite layer, the later one drawn over the earlier.
    auto* layer = qobject_cast<SpriteLayer*>(widgets[9]);
    ASSERT_NE(layer, nullptr);
    layer->addSprite(new Sprite("use_item_lantern"), 1);
    auto* front = new Sprite("use_item_lantern");
    front->setPosition(Float2{40, 20});
    layer->addSprite(front, 2);

    // On black, with the background hidden, each widget draws where it stands.
    widgets[0]->setVisible(false);
    const QImage alone = tick();
    for (std::size_t i = 1; i < widgets.size(); ++i) {
        EXPECT_GT(litPixels(alone, widgets[i]->getAbsoluteBoundingRect()), 0)
            << qPrintable(widgets[i]->getId());
    }

    // With the background, resting on the check box long enough shows its tool tip.
    widgets[0]->setVisible(true);
    moveTo(70, 330);
    tick(0.3f);
    const QImage frame = tick(0.3f);
    if (!qEnvironmentVariableIsEmpty("OSTREL_GALLERY_SHOT"))
        frame.save(qEnvironmentVariable("OSTREL_GALLERY_SHOT"));
    Widget* tip = widgets[3]->getToolTip();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->isVisible());
}

} // namespace
