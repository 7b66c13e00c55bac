// The wrapper registry and the wrappers of widgets and sprites: one wrapper per object, the
// factory by exact class name, the properties and relayed signals, and objects deleted while a
// script holds their wrappers.

#include "ScriptFixture.h"

#include "engine/gui/Button.h"
#include "engine/gui/ColorPanel.h"
#include "engine/gui/DynamicLabel.h"
#include "engine/gui/Panel.h"
#include "engine/gui/ScrollBar.h"
#include "engine/gui/StaticLabel.h"
#include "engine/gui/ToolTip.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteInfo.h"
#include "engine/render/SpriteManager.h"
#include "engine/script/ScriptObject.h"
#include "engine/script/ScriptWidget.h"
#include "engine/script/ScriptWrapperFactory.h"

#include <QPointer>

// Registration is checked as a sequence: the first list comes from the state the fixture leaves,
// and the later steps change that same static registry. The shutdown part stands last because no
// lookup succeeds after it.
TEST_F(ScriptTest, TheRegistryFindsFactoriesByExactClassName)
{
    const QStringList engineClasses{"Widget", "Button", "Panel", "Sprite", "ColorPanel",
                                    "StaticLabel", "DynamicLabel", "ParticlePanel",
                                    "ParticleLayer", "ParticleSystem", "ToolTip"};
    // The comparison of string lists depends on order, so the names must come back in this
    // sequence. Registering the engine's wrappers a second time must neither add duplicates nor
    // reorder them.
    EXPECT_EQ(engineClasses, ScriptWrapperRegistry::getClassNames());
    ScriptWrapperRegistry::registerEngineWrappers();
    EXPECT_EQ(engineClasses, ScriptWrapperRegistry::getClassNames());

    ASSERT_NE(nullptr, ScriptWrapperRegistry::find("Panel"));
    EXPECT_EQ("Panel", ScriptWrapperRegistry::find("Panel")->getClassName());
    // A scroll bar is a widget, yet the lookup does not fall back to the factory of a base class:
    // a class name without its own entry gives null.
    EXPECT_EQ(nullptr, ScriptWrapperRegistry::find("ScrollBar"));

    ScriptWrapperFactory* first = ScriptWrapperRegistry::find("Widget");
    auto second = std::make_unique<ScriptWidgetFactory>("Widget");
    // A second factory for a taken name is refused and the first stays in place. The refused one
    // still belongs to the unique_ptr here, which deletes it at the end of the test.
    EXPECT_FALSE(ScriptWrapperRegistry::registerFactory(second.get()));
    EXPECT_EQ(first, ScriptWrapperRegistry::find("Widget"));

    ScriptWrapperRegistry::shutdown();
    EXPECT_EQ(nullptr, ScriptWrapperRegistry::find("Widget"));
    // After shutdown even a name that is no longer found cannot be registered, so this refusal has
    // another cause than the duplicate name above.
    EXPECT_FALSE(ScriptWrapperRegistry::registerFactory(second.get()));
}

TEST_F(ScriptTest, AnObjectHasOneWrapperPerScript)
{
    Panel panel("panel", 0, nullptr);
    Script script;
    // A new script already owns wrappers of its own services, so the test counts from this number
    // instead of from zero.
    const int services = script.wrapperCount();
    script.exposeWidget(&panel, "a");
    script.exposeWidget(&panel, "b");
    EXPECT_TRUE(script.getGlobal("a").strictlyEquals(script.getGlobal("b")));
    EXPECT_TRUE(script.wrapObject(&panel).strictlyEquals(script.getGlobal("a")));
    // Two exposures and one direct wrapObject call for the same panel add a single wrapper in all.
    EXPECT_EQ(services + 1, script.wrapperCount());
    EXPECT_STREQ("ScriptPanel", script.getGlobal("a").toQObject()->metaObject()->className());

    // A wrapper exposed again under another name keeps its script value.
    auto* wrapper = new ScriptWidget(nullptr, &script);
    script.exposeObject(wrapper, "c");
    script.exposeObject(wrapper, "d");
    EXPECT_TRUE(script.getGlobal("c").strictlyEquals(script.getGlobal("d")));

    // Deleting a wrapper takes it out of the table: the next search makes a new one.
    auto* panelWrapper = qobject_cast<ScriptObject*>(script.getGlobal("a").toQObject());
    // The globals "a" and "b" still refer to the deleted wrapper here, so the search that follows
    // must not hand out that stale entry.
    delete panelWrapper;
    const QScriptValue fresh = script.wrapObject(&panel);
    EXPECT_NE(panelWrapper, fresh.toQObject());
    EXPECT_EQ(&panel, qobject_cast<ScriptObject*>(fresh.toQObject())->getObject());
}

