/*
 * Checks the GUI manager through its static interface, from registering loaders and reading
 * definitions to building widget trees, updating, drawing and deleting them. Fixture tests run
 * between create() and destroy(), while the first test runs with no manager at all. Definitions
 * are written as XML and loaded through loadWidgets(), createWidget() turns them into trees, and
 * the results are compared with widget state or with the fixture's string log. Recording loaders
 * and widgets append to that one log and many checks compare it whole, so it has to be cleared
 * between phases.
 */
#include "engine/gui/GUIManager.h"

#include "GuiTestSupport.h"
#include "engine/gui/WidgetDefinition.h"
#include "engine/gui/WidgetLoader.h"

#include <QPointer>

#include <utility>
#include <vector>

namespace {

using GUIManagerTest = GuiTest;

// Keeps the order of the given list, so comparing the result checks the sequence as well as the
// membership.
QStringList ids(const QList<Widget*>& widgets)
{
    QStringList result;
    for (const Widget* widget : widgets)
        result << widget->getId();
    return result;
}

// Makes RecordingWidgets for its own type name and notes what it was asked to build.
class RecordingLoader : public WidgetLoader
{
public:
    // The type name goes to the base class and is what a definition's type attribute is matched
    // against. The log is borrowed and has to outlive the loader.
    RecordingLoader(const QString& type, QStringList* log)
        : WidgetLoader(type)
        , log(log)
    {
    }

