/*
 * Keeps the widget tree with its cached positions and rectangles, and turns events into handler
 * calls and signals. Setters store a value and raise dirty flags; getters recompute on demand,
 * screen positions from the parent and bounding rectangles from the children. A handler runs
 * before its signal, and as either may delete the widget, a guarded pointer is tested before the
 * widget is used again. Walks that can run such code go over a guarded copy of the child list. A
 * child's parent pointer and its place in the list change together.
 */
#include "engine/gui/Widget.h"

#include "engine/gui/GUIManager.h"
#include "engine/gui/GuardedWidgets.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

#include <cmath>

namespace {

QPointF toPoint(const Float2& v)
{
    return QPointF(v.x, v.y);
}

} // namespace

Widget::Widget(const QString& id, int layer, Widget* parent)
    : id(id), guardSerial(WidgetGuard::track(this))
{
    // The layer counts only for a widget without a parent; a child is drawn in its parent's child
    // order.
    if (parent)
        parent->addChild(this);
    else
        GUIManager::addTopLevel(this, layer);
}

Widget::~Widget()
{
    WidgetGuard::forget(this);
    while (!childList.isEmpty()) {
        Widget* child = childList.takeFirst();
        // Cutting the link first keeps the child's destructor from calling removeChild on this
        // half-destroyed widget. The list is read afresh on each turn, so it may shrink while a
        // child is deleted.
        child->parentWidget = nullptr;
        delete child;
    }
    if (parentWidget)
        parentWidget->removeChild(this);
    // A virtual call in a destructor reaches Widget's own version, so an override in a subclass
    // does not run here.
    if (modal)
        setModal(false);
    delete toolTip.data();
    toolTip = nullptr;
    GUIManager::forgetWidget(this);
}

const Float2& Widget::getPosition() const
{
    return position;
}

void Widget::setPosition(const Float2& p)
{
    // Measured against the stored position, so ignored small steps do not add up to an unnoticed
    // drift: once the total reaches the limit, the move is made.
    if (std::fabs(p.x - position.x) < 1e-6f && std::fabs(p.y - position.y) < 1e-6f)
        return;
    position = p;
    invalidatePosition();
}

void Widget::setPosition(float x, float y)
{
    if (x == position.x && y == position.y)
        return;
    position = Float2{x, y};
    invalidatePosition();
}

float Widget::getX() const
{
    return position.x;
}

void Widget::setX(float x)
{
    if (x == position.x)
        return;
    position.x = x;
    invalidatePosition();
}

float Widget::getY() const
{
    return position.y;
}

void Widget::setY(float y)
{
    if (y == position.y)
        return;
    position.y = y;
    invalidatePosition();
}

Float2 Widget::getAbsolutePosition()
{
    if (isPositionDirty())
        updateAbsolutePosition();
    return absolutePosition;
}

const Float2& Widget::getSize() const
{
    return size;
}

void Widget::setSize(const Float2& s)
{
    size = s;
    invalidateGeometry();
}

void Widget::setSize(float width, float height)
{
    setSize(Float2{width, height});
}

float Widget::getWidth() const
{
    // Asks the virtual getSize, so a subclass that overrides it also changes the width and the
    // rectangle that updateGeometry builds.
    return getSize().x;
}

void Widget::setWidth(float width)
{
    size.x = width;
    invalidateGeometry();
}

float Widget::getHeight() const
{
    return getSize().y;
}

void Widget::setHeight(float height)
{
    size.y = height;
    invalidateGeometry();
}

bool Widget::isVisible() const
{
    return visible;
}

void Widget::setVisible(bool v)
{
    visible = v;
    // Comes after the flag is stored, because updateToolTip reads it through isActive.
    updateToolTip();
    // Children take the value whatever they had: one hidden on its own is shown again with its
    // parent. The loop uses only the copy and the argument, so it survives the deletion of this
    // widget.
    for (Widget* child : guardedCopy(childList))
        if (child)
            child->setVisible(v);
}

bool Widget::isEnabled() const
{
    return enabled;
}