TEST_F(ScriptTest, AClassWithoutFactoryGetsNoWrapper)
{
    ScrollBar bar("bar", 0, nullptr);
    Script script;
    script.exposeWidget(&bar, "bar");
    // Both outcomes count as absent: QtScript returns an invalid value for a property that was
    // never set, while a property set to nothing reads as undefined.
    EXPECT_TRUE(script.getGlobal("bar").isUndefined() || !script.getGlobal("bar").isValid());
    EXPECT_FALSE(script.wrapObject(&bar).isValid());
    EXPECT_FALSE(script.wrapObject(nullptr).isValid());
}

TEST_F(ScriptTest, DeletingTheScriptDeletesItsWrappersButNotTheirObjects)
{
    Panel panel("panel", 0, nullptr);
    // QPointer turns null when its QObject is deleted, which lets the test see the end of the
    // wrappers without touching freed memory.
    QPointer<QObject> wrapper, sound, log;
    {
        Script script;
        script.exposeWidget(&panel, "widget");
        wrapper = script.getGlobal("widget").toQObject();
        sound = script.getGlobal("SoundManager").toQObject();
        log = script.getGlobal("Log").toQObject();
        // Without this check a wrapper that was never made would leave its pointer null from the
        // start, and the expectations after the block would pass without proving anything.
        ASSERT_TRUE(wrapper && sound && log);
    }
    EXPECT_TRUE(wrapper.isNull());
    EXPECT_TRUE(sound.isNull());
    EXPECT_TRUE(log.isNull());
    EXPECT_EQ("panel", panel.getId());
}

TEST_F(ScriptTest, WidgetWrappersReadAndWriteTheWidgetTree)
{
    Widget root("root", 0, nullptr);
    // The children are made on the heap with a parent, while the root lies on the stack and
    // outlives the script, which is declared after it and so destroyed first.
    auto* child = new Button("child", 0, &root);
    auto* grandChild = new StaticLabel("grand_child", 0, child);
    root.setSize(Float2{100.0f, 50.0f});
    root.setActive(true);
    root.setToolTip(new ToolTip("tip", 0, &root));
    Q_UNUSED(grandChild);

    auto script = load("function check() {\n"
                       "  root.x = 12; root.y = 34;\n"
                       "  return [root.id, root.x, root.y, root.width, root.height,\n"
                       "          root.getChildIds().join(','), root.findWidget('grand_child').id,\n"
                       "          root.findWidget('root') === root, root.findWidget('nothing') === undefined,\n"
                       "          root.findWidget('child') === root.findWidget('child'),\n"
                       "          root.toolTip.id].join(' ');\n"
                       "}\n"
                       "function deactivate() { root.active = false; return [root.active, root.visible, root.enabled].join(' '); }\n");
    script->exposeWidget(&root, "root");
    // The child list holds direct children only: neither "grand_child" nor the tool tip "tip"
    // appears in it, although the tool tip was made with the root as parent. findWidget searches
    // deeper, includes the widget it starts from, and returns the same wrapper each time, so the
    // strict comparisons hold.
    EXPECT_EQ("root 12 34 100 50 child grand_child true true true tip",
              script->getGlobal("check").call().toString());
    EXPECT_EQ((Float2{12.0f, 34.0f}), root.getPosition());
    // Clearing active on the root also clears its visible and enabled state, and the child below
    // it follows without being written itself.
    EXPECT_EQ("false false false", script->getGlobal("deactivate").call().toString());
    EXPECT_FALSE(child->isVisible());
    EXPECT_FALSE(child->isEnabled());
    EXPECT_STREQ("ScriptButton", script->wrapObject(child).toQObject()->metaObject()->className());
    EXPECT_FALSE(script->hasError());
}