    Widget* create(const WidgetDefinition* def, int layer, Widget* parent) override
    {
        auto* widget = new RecordingWidget(def->getId(), log, parent, layer);
        // loadCommon also builds the child widgets, through nested create() calls. A parent
        // therefore logs its own line after those of its children.
        loadCommon(widget, def);
        // A width of -1 stands for "no parent", which keeps it apart from a parent whose width is
        // still 0.
        log->append(QString("made %1 in %2, parent size %3").arg(def->getId(), getTypeName())
                        .arg(parent ? parent->getWidth() : -1));
        return widget;
    }

private:
    QStringList* log;
};

// A plain TEST rather than TEST_F, so no fixture calls create() and instance() stays null
// throughout.
TEST(GUIManagerAbsent, StaticOperationsDoNothing)
{
    Widget widget("w", 0, nullptr);
    widget.setModal(true);
    widget.setModal(false);
    widget.setActive(true);
    EXPECT_EQ(GUIManager::instance(), nullptr);
    EXPECT_EQ(GUIManager::createWidget("w", nullptr, 0), nullptr);
    EXPECT_EQ(GUIManager::getDefinition("w"), nullptr);
    EXPECT_TRUE(GUIManager::getDefinitionIds().isEmpty());
    EXPECT_TRUE(GUIManager::getTopLevelWidgets().isEmpty());
    EXPECT_FALSE(GUIManager::removeDefinition("w"));
    EXPECT_EQ(GUIManager::getMousePosition(), Float2());
    EXPECT_FALSE(GUIManager::isKeyDown(Qt::Key_A));
    EXPECT_FALSE(GUIManager::wasMouseButtonPressed(Qt::LeftButton));
    // With no manager nobody takes the loader over, so it still belongs to this test and is
    // deleted here.
    auto* loader = new WidgetLoader("Spare");
    GUIManager::registerLoader(loader);
    delete loader;
    GUIManager::update(0.1f);
    GUIManager::resetInputState();
    GUIManager::loadWidgetFiles("xml/widgets.xml", true);
    GUIManager::deleteWidget(new Widget("gone", 0, nullptr));
}

TEST_F(GUIManagerTest, TopLevelWidgetsAreOrderedByLayerThenAge)
{
    Widget a("a", 1, nullptr);
    Widget b("b", 1, nullptr);
    Widget low("low", -3, nullptr);
    Widget high("high", 5, nullptr);
    Widget c("c", 1, nullptr);
    // Its layer of 9 would put it last, but a widget with a parent is not listed. Being declared
    // after c, it is destroyed before c, which then has no stack object left among its children to
    // delete.
    Widget child("child", 9, &c);
    // c is created after high yet comes before it: layer decides first, and creation order counts
    // only among the equal layers of a, b and c.
    EXPECT_EQ(ids(GUIManager::getTopLevelWidgets()), (QStringList{"low", "a", "b", "c", "high"}));

    GUIManager::removeTopLevel(&b);
    // Removing a widget that is no longer listed has no effect.
    GUIManager::removeTopLevel(&b);
    EXPECT_EQ(ids(GUIManager::getTopLevelWidgets()), (QStringList{"low", "a", "c", "high"}));
}

TEST_F(GUIManagerTest, CreateWidgetLoadsTheCommonAttributes)
{
    loadWidgets(R"xml(
  <widget id="screen" type="NoSuchType">
    <data name="pos_x" value="12.5"/><data name="width" value="wide"/><data name="height" value="30"/>
    <data name="tool_tip" value="tip"/><data name="swallow_events" value="false"/>
    <child id="first"/><child id="missing"/><child id="second"/>
  </widget>
  <widget id="first" type="Widget"><data name="pos_x" value="1"/><data name="pos_y" value="2"/></widget>
  <widget id="second" type="Widget"><data name="swallow_events" value="yes"/></widget>
  <widget id="tip" type="Widget"/>
  <widget id="bare" type="Widget"/>
  <widget id="lost_tip" type="Widget"><data name="tool_tip" value="nowhere"/></widget>)xml");

    EXPECT_EQ(GUIManager::createWidget("missing", nullptr, 0), nullptr);

    // Not deleted here: live top-level widgets are deleted by destroy() in TearDown.
    Widget* screen = GUIManager::createWidget("screen", nullptr, 2);
    ASSERT_NE(screen, nullptr);
    // An unknown type still gives a widget, a plain Widget. The class name is compared because a
    // cast would also accept a subclass.
    EXPECT_STREQ(screen->metaObject()->className(), "Widget");
    EXPECT_EQ(screen->getPosition(), (Float2{12.5f, 0.0f}));
    // The width "wide" is not a number and becomes 0, while the valid height beside it is kept.
    EXPECT_EQ(screen->getSize(), (Float2{0.0f, 30.0f}));
    EXPECT_FALSE(screen->getSwallowEvents());
    EXPECT_FALSE(screen->isVisible());
    EXPECT_FALSE(screen->isEnabled());
    // The child id without a definition is left out, and its siblings keep their order.
    EXPECT_EQ(screen->getChildIds(), (QStringList{"first", "second"}));
    EXPECT_EQ(screen->getChildren().at(0)->getPosition(), (Float2{1.0f, 2.0f}));
    // The value "yes" leaves swallowing on, as it is when the attribute is absent; "false" turned
    // it off for the screen above.
    EXPECT_TRUE(screen->getChildren().at(1)->getSwallowEvents());
    ASSERT_NE(screen->getToolTip(), nullptr);
    EXPECT_EQ(screen->getToolTip()->getId(), "tip");
    // The tool tip is built from its own definition but is not a child of the widget that names
    // it.
    EXPECT_EQ(screen->getToolTip()->getParent(), nullptr);

    Widget* bare = GUIManager::createWidget("bare", nullptr, 0);
    EXPECT_EQ(bare->getSize(), Float2());
    EXPECT_TRUE(bare->getSwallowEvents());
    EXPECT_TRUE(bare->getBoundingPolygon().isEmpty());
    EXPECT_EQ(GUIManager::createWidget("lost_tip", bare, 0)->getToolTip(), nullptr);
}

TEST_F(GUIManagerTest, BoundingPolygonNeedsFourPointsAndAClosedRing)
{
    // Each case pairs the points with the expected polygon size, where 0 means the list was
    // rejected. The smallest accepted ring is a triangle: three corners plus the first one
    // repeated, so 4 points. In the last case the ring closes, but one point lacks its brackets
    // and no polygon results.
    const std::vector<std::pair<QStringList, int>> cases = {
        {{"(0, 0)", "(10, 0)", "(10, 10)", "(0, 0)"}, 4},
        {{"(0, 0)", "(10, 0)", "(10, 10)", "(0, 10)", "(0, 0)"}, 5},
        {{"(0, 0)", "(10, 0)", "(10, 10)"}, 0},
        {{"(0, 0)", "(10, 0)", "(10, 10)", "(0, 10)"}, 0},
        {{"(0, 0)", "(10, 0)", "10, 10", "(0, 0)"}, 0},
    };
    QByteArray widgets;
    for (size_t i = 0; i < cases.size(); ++i) {
        widgets += QString("<widget id=\"poly%1\" type=\"Widget\"><list_data name=\"bounding_polygon\">").arg(i).toUtf8();
        for (const QString& point : cases[i].first)
            widgets += "<element value=\"" + point.toUtf8() + "\"/>";
        widgets += "</list_data></widget>\n";
    }
    loadWidgets(widgets);
    for (size_t i = 0; i < cases.size(); ++i) {
        Widget* widget = GUIManager::createWidget(QString("poly%1").arg(i), nullptr, 0);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->getBoundingPolygon().size(), cases[i].second) << qPrintable(cases[i].first.join(' '));
    }
}