void Widget::setEnabled(bool v)
{
    enabled = v;
    updateToolTip();
    for (Widget* child : guardedCopy(childList))
        if (child)
            child->setEnabled(v);
}

bool Widget::isActive() const
{
    return isVisible() && isEnabled();
}

void Widget::setActive(bool active)
{
    // When a hidden, disabled widget is activated, this first call still finds it disabled, so its
    // tool tip can come up only with the second.
    setVisible(active);
    setEnabled(active);
}

bool Widget::isModal() const
{
    return modal;
}

void Widget::setModal(bool m)
{
    modal = m;
    if (m)
        GUIManager::pushModal(this);
    else
        GUIManager::removeModal(this);
}

QRectF Widget::getBoundingRect()
{
    // One refresh fills all four rectangles, so the other rectangle getters then return their
    // cached values.
    if (isGeometryDirty())
        updateGeometry();
    return boundingRect;
}

QRectF Widget::getAbsoluteBoundingRect()
{
    if (isGeometryDirty())
        updateGeometry();
    return absoluteBoundingRect;
}

Widget* Widget::getToolTip() const
{
    return toolTip;
}

void Widget::setToolTip(Widget* t)
{
    // Without this test, setting the current tool tip again would delete the one to be kept.
    if (t == toolTip)
        return;
    delete toolTip.data();
    toolTip = t;
    // The owner deletes its tool tip: filed as a top-level widget, it would be deleted twice.
    GUIManager::removeTopLevel(t);
    updateToolTip();
}

bool Widget::getSwallowEvents() const
{
    return swallowEvents;
}

void Widget::setSwallowEvents(bool swallow)
{
    swallowEvents = swallow;
}

QPolygonF Widget::getBoundingPolygon() const
{
    return boundingPolygon;
}

void Widget::setBoundingPolygon(const QPolygonF& polygon)
{
    boundingPolygon = polygon;
}

bool Widget::isGrabbingMouse() const
{
    return grabbingMouse;
}

void Widget::setGrabbingMouse(bool grabbing)
{
    grabbingMouse = grabbing;
}

bool Widget::isPositionDirty() const
{
    return positionDirty;
}

bool Widget::isGeometryDirty() const
{
    return geometryDirty;
}

void Widget::render()
{
}

void Widget::renderChildren()
{
    if (!visible)
        return;
    for (Widget* child : guardedCopy(childList))
        if (child && child->isVisible())
            GUIManager::renderWidget(child);
}

void Widget::update(float)
{
}

void Widget::updateChildren(float dt)
{
    if (!enabled)
        return;
    // Nothing of this widget is touched once the walk has begun: a child's update may delete it.
    for (Widget* child : guardedCopy(childList))
        GUIManager::updateWidget(child, dt);
}

bool Widget::handleEvent(QEvent* e)
{
    if (!e)
        return false;
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(e);
        const QPolygonF shape = hitShape();
        const bool hit = shape.containsPoint(mouse->localPos(), Qt::WindingFill);
        if (e->type() == QEvent::MouseMove) {
            handleMoveEvent(mouse, shape, hit);
            // A move never ends its delivery here, whatever the handlers did, so widgets further
            // on can still notice the pointer leaving them.
            return false;
        }
        return handleButtonEvent(mouse, hit);
    }
    case QEvent::KeyPress:
        keyPressEvent(static_cast<QKeyEvent*>(e));
        return false;
    case QEvent::KeyRelease:
        keyReleaseEvent(static_cast<QKeyEvent*>(e));
        return false;
    default:
        return false;
    }
}

bool Widget::handleButtonEvent(QMouseEvent* e, bool hit)
{
    // While grabbing, a release outside the shape still arrives, so a press can be completed
    // anywhere.
    if (!hit && !grabbingMouse)
        return false;
    QPointer<Widget> self(this);
    // Accepted in advance: a handler that does nothing keeps the event, and one that calls
    // ignore() passes it on. The signal is emitted in both cases.
    e->accept();
    switch (e->type()) {
    case QEvent::MouseButtonPress:
        mousePressEvent(e);
        if (self)
            emit pressed();
        break;
    case QEvent::MouseButtonRelease:
        mouseReleaseEvent(e);
        if (self)
            emit released();
        break;
    default:
        mouseDoubleClickEvent(e);
        if (self)
            emit doubleClicked();
        break;
    }
    // Read from the event and not from the widget, which a handler may have deleted.
    return e->isAccepted();
}