// The widget's pressed() and the button's pressed(int) are separate signals that share a name.
// Scripts pick one by its full signature in brackets, and each emission must reach only the
// handler of its own signature.
TEST_F(ScriptTest, ButtonSignalsReachScriptsWithAndWithoutTheId)
{
    Button button("button", 0, nullptr);
    button.setButtonId(7);
    auto script = load("var log = [];\n"
                       "function init() {\n"
                       "  button['pressed()'].connect(function() { log.push('pressed'); });\n"
                       "  button['pressed(int)'].connect(function(id) { log.push('pressed ' + id); });\n"
                       "  button.clicked.connect(function(id) { log.push('clicked ' + id); });\n"
                       "}\n");
    script->exposeWidget(&button, "button");
    script->init();
    // The button's own pressed(int) hides the inherited signal in C++, so the cast is needed to
    // name the one without an argument.
    emit static_cast<Widget&>(button).pressed();
    emit button.pressed(button.getButtonId());
    emit button.clicked(button.getButtonId());
    EXPECT_EQ("pressed,pressed 7,clicked 7", script->getGlobal("log").toString());
    EXPECT_FALSE(script->hasError());
}

TEST_F(ScriptTest, ColoursCrossAs0To255)
{
    ColorPanel panel("panel", 0, nullptr);
    panel.setColor(Float4{1.0f, 0.5f, 0.0f, 1.0f});
    Script script;
    script.exposeWidget(&panel, "panel");
    const QScriptValue wrapper = script.getGlobal("panel");
    EXPECT_EQ(255u, wrapper.property("red").toUInt32());
    // The conversion to an integer cuts off: 0.5 * 255 is 127.5 and reads as 127, not 128.
    EXPECT_EQ(127u, wrapper.property("green").toUInt32());
    EXPECT_EQ(0u, wrapper.property("blue").toUInt32());
    // Every step must survive the way to a float and back. A value stored as value / 255 whose
    // product with 255 fell just below the whole number would read one too low if it were simply
    // cut off.
    for (uint value = 0; value <= 255; ++value) {
        // setProperty is not const, so it is called on a copy of the handle; the copy refers to
        // the same script object and the write reaches the panel.
        QScriptValue(wrapper).setProperty("alpha", value);
        ASSERT_EQ(value, wrapper.property("alpha").toUInt32());
        ASSERT_FLOAT_EQ(value / 255.0f, panel.getAlpha());
    }

    StaticLabel label("label", 0, nullptr);
    script.exposeWidget(&label, "label");
    QScriptValue labelWrapper = script.getGlobal("label");
    // A value above the range is clamped, not wrapped: 300 becomes 255, which is 1.0 in the label.
    labelWrapper.setProperty("alphaOverride", 300);
    EXPECT_FLOAT_EQ(1.0f, label.getAlphaOverride());
    EXPECT_EQ(255u, labelWrapper.property("alphaOverride").toUInt32());
    labelWrapper.setProperty("alphaOverrideEnabled", true);
    labelWrapper.setProperty("string", "title");
    EXPECT_TRUE(label.isAlphaOverrideEnabled());
    EXPECT_EQ("title", label.getString());

    DynamicLabel dynamic("dynamic", 0, nullptr);
    script.exposeWidget(&dynamic, "dynamic");
    script.getGlobal("dynamic").setProperty("text", "Ada");
    EXPECT_EQ("Ada", dynamic.getText());
    EXPECT_EQ("Ada", script.getGlobal("dynamic").property("text").toString());
}

TEST_F(ScriptTest, SpriteWrappersChangeOneComponentAtATime)
{
    Panel panel("panel", 0, nullptr);
    // No description of this name exists, so the sprite has no frames; its scale, rotation and
    // colour can still be changed.
    auto* sprite = new Sprite("no_such_sprite");
    sprite->setScale(Float2{1.0f, 3.0f});
    sprite->setRotationPoint(Float2{4.0f, 5.0f});
    panel.setSprite(sprite);
    auto script = load("function change() {\n"
                       "  var s = panel.sprite;\n"
                       "  s.scaleX = 2; s.rotationPointY = 9; s.rotationAngle = 45; s.blue = 51;\n"
                       "  s.frame = 3;\n"
                       "  return [s.frame, s.numFrames, s === panel.sprite].join(' ');\n"
                       "}\n");
    script->exposeWidget(&panel, "panel");
    // With zero frames the write of frame 3 is ignored and both numbers read 0. Reading
    // panel.sprite twice gives the same wrapper.
    EXPECT_EQ("0 0 true", script->getGlobal("change").call().toString());
    // Writing one axis must keep the other: the scale goes from (1, 3) to (2, 3), and the rotation
    // point below from (4, 5) to (4, 9). Blue 51 is stored as 51 / 255 = 0.2.
    EXPECT_EQ((Float2{2.0f, 3.0f}), *sprite->getScale());
    EXPECT_EQ((Float2{4.0f, 9.0f}), *sprite->getRotationPoint());
    EXPECT_FLOAT_EQ(45.0f, sprite->getRotationAngle());
    EXPECT_FLOAT_EQ(0.2f, sprite->getBlue());

    Panel bare("bare", 0, nullptr);
    EXPECT_TRUE(script->wrapObject(&bare).property("sprite").isUndefined());
}