TEST_F(GUIManagerTest, LoadersAreChosenByTypeAndTheFirstRegistrationStays)
{
    // Accepted, so the manager takes the loader over and the test does not delete it.
    GUIManager::registerLoader(new RecordingLoader("Recorded", &log));
    // create() has already registered a loader for "Widget", so this one comes second for its
    // type.
    auto* late = new RecordingLoader("Widget", &log);
    GUIManager::registerLoader(late);
    delete late; // refused: still the caller's
    GUIManager::registerLoader(nullptr);
    loadWidgets(R"xml(
  <widget id="parent" type="Recorded"><data name="width" value="40"/><child id="kid"/></widget>
  <widget id="kid" type="Recorded"/>
  <widget id="plain" type="Widget"/>)xml");

    Widget* parent = GUIManager::createWidget("parent", nullptr, 0);
    // Children are made before their parent's own attributes are applied.
    EXPECT_EQ(log, (QStringList{"made kid in Recorded, parent size 0", "made parent in Recorded, parent size -1"}));
    EXPECT_EQ(parent->getWidth(), 40.0f);
    log.clear();
    GUIManager::createWidget("plain", nullptr, 0);
    EXPECT_TRUE(log.isEmpty()) << "the engine's Widget loader stays";
}

// A child id naming a definition further up the same tree is skipped instead of recursing.
TEST_F(GUIManagerTest, ChildIdCyclesAreCutWhereTheyCloseTheLoop)
{
    // Besides the loop between a and b, b names itself, and leaf closes a loop through its tool
    // tip instead of a child.
    loadWidgets(R"xml(
  <widget id="a" type="Widget"><child id="b"/><child id="leaf"/></widget>
  <widget id="b" type="Widget"><child id="a"/><child id="b"/><child id="leaf"/></widget>
  <widget id="leaf" type="Widget"><data name="tool_tip" value="a"/></widget>)xml");

    Widget* a = GUIManager::createWidget("a", nullptr, 0);
    ASSERT_NE(a, nullptr);
    // leaf appears under both a and b. Repeating an id on separate branches is allowed; what
    // counts is whether it is already on the path from the root.
    EXPECT_EQ(a->getChildIds(), (QStringList{"b", "leaf"}));
    Widget* b = a->getChildren().first();
    EXPECT_EQ(b->getChildIds(), QStringList{"leaf"});
    // The path here is a, b, leaf, so the tool tip a would start the loop again and is dropped.
    EXPECT_EQ(b->getChildren().first()->getToolTip(), nullptr);

    Widget* leaf = GUIManager::createWidget("leaf", nullptr, 0);
    ASSERT_NE(leaf->getToolTip(), nullptr) << "outside a's tree the tool tip is no cycle";
    // Built from leaf, the tool tip a may hold b, whose own leaf child closes a loop again.
    EXPECT_EQ(leaf->getToolTip()->getChildIds(), QStringList{"b"});
    EXPECT_TRUE(leaf->getToolTip()->getChildren().first()->getChildIds().isEmpty());
}

TEST_F(GUIManagerTest, DefinitionsInUseCannotBeRemoved)
{
    loadWidgets(R"xml(
  <widget id="root" type="Widget"><child id="part"/></widget>
  <widget id="part" type="Widget"/>
  <widget id="spare" type="Widget"/>)xml");
    EXPECT_TRUE(GUIManager::isTopLevelDefinition("root"));
    EXPECT_FALSE(GUIManager::isTopLevelDefinition("part"));
    EXPECT_FALSE(GUIManager::isTopLevelDefinition("nothing"));

    Widget* root = GUIManager::createWidget("root", nullptr, 0);
    // What blocks the removal is the live part widget inside root. Once root is deleted the
    // removal succeeds, although root's definition still names part as a child.
    EXPECT_FALSE(GUIManager::removeDefinition("part"));
    EXPECT_NE(GUIManager::getDefinition("part"), nullptr);
    EXPECT_TRUE(GUIManager::removeDefinition("spare"));
    EXPECT_FALSE(GUIManager::removeDefinition("spare"));
    delete root;
    EXPECT_TRUE(GUIManager::removeDefinition("part"));
    EXPECT_EQ(GUIManager::getDefinitionIds(), QStringList{"root"});
}