void Widget::handleMoveEvent(QMouseEvent* e, const QPolygonF& shape, bool hit)
{
    QPointer<Widget> self(this);
    // Taken before the handlers run: the event's local position refers to where the widget stands
    // now, and a handler may move it.
    const Float2 a = getAbsolutePosition();
    const QPolygonF oldShape = shape.translated(a.x, a.y);
    // The manager's mouse position serves as the one before this move; entering and leaving show
    // as a difference between it and the event's position.
    const bool wasInside =
        oldShape.containsPoint(toPoint(GUIManager::getMousePosition()), Qt::WindingFill);

    if (hit || grabbingMouse) {
        mouseMoveEvent(e);
        if (!self)
            return;
        emit move(e);
        if (!self)
            return;
        // Local plus widget position gives the screen position: (15, 5) in a widget at (200, 100)
        // is (215, 105).
        if (toolTip)
            toolTip->setPosition(float(e->x()) + a.x, float(e->y()) + a.y);
    }
    // Makes both tests below fail, so a grab produces neither enter nor exit.
    if (grabbingMouse)
        hit = wasInside;
    if (hit && !wasInside) {
        mouseEnterEvent(e);
        if (!self)
            return;
        emit entered();
        if (self && toolTip)
            toolTip->setActive(true);
    } else if (!hit && wasInside) {
        mouseExitEvent(e);
        if (!self)
            return;
        emit exited();
        if (self && toolTip)
            toolTip->setActive(false);
    }
}

QPolygonF Widget::hitShape()
{
    return boundingPolygon.isEmpty() ? QPolygonF(getRect()) : boundingPolygon;
}

void Widget::invalidatePosition()
{
    // Done before the early return, so the parent's bounding rectangle is marked even when this
    // position was already stale.
    invalidateGeometry();
    // The walk may stop here: a child refreshes its parent before itself, so below a stale
    // position there are only stale ones.
    if (positionDirty)
        return;
    positionDirty = true;
    for (Widget* child : childList)
        child->invalidatePosition();
}

void Widget::updateAbsolutePosition()
{
    absolutePosition = position;
    if (parentWidget) {
        // Climbs as far as the first ancestor with a valid position. A parent at (100, 50) and a
        // child at (10, 5) give (110, 55).
        const Float2 p = parentWidget->getAbsolutePosition();
        absolutePosition.x += p.x;
        absolutePosition.y += p.y;
    }
    positionDirty = false;
}

void Widget::invalidateGeometry()
{
    // Sets its own flag without an early return, so both walks start even from a widget already
    // marked.
    geometryDirty = true;
    if (parentWidget)
        parentWidget->invalidateGeometryUpward();
    for (Widget* child : childList)
        child->invalidateGeometryDownward();
}

void Widget::invalidateGeometryUpward()
{
    // Refreshing a widget refreshes the stale rectangles below it, so a stale widget has stale
    // ancestors and the climb can end.
    if (geometryDirty)
        return;
    geometryDirty = true;
    if (parentWidget)
        parentWidget->invalidateGeometryUpward();
}

void Widget::invalidateGeometryDownward()
{
    if (geometryDirty)
        return;
    geometryDirty = true;
    for (Widget* child : childList)
        child->invalidateGeometryDownward();
}

QRectF Widget::getRect()
{
    if (isGeometryDirty())
        updateGeometry();
    return rect;
}

QRectF Widget::getAbsoluteRect()
{
    if (isGeometryDirty())
        updateGeometry();
    return absoluteRect;
}

void Widget::updateGeometry()
{
    updateGeometryFrom(QRectF(0.0, 0.0, getWidth(), getHeight()));
}

