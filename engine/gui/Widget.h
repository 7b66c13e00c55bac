#pragma once

#include "engine/core/Vectors.h"

#include <QObject>
#include <QPointer>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVector>

class QEvent;
class QKeyEvent;
class QMouseEvent;

// The base of every element on screen: a node of the engine's own widget tree, drawn through
// the render facade. A widget owns its children and its tool tip, keeps its position relative
// to its parent, caches its screen position and its rectangles behind dirty flags, draws and
// updates its subtree, and turns the mouse and key events that the GUI manager dispatches to
// it into calls of its virtual handlers and into its signals.
//
// A widget made without a parent is a top-level widget, filed by the GUI manager by layer. A
// new widget is hidden and disabled: whoever shows it calls setActive(true).
class Widget : public QObject
{
    Q_OBJECT

public:
    // A widget of the id under parent, or a top-level widget in layer when parent is null.
    Widget(const QString& id, int layer, Widget* parent);

    // Deletes the children (first to last) and the tool tip, and leaves no reference to this
    // widget in its parent, the modal stack, the key focus, the mouse capture, the GUI
    // manager's tool tips or the top-level list.
    ~Widget() override;

    // The position relative to the parent's top-left corner (screen coordinates for a
    // top-level widget). The vector setter ignores changes below 1e-6 on both axes; the other
    // setters ignore only exact equality.
    virtual const Float2& getPosition() const;
    virtual void setPosition(const Float2& position);
    virtual void setPosition(float x, float y);
    virtual float getX() const;
    virtual void setX(float x);
    virtual float getY() const;
    virtual void setY(float y);

    // The screen position of the top-left corner, recomputed when dirty.
    virtual Float2 getAbsolutePosition();

    // The size in pixels; every setter marks the geometry dirty, also with an unchanged size.
    virtual const Float2& getSize() const;
    virtual void setSize(const Float2& size);
    // The size as width and height, the form the game's code passes; calls setSize above.
    void setSize(float width, float height);
    virtual float getWidth() const;
    virtual void setWidth(float width);
    virtual float getHeight() const;
    virtual void setHeight(float height);

    // Visibility and enabled state; the setters apply to the whole subtree and update the
    // tool tip. Active means visible and enabled.
    virtual bool isVisible() const;
    virtual void setVisible(bool visible);
    virtual bool isEnabled() const;
    virtual void setEnabled(bool enabled);
    virtual bool isActive() const;
    virtual void setActive(bool active);

    // While modal, the widget stands on the GUI manager's modal stack and only its subtree
    // gets input.
    virtual bool isModal() const;
    virtual void setModal(bool modal);

    // The union of this widget's rectangle and its descendants', in local and in screen
    // coordinates.
    virtual QRectF getBoundingRect();
    virtual QRectF getAbsoluteBoundingRect();

    // The owned tool tip (null: none). Setting another one deletes the current one.
    virtual Widget* getToolTip() const;
    virtual void setToolTip(Widget* toolTip);

    // When set (the default), a press, release, double click or enter that hits the widget
    // stays accepted and goes no further.
    virtual bool getSwallowEvents() const;
    virtual void setSwallowEvents(bool swallow);

    // The hit shape in local coordinates; while empty, the rectangle is the hit shape.
    virtual QPolygonF getBoundingPolygon() const;
    virtual void setBoundingPolygon(const QPolygonF& polygon);

    // While set, the widget takes mouse events wherever the pointer is, with no enter or exit.
    virtual bool isGrabbingMouse() const;
    virtual void setGrabbingMouse(bool grabbing);

    // Whether the cached screen position, or the cached rectangles, wait to be recomputed.
    virtual bool isPositionDirty() const;
    virtual bool isGeometryDirty() const;

    // Draws the widget itself at the origin of its local coordinates; nothing here.
    virtual void render();
    // Draws the visible children and their subtrees, each translated to its position.
    virtual void renderChildren();
    // The widget's own per-frame work (dt in seconds); nothing here.
    virtual void update(float dt);
    // Updates the enabled children and their subtrees.
    virtual void updateChildren(float dt);

    // The input entry point of the GUI manager: mouse positions are local. True when a press,
    // release or double click that hit the widget stayed accepted, which ends its delivery.
    virtual bool handleEvent(QEvent* e);