TEST_F(GUIManagerTest, DestroyDeletesLiveTopLevelWidgetsLowestLayerFirst)
{
    QStringList deleted;
    // Created out of layer order, so the expected sequence can come from the layers alone.
    const std::pair<const char*, int> widgets[] = {{"middle", 1}, {"top", 2}, {"bottom", 0}};
    for (auto [id, layer] : widgets) {
        auto* widget = new Widget(id, layer, nullptr);
        new Widget(QString(id) + "_child", 0, widget);
        // The id is copied into the lambda because destroyed is emitted from the QObject
        // destructor, when the Widget part and its getId() are already gone.
        QObject::connect(widget, &QObject::destroyed, [&deleted, id = QString(id)] { deleted << id; });
    }
    GUIManager::destroy();
    EXPECT_EQ(deleted, (QStringList{"bottom", "middle", "top"}));
    // TearDown calls destroy() again, so it is given a manager to destroy.
    GUIManager::create();
}

TEST_F(GUIManagerTest, UpdateReachesEnabledWidgetsWhateverTheirVisibility)
{
    // Neither override calls its base, so descendants showing up in the log proves that the walk
    // down the tree does not depend on these methods.
    struct Updating : RecordingWidget
    {
        using RecordingWidget::RecordingWidget;
        void update(float dt) override { note(QString("update %1").arg(dt)); }
        void render() override { note("render"); }
    };
    Updating hidden("hidden", &log, nullptr, 1);
    Updating shown("shown", &log, nullptr, 0);
    Updating root("root", &log, nullptr, 0);
    Updating child("child", &log, &root);
    Updating off("off", &log, &root);
    Updating grandchild("grandchild", &log, &child);
    Updating tip("tip", &log, nullptr, 0);
    // A widget without a parent lists itself as top-level when constructed. It is taken out first
    // so that it is reached as a tool tip alone; adding it twice must still give one update and
    // one render.
    GUIManager::removeTopLevel(&tip);
    GUIManager::addToolTip(&tip);
    GUIManager::addToolTip(&tip);
    Updating gone("gone", &log, nullptr, 0);
    GUIManager::removeTopLevel(&gone);
    GUIManager::addToolTip(&gone);
    GUIManager::removeToolTip(&gone);
    hidden.setEnabled(true);
    shown.setVisible(true);
    root.setActive(true);
    // Has to follow root.setActive(true), which shows and enables the children too. Off is then
    // visible but disabled: drawn, not updated.
    off.setEnabled(false);
    tip.setActive(true);
    gone.setActive(true);

    GUIManager::update(0.5f);
    // Layer 0 comes before layer 1, each parent before its children, and tool tips last. Shown is
    // missing because it was never enabled.
    EXPECT_EQ(log, (QStringList{"root:update 0.5", "child:update 0.5", "grandchild:update 0.5",
                                "hidden:update 0.5", "tip:update 0.5"}));
    log.clear();
    gui()->render();
    EXPECT_EQ(log, (QStringList{"shown:render", "root:render", "child:render", "grandchild:render",
                                "off:render", "tip:render"}));
}

// A deleted widget leaves nothing behind in the manager's lists: a tool tip deleted without
// removeToolTip is not drawn or updated, and a widget pushed as modal does not keep input
// blocked once it is gone.
TEST_F(GUIManagerTest, DeletedWidgetsLeaveTheToolTipsAndTheModalStack)
{
    RecordingWidget below("below", &log, nullptr, 0);
    below.placed(0, 0, 50, 50);
    auto* tip = new RecordingWidget("tip", &log, nullptr, 0);
    GUIManager::removeTopLevel(tip);
    GUIManager::addToolTip(tip);
    tip->setActive(true);
    auto* dialog = new RecordingWidget("dialog", &log, nullptr, 1);
    // Placed well away from the click at (10, 10), so the dialog could stop that click only by
    // being modal, not by covering the widget below.
    dialog->placed(100, 100, 10, 10);
    GUIManager::pushModal(dialog);
    // Both are deleted while still registered, without removeToolTip or any call that takes the
    // dialog off the modal stack.
    delete tip;
    delete dialog;

    // Only queues the press and release; the tick that follows delivers them.
    click(10, 10);
    tick();
    gui()->render();
    EXPECT_TRUE(log.contains("below:pressed")) << "no modal widget is left to block the click";
    EXPECT_TRUE(log.contains("below:released"));
    EXPECT_EQ(log.filter("tip:"), QStringList());
}

} // namespace
