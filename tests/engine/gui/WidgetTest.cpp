/*
 * Builds small widget trees, mostly on the stack, and checks what widgets report after each
 * change: flags, cached rectangles, child lists, tool tips and event results. Geometry is lazy: a
 * setter marks a widget dirty and reading its rectangle recomputes it, so a read between two
 * changes is what makes the second one testable. Event tests pass hand-made Qt events straight to
 * handleEvent and compare the log that RecordingWidget fills. Since a widget deletes its children,
 * stack parents are declared before their children, which are then destroyed first and have left
 * the tree when the parent goes.
 */
#include "engine/gui/Widget.h"

#include "GuiTestSupport.h"

#include <QPointer>

#include <cmath>

namespace {

using WidgetTest = GuiTest;

// The point serves as both the local and the global position, and the left button counts as held
// even for a release.
QMouseEvent mouseAt(QEvent::Type type, qreal x, qreal y)
{
    return QMouseEvent(type, QPointF(x, y), QPointF(x, y), Qt::LeftButton, Qt::LeftButton,
                       Qt::NoModifier);
}

TEST_F(WidgetTest, NewWidgetIsHiddenDisabledAndDirty)
{
    Widget widget("w", 0, nullptr);
    EXPECT_FALSE(widget.isVisible());
    EXPECT_FALSE(widget.isEnabled());
    EXPECT_FALSE(widget.isActive());
    EXPECT_FALSE(widget.isModal());
    EXPECT_TRUE(widget.getSwallowEvents());
    EXPECT_TRUE(widget.isPositionDirty());
    EXPECT_TRUE(widget.isGeometryDirty());
    EXPECT_EQ(widget.getToolTip(), nullptr);
    // A widget made without a parent enters the top-level list by itself. The exact comparison
    // also needs that list to be empty when the test starts.
    EXPECT_EQ(GUIManager::getTopLevelWidgets(), QList<Widget*>{&widget});
}

TEST_F(WidgetTest, PositionSettersCompareAsTheirFormsSay)
{
    Widget widget("w", 0, nullptr);
    widget.setPosition(Float2{10.0f, 20.0f});
    // Reading the rectangle clears both dirty marks, so a mark found below can only come from the
    // setter just called.
    widget.getAbsoluteRect();
    ASSERT_FALSE(widget.isPositionDirty());

    // Floats near 10 lie about 9.5e-7 apart and 5e-7 is just over half of that, so the sum rounds
    // up to the next float. The vector form thus gets a truly different x and still ignores it.
    widget.setPosition(Float2{10.0f + 5e-7f, 20.0f});
    EXPECT_FALSE(widget.isPositionDirty()) << "the vector form ignores changes below 1e-6";
    EXPECT_FALSE(widget.isGeometryDirty());
    EXPECT_EQ(widget.getX(), 10.0f);

    // This is the same step of about 9.5e-7 that the vector form ignored above. The form with two
    // floats stores it and marks the widget dirty.
    const float nudged = std::nextafter(10.0f, 11.0f);
    widget.setPosition(nudged, 20.0f);
    EXPECT_EQ(widget.getX(), nudged);
    EXPECT_TRUE(widget.isPositionDirty());
    EXPECT_TRUE(widget.isGeometryDirty());

    widget.getAbsoluteRect();
    widget.setX(std::nextafter(nudged, 11.0f));
    EXPECT_TRUE(widget.isPositionDirty());
    // Without this read the mark left by setX would still be set, and the check after setSize
    // would prove nothing.
    widget.getAbsoluteRect();
    widget.setSize(widget.getSize());
    EXPECT_TRUE(widget.isGeometryDirty()) << "setSize marks dirty even with the same size";
}

TEST_F(WidgetTest, SizeGivenAsTwoFloatsIsTheSizeOfTheVectorForm)
{
    Widget widget("w", 0, nullptr);
    // Caches the rectangle of the widget while it is 0 by 0, so the 40 by 25 read at the end must
    // have been computed anew.
    widget.getAbsoluteRect();
    widget.setSize(40.0f, 25.0f);
    EXPECT_EQ(widget.getSize(), (Float2{40.0f, 25.0f}));
    EXPECT_TRUE(widget.isGeometryDirty());
    EXPECT_EQ(widget.getAbsoluteRect(), QRectF(0, 0, 40, 25));
}

TEST_F(WidgetTest, BoundingRectsUniteChildrenAndFollowMoves)
{
    Widget parent("p", 0, nullptr);
    Widget child("c", 0, &parent);
    child.setPosition(5.0f, 5.0f);
    child.setSize(Float2{10.0f, 10.0f});
    Widget empty("e", 0, &parent);
    empty.setPosition(100.0f, 100.0f);

    // The parent and the second child are both 0 by 0 and add nothing to the union, not even the
    // point (100, 100). Only the first child's rectangle is left.
    EXPECT_EQ(parent.getBoundingRect(), QRectF(5, 5, 10, 10));
    parent.setSize(Float2{20.0f, 20.0f});
    EXPECT_EQ(parent.getBoundingRect(), QRectF(0, 0, 20, 20));

    parent.setPosition(100.0f, 50.0f);
    EXPECT_EQ(child.getAbsolutePosition(), (Float2{105.0f, 55.0f}));
    EXPECT_EQ(child.getAbsoluteRect(), QRectF(105, 55, 10, 10));
    child.setSize(Float2{30.0f, 10.0f});
    // Inside the parent the child now spans x from 5 to 35, past the parent's own 20, so the union
    // is 35 wide. Its bottom at 15 stays within the parent's height of 20.
    EXPECT_EQ(parent.getAbsoluteBoundingRect(), QRectF(100, 50, 35, 20));
}

// The invalidation walks stop at a widget already marked; a grandchild whose rectangles were
// read while its ancestors' were still stale must follow all the same.
TEST_F(WidgetTest, CachedRectsDeepInTheTreeFollowEveryChange)
{
    Widget root("root", 0, nullptr);
    Widget child("child", 0, &root);
    Widget grandchild("grandchild", 0, &child);
    child.setPosition(10.0f, 0.0f);
    grandchild.setSize(Float2{4.0f, 4.0f});
    // Reading the grandchild resolves its position through its ancestors but leaves the child's
    // own rectangles stale. The next line asserts that mixed state, which the rest of the test
    // depends on.
    ASSERT_EQ(grandchild.getAbsoluteRect(), QRectF(10, 0, 4, 4));
    ASSERT_TRUE(child.isGeometryDirty());

    root.setPosition(100.0f, 100.0f);
    EXPECT_EQ(grandchild.getAbsoluteRect(), QRectF(110, 100, 4, 4));
    grandchild.setPosition(1.0f, 2.0f);
    // Root and child are 0 by 0, so the grandchild alone makes up the rectangle: x is 100 + 10 + 1
    // and y is 100 + 0 + 2.
    EXPECT_EQ(root.getAbsoluteBoundingRect(), QRectF(111, 102, 4, 4));
    child.setX(20.0f);
    EXPECT_EQ(grandchild.getAbsoluteRect(), QRectF(121, 102, 4, 4));
    // This rectangle is relative to the root, so the root's own 100 is left out: x is 20 + 1.
    EXPECT_EQ(root.getBoundingRect(), QRectF(21, 2, 4, 4));
}

// Removing, taking or deleting a child updates the old parent's bounding rectangle, and a
// child moved to another parent takes its new screen position.
TEST_F(WidgetTest, ChildLeavingOrMovingRefreshesCachedGeometry)
{
    Widget first("first", 0, nullptr);
    Widget second("second", 0, nullptr);
    second.setPosition(200.0f, 0.0f);
    auto* child = new Widget("child", 0, &first);
    child->setPosition(50.0f, 50.0f);
    child->setSize(Float2{10.0f, 10.0f});
    auto* grandchild = new Widget("grandchild", 0, child);
    grandchild->setPosition(1.0f, 1.0f);

    // These two reads fill the caches of the old parent and of the grandchild. A move that failed
    // to invalidate them would show up as old values below.
    ASSERT_EQ(first.getBoundingRect(), QRectF(50, 50, 10, 10));
    ASSERT_EQ(grandchild->getAbsolutePosition(), (Float2{51.0f, 51.0f}));

    // Adding a child that has a parent moves it: it leaves the first list without a separate
    // removal. The grandchild's x becomes 200 + 50 + 1.
    second.addChild(child);
    EXPECT_TRUE(first.getChildren().isEmpty());
    EXPECT_EQ(first.getBoundingRect(), QRectF());
    EXPECT_EQ(second.getBoundingRect(), QRectF(50, 50, 10, 10));
    EXPECT_EQ(grandchild->getAbsolutePosition(), (Float2{251.0f, 51.0f}));

    // The taken child has no parent, so positions below it count from zero again: 50 + 1. It is
    // alive and no parent will delete it until it is added again.
    Widget* taken = second.takeChild("child");
    ASSERT_EQ(taken, child);
    EXPECT_EQ(taken->getParent(), nullptr);
    EXPECT_EQ(second.getBoundingRect(), QRectF());
    EXPECT_EQ(grandchild->getAbsolutePosition(), (Float2{51.0f, 51.0f}));

    first.addChild(child);
    ASSERT_EQ(first.getBoundingRect(), QRectF(50, 50, 10, 10));
    // Removal detaches the child without deleting it, and the same pointer is added again below.
    first.removeChild(child);
    EXPECT_EQ(first.getBoundingRect(), QRectF());

    first.addChild(child);
    ASSERT_EQ(first.getBoundingRect(), QRectF(50, 50, 10, 10));
    delete child;
    EXPECT_EQ(first.getBoundingRect(), QRectF());
}

TEST_F(WidgetTest, ChildListOperations)
{
    Widget root("root", 0, nullptr);
    Widget a("a", 0, &root);
    Widget b("b", 0, &root);
    // Shares its id with a direct child of the root, so the search result shows which of the two
    // is reached first.
    Widget deep("b", 0, &a);
    Widget loose("loose", 0, nullptr);

    EXPECT_EQ(root.getChildIds(), (QStringList{"a", "b"}));
    EXPECT_EQ(root.findWidget("root"), &root);
    EXPECT_EQ(root.findWidget("b"), &deep) << "pre-order: a's subtree before b";
    EXPECT_EQ(root.findWidget("B"), nullptr);

    // Adding a child that is already there, or null, changes neither the order nor the number of
    // children.
    root.addChild(&a);
    root.addChild(nullptr);
    EXPECT_EQ(root.getChildIds(), (QStringList{"a", "b"}));
    root.addChild(&loose);
    EXPECT_EQ(loose.getParent(), &root);
    EXPECT_FALSE(GUIManager::getTopLevelWidgets().contains(&loose));
    EXPECT_EQ(root.takeChild("nothing"), nullptr);
    root.removeChild(nullptr);
    root.removeChild(&loose);
    EXPECT_EQ(root.getChildIds(), (QStringList{"a", "b"}));
}

TEST_F(WidgetTest, DestructorDeletesSubtreeAndLeavesNoReference)
{
    QStringList destroyed;
    auto* parent = new Widget("parent", 0, nullptr);
    auto* widget = new Widget("widget", 0, parent);
    auto* first = new Widget("first", 0, widget);
    auto* second = new Widget("second", 0, widget);
    auto* tip = new Widget("tip", 0, nullptr);
    widget->setToolTip(tip);
    for (Widget* w : {first, second, tip}) {
        // The id is copied now because QObject emits destroyed from its own destructor, when the
        // Widget part is already gone and getId can no longer be called.
        const QString id = w->getId();
        QObject::connect(w, &QObject::destroyed, [&destroyed, id] { destroyed << id; });
    }
    widget->setModal(true);
    GUIManager::setKeyFocusWidget(widget);

    delete widget;

    // The children go first, in list order, and the tool tip after them, although it was never in
    // the child list.
    EXPECT_EQ(destroyed, (QStringList{"first", "second", "tip"}));
    EXPECT_TRUE(parent->getChildren().isEmpty());
    EXPECT_EQ(GUIManager::getKeyFocusWidget(), nullptr);
    EXPECT_EQ(GUIManager::getTopLevelWidgets(), QList<Widget*>{parent});
    delete parent;
}

TEST_F(WidgetTest, VisibilityAndEnabledStateReachTheWholeSubtree)
{
    Widget root("root", 0, nullptr);
    Widget child("child", 0, &root);
    Widget grandchild("grandchild", 0, &child);
    // Setting a flag on the root overwrites the flags below it and remembers nothing: the
    // grandchild, hidden on its own, is visible once the root is shown again. The child stays
    // visible after the root is disabled, yet no longer counts as active.
    root.setActive(true);
    grandchild.setVisible(false);
    root.setVisible(false);
    root.setVisible(true);
    EXPECT_TRUE(grandchild.isVisible());
    root.setEnabled(false);
    EXPECT_FALSE(grandchild.isEnabled());
    EXPECT_FALSE(child.isActive());
}

TEST_F(WidgetTest, ToolTipFollowsTheRectangleAndIsOwned)
{
    Widget widget("w", 0, nullptr);
    widget.setSize(Float2{10.0f, 10.0f});
    // A polygon elsewhere does not matter to the tool tip: its rectangle does.
    widget.setBoundingPolygon(QPolygonF(QRectF(50, 50, 5, 5)));
    auto* tip = new Widget("tip", 0, nullptr);
    // QPointer turns null when its object is deleted, which tells whether the widget still keeps
    // the tool tip. Setting the same one again must not delete it; setting null must.
    QPointer<Widget> guard(tip);
    widget.setToolTip(tip);
    EXPECT_FALSE(tip->isActive()) << "inactive widget";
    widget.setActive(true);
    EXPECT_TRUE(tip->isActive()) << "the pointer at (0, 0) lies on the rectangle's edge";

    widget.setToolTip(tip);
    EXPECT_TRUE(guard);
    widget.setToolTip(nullptr);
    EXPECT_FALSE(guard);
}

TEST_F(WidgetTest, ButtonEventsHitTheShapeAndSwallowAsSet)
{
    RecordingWidget widget("w", &log, nullptr);
    widget.placed(0, 0, 10, 10);

    QMouseEvent inside = mouseAt(QEvent::MouseButtonPress, 5, 5);
    EXPECT_TRUE(widget.handleEvent(&inside));
    QMouseEvent outside = mouseAt(QEvent::MouseButtonPress, 15, 5);
    EXPECT_FALSE(widget.handleEvent(&outside));
    // Swallowing only decides the return value. The release and the double click below still reach
    // the handlers, though handleEvent returns false for them.
    widget.setSwallowEvents(false);
    QMouseEvent release = mouseAt(QEvent::MouseButtonRelease, 9, 9);
    EXPECT_FALSE(widget.handleEvent(&release));
    QMouseEvent twice = mouseAt(QEvent::MouseButtonDblClick, 1, 1);
    EXPECT_FALSE(widget.handleEvent(&twice));
    EXPECT_EQ(log, (QStringList{"w:press(5,5)", "w:pressed", "w:release(9,9)", "w:released",
                                "w:double(1,1)", "w:doubleClicked"}));

    log.clear();
    widget.setSwallowEvents(true);
    // The triangle holds the points whose x and y add up to at most 10. The corner at (8, 8) adds
    // up to 16.
    widget.setBoundingPolygon(QPolygonF({QPointF(0, 0), QPointF(10, 0), QPointF(0, 10), QPointF(0, 0)}));
    QMouseEvent corner = mouseAt(QEvent::MouseButtonPress, 8, 8);
    EXPECT_FALSE(widget.handleEvent(&corner)) << "outside the triangle, inside the rectangle";
    QMouseEvent far = mouseAt(QEvent::MouseButtonPress, 100, 100);
    widget.setGrabbingMouse(true);
    EXPECT_TRUE(widget.handleEvent(&far)) << "grabbing takes presses anywhere";
    EXPECT_EQ(log, (QStringList{"w:press(100,100)", "w:pressed"}));

    Widget empty("empty", 0, nullptr);
    empty.setActive(true);
    QMouseEvent atOrigin = mouseAt(QEvent::MouseButtonPress, 0, 0);
    EXPECT_FALSE(empty.handleEvent(&atOrigin)) << "a 0 by 0 widget is never hit";
    EXPECT_FALSE(empty.handleEvent(nullptr));
}

TEST_F(WidgetTest, KeyEventsReachTheHandlersAndAreNeverAccepted)
{
    RecordingWidget widget("w", &log, nullptr);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier);
    EXPECT_FALSE(widget.handleEvent(&down));
    EXPECT_FALSE(widget.handleEvent(&up));
    // Qt creates events as accepted, so a false here means the flag was cleared during handling.
    EXPECT_FALSE(down.isAccepted());
    EXPECT_EQ(log, (QStringList{QString("w:key+%1").arg(Qt::Key_A), QString("w:key-%1").arg(Qt::Key_A)}));
}

} // namespace