    // Marks the screen position of this widget and its subtree stale (and the geometry).
    virtual void invalidatePosition();
    // Recomputes the screen position from the parent's.
    virtual void updateAbsolutePosition();
    // Marks the rectangles of this widget, its ancestors and its subtree stale.
    virtual void invalidateGeometry();
    // Marks this widget and its ancestors stale, stopping at one already marked.
    virtual void invalidateGeometryUpward();
    // Marks this widget and its subtree stale, stopping at one already marked.
    virtual void invalidateGeometryDownward();

    // (0, 0, width, height) in local and in screen coordinates.
    virtual QRectF getRect();
    virtual QRectF getAbsoluteRect();

    // Recomputes the four cached rectangles.
    virtual void updateGeometry();

    // Shows the tool tip while the widget is active and the pointer is over its rectangle.
    virtual void updateToolTip();

    // The handlers that subclasses override. The press, release, double-click and enter
    // handlers clear the accepted flag when swallow events is off; exit, move and key
    // handlers always clear it.
    virtual void mouseDoubleClickEvent(QMouseEvent* e);
    virtual void mousePressEvent(QMouseEvent* e);
    virtual void mouseReleaseEvent(QMouseEvent* e);
    virtual void mouseEnterEvent(QMouseEvent* e);
    virtual void mouseExitEvent(QMouseEvent* e);
    virtual void mouseMoveEvent(QMouseEvent* e);
    virtual void keyPressEvent(QKeyEvent* e);
    virtual void keyReleaseEvent(QKeyEvent* e);

    // The id, for widgets made from definitions the definition's id.
    QString getId() const;
    // The parent, null for a top-level widget.
    Widget* getParent() const;
    // The children in order; later children draw over earlier ones.
    const QVector<Widget*>& getChildren() const;
    // The ids of the direct children, in child order.
    QStringList getChildIds() const;

    // This widget when its id matches, else the first match of a pre-order search below it.
    Widget* findWidget(const QString& id);

    // Appends child, taking it from its old parent or from the top-level list; nothing for
    // null or a child already here. Both parents' rectangles and the child's screen position
    // follow the move.
    void addChild(Widget* child);
    // Takes child out of the children without deleting it; it keeps no parent.
    void removeChild(Widget* child);
    // Takes the first direct child of the id out of the children and hands it to the caller.
    Widget* takeChild(const QString& id);

protected:
    // Recomputes the four cached rectangles with ownRect as the widget's own rectangle in local
    // coordinates; updateGeometry passes (0, 0, width, height).
    void updateGeometryFrom(const QRectF& ownRect);

signals:
    // Emitted after the matching handler, while the widget still exists: a double click, press
    // or release that hit the widget, the pointer entering or leaving its hit shape, and a move
    // over it (with the event, positions local). A widget grabbing the mouse gets the button
    // and move signals wherever the pointer is.
    void doubleClicked();
    void pressed();
    void released();
    void entered();
    void exited();
    void move(const QMouseEvent* e);

private:
    // The hit shape in local coordinates.
    QPolygonF hitShape();
    // Takes child out of the list and marks both sides' caches stale.
    void detachChild(int index);
    bool handleButtonEvent(QMouseEvent* e, bool hit);
    // shape is the hit shape in local coordinates, hit whether the event's position lies in it.
    void handleMoveEvent(QMouseEvent* e, const QPolygonF& shape, bool hit);

    QString id;
    Float2 size;
    bool visible = false;
    bool enabled = false;
    bool modal = false;
    // Guarded: code that deletes a tool tip itself leaves its owner without one.
    QPointer<Widget> toolTip;
    bool swallowEvents = true;
    bool grabbingMouse = false;
    QPolygonF boundingPolygon;
    Float2 position;
    Float2 absolutePosition;
    bool positionDirty = true;
    QRectF rect;
    QRectF absoluteRect;
    QRectF boundingRect;
    QRectF absoluteBoundingRect;
    bool geometryDirty = true;
    Widget* parentWidget = nullptr;
    QVector<Widget*> childList;
    // Tells this widget apart from any made later at its address.
    quint64 guardSerial;
    friend class WidgetGuard;
};