void Widget::updateGeometryFrom(const QRectF& ownRect)
{
    rect = ownRect;
    boundingRect = rect;
    for (Widget* child : childList) {
        const Float2& p = child->getPosition();
        // The child's rectangle is in its own coordinates and is shifted by its position first. A
        // 20 x 20 child at (90, 10) widens a 100 x 50 widget to 110 x 50. Hidden children count
        // too.
        boundingRect = boundingRect | child->getBoundingRect().translated(p.x, p.y);
    }
    geometryDirty = false;
    const Float2 a = getAbsolutePosition();
    absoluteBoundingRect = boundingRect.translated(a.x, a.y);
    absoluteRect = rect.translated(a.x, a.y);
}

void Widget::updateToolTip()
{
    if (!toolTip)
        return;
    // Uses the resting pointer, so a widget shown beneath it gets its tool tip without waiting for
    // a mouse move.
    const bool over = isActive() && getAbsoluteRect().contains(toPoint(GUIManager::getMousePosition()));
    toolTip->setActive(over);
}

void Widget::mouseDoubleClickEvent(QMouseEvent* e)
{
    // Takes back the acceptance given by handleButtonEvent. An override that calls neither this
    // nor ignore() keeps the event, whatever swallowEvents says.
    if (!swallowEvents)
        e->ignore();
}

void Widget::mousePressEvent(QMouseEvent* e)
{
    if (!swallowEvents)
        e->ignore();
}

void Widget::mouseReleaseEvent(QMouseEvent* e)
{
    if (!swallowEvents)
        e->ignore();
}

void Widget::mouseEnterEvent(QMouseEvent* e)
{
    if (!swallowEvents)
        e->ignore();
}

void Widget::mouseExitEvent(QMouseEvent* e)
{
    e->ignore();
}

void Widget::mouseMoveEvent(QMouseEvent* e)
{
    e->ignore();
}

void Widget::keyPressEvent(QKeyEvent* e)
{
    e->ignore();
}

void Widget::keyReleaseEvent(QKeyEvent* e)
{
    e->ignore();
}

QString Widget::getId() const
{
    return id;
}

Widget* Widget::getParent() const
{
    return parentWidget;
}

const QVector<Widget*>& Widget::getChildren() const
{
    return childList;
}

QStringList Widget::getChildIds() const
{
    QStringList ids;
    for (const Widget* child : childList)
        ids.append(child->getId());
    return ids;
}

Widget* Widget::findWidget(const QString& wanted)
{
    if (id == wanted)
        return this;
    for (Widget* child : childList)
        if (Widget* found = child->findWidget(wanted))
            return found;
    return nullptr;
}

void Widget::addChild(Widget* child)
{
    // child must not be this widget or one of its ancestors: the recursive walks would then never
    // end.
    if (!child || childList.contains(child))
        return;
    // A widget has one place at a time; left in the old one as well, it would be drawn and deleted
    // from both.
    if (child->parentWidget)
        child->parentWidget->removeChild(child);
    else
        GUIManager::removeTopLevel(child);
    child->parentWidget = this;
    childList.append(child);
    // The child's screen position and this tree's bounding rectangles change with the move.
    child->invalidatePosition();
    invalidateGeometryUpward();
}

void Widget::removeChild(Widget* child)
{
    if (!child)
        return;
    const int index = childList.indexOf(child);
    if (index >= 0)
        detachChild(index);
    else if (child->parentWidget == this)
        child->parentWidget = nullptr;
}

Widget* Widget::takeChild(const QString& childId)
{
    for (int i = 0; i < childList.size(); ++i) {
        if (childList.at(i)->getId() == childId) {
            Widget* child = childList.at(i);
            detachChild(i);
            // Returns at once, since the removal has shifted the indexes after i.
            return child;
        }
    }
    return nullptr;
}

void Widget::detachChild(int index)
{
    // The child is not filed at top level, so until it is added somewhere, whoever holds it has to
    // delete it.
    Widget* child = childList.takeAt(index);
    child->parentWidget = nullptr;
    // The child's screen position now is its own position; this tree's bounding rectangles no
    // longer include it.
    child->invalidatePosition();
    invalidateGeometryUpward();
}