// The script keeps references to a widget, its child and its sprite in variables, so later calls
// reach the wrappers without a new search. Once the objects are gone, reads must give neutral
// values and writes must do nothing, without a script error.
TEST_F(ScriptTest, AScriptRunsOnWhileTheObjectItHoldsIsDeleted)
{
    auto* root = new Panel("root", 0, nullptr);
    auto* child = new Button("child", 0, root);
    root->setSprite(new Sprite("no_such_sprite"));
    auto script = load("var held, sprite;\n"
                       "function init() { held = widget.findWidget('child'); sprite = widget.sprite; }\n"
                       "function update(dt) {\n"
                       "  held.x = held.x + 1; held.active = true;\n"
                       "  sprite.alpha = 10; sprite.scaleX = sprite.scaleX + 1;\n"
                       "  widget.x = 5;\n"
                       "}\n"
                       "function isDone() {\n"
                       "  return [held.id, held.x, held.active, held.findWidget('child'), held.toolTip,\n"
                       "          sprite.alpha, sprite.numFrames, widget.sprite, widget.getChildIds().length].join('|');\n"
                       "}\n");
    script->exposeWidget(root, "widget");
    script->init();
    // This first update runs while the objects live and proves that the writes arrive: x goes from
    // 0 to 1. Otherwise the neutral values after the deletion could come from wrappers that never
    // worked.
    script->update(0.1f);
    EXPECT_FLOAT_EQ(1.0f, child->getX());
    const int wrappers = script->wrapperCount();

    // Deleting the root also deletes the child and the sprite, so all three wrappers lose their
    // objects at once.
    delete root;
    script->update(0.1f);
    EXPECT_TRUE(script->isDone()) << "non-empty text";
    // The nine fields read: empty id, x 0, active false, no found widget, no tool tip, alpha 0, no
    // frames, no sprite, no children. join writes undefined as empty text, hence the neighbouring
    // bars.
    EXPECT_EQ("|0|false|||0|0||0", script->getGlobal("isDone").call().toString());
    EXPECT_FALSE(script->hasError());
    EXPECT_EQ(wrappers, script->wrapperCount()) << "detached wrappers stay owned";

    // A new object, wherever it lies, gets a wrapper of its own.
    Panel fresh("fresh", 0, nullptr);
    const QScriptValue value = script->wrapObject(&fresh);
    EXPECT_EQ(&fresh, qobject_cast<ScriptObject*>(value.toQObject())->getObject());
    // The new panel may lie at the address of a deleted object; a count that grows by one shows
    // that no detached wrapper was reused.
    EXPECT_EQ(wrappers + 1, script->wrapperCount());
}

TEST_F(ScriptTest, ASpriteFrameBeyondTheDescriptionIsIgnored)
{
    SpriteManager::create();
    auto* info = new SpriteInfo("three_frames", Float4{1, 1, 1, 1}, 0.1f, Float2{1, 1},
                                Float2{0, 0}, 0.0f, Float2{0, 0}, true, 0);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(info->addBlankFrame(0.1f));
    ASSERT_TRUE(SpriteManager::addSpriteInfo(info));
    {
        // The inner block ends the script and the sprite before the manager that holds their
        // description is destroyed.
        Sprite sprite("three_frames");
        Script script;
        QScriptValue wrapper = script.wrapObject(&sprite);
        EXPECT_EQ(3u, wrapper.property("numFrames").toUInt32());
        wrapper.setProperty("frame", 2);
        EXPECT_EQ(2u, sprite.getCurrentFrame());
        // Frames count from 0, so with three frames 2 is the last valid index and 3 the first one
        // beyond. The write is dropped rather than clamped or wrapped, and the frame stays 2.
        wrapper.setProperty("frame", 3);
        EXPECT_EQ(2u, wrapper.property("frame").toUInt32());
    }
    SpriteManager::destroy();
}
