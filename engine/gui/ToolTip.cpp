/*
 * Keeps a tool tip near the pointer and holds back its children until a delay has run out. The
 * placing methods add the offset to the point they are given, so the stored position is the final
 * one. setActive starts the countdown, update runs it and renderChildren waits for it. The text
 * setters reach only labels that findLabels has noted before.
 */
#include "engine/gui/ToolTip.h"

#include "engine/gui/DynamicLabel.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/StaticLabel.h"
#include "engine/gui/WidgetTreeWalker.h"
#include "engine/render/DisplaySettings.h"
#include "engine/render/RenderManager.h"

#include <QMetaObject>

#include <cstring>

ToolTip::ToolTip(const QString& id, int layer, Widget* parent)
    : Widget(id, layer, parent)
{
    // The base constructor has already filed the tool tip under the parent or at top level. Both
    // are undone, which also leaves it without a parent, so its position is a screen position.
    if (parent)
        parent->removeChild(this);
    GUIManager::removeTopLevel(this);
    GUIManager::addToolTip(this);
}

ToolTip::~ToolTip()
{
    GUIManager::removeToolTip(this);
}

void ToolTip::setPosition(const Float2& p)
{
    const QRectF bounds = getBoundingRect();
    const float w = float(bounds.width());
    const float h = float(bounds.height());
    // Tried in order: below right, above right, below left. With offset (10, 10), size 100 x 40,
    // an 800 x 600 screen and p (750, 300), the first two end at x 860, so the third, (640, 310),
    // is taken.
    const Float2 candidates[] = {
        {p.x + offset.x, p.y + offset.y},
        {p.x + offset.x, p.y - offset.y - h},
        {p.x - offset.x - w, p.y + offset.y},
    };
    for (const Float2& c : candidates) {
        if (fitsOnScreen(c, w, h)) {
            Widget::setPosition(c);
            return;
        }
    }
    // Above left is the last resort and is not tested, so a large tool tip can still leave the
    // screen.
    Widget::setPosition(Float2{p.x - offset.x - w, p.y - offset.y - h});
}

void ToolTip::setPosition(float x, float y)
{
    Widget::setPosition(x + offset.x, y + offset.y);
}

void ToolTip::setX(float v)
{
    // The offset is added on each call: passing getX() back in would shift the tool tip by the
    // offset again.
    Widget::setX(v + offset.x);
}

void ToolTip::setY(float v)
{
    Widget::setY(v + offset.y);
}

void ToolTip::setActive(bool active)
{
    // Restarts the wait even when the tool tip is already active.
    remainingDelay = activationDelay;
    Widget::setActive(active);
}

void ToolTip::renderChildren()
{
    if (remainingDelay > 0.0f)
        return;
    Widget::renderChildren();
}

void ToolTip::update(float dt)
{
    remainingDelay -= dt;
    if (remainingDelay < 0.0f)
        remainingDelay = 0.0f;
}

void ToolTip::findLabels()
{
    WidgetTreeWalker(this).walk(this);
}

void ToolTip::setOffset(const Float2& newOffset)
{
    offset = newOffset;
}

const Float2& ToolTip::getOffset() const
{
    return offset;
}

float ToolTip::getActivationDelay() const
{
    return activationDelay;
}

void ToolTip::setActivationDelay(float seconds)
{
    // Takes effect at the next setActive; a countdown under way keeps its old length.
    activationDelay = seconds;
}

void ToolTip::setStaticText(const QString& stringId)
{
    if (staticLabel)
        staticLabel->setString(stringId);
}

void ToolTip::setDynamicText(const QString& text)
{
    if (dynamicLabel)
        dynamicLabel->setText(text);
}

void ToolTip::setString(const QString& stringId)
{
    setStaticText(stringId);
}

void ToolTip::visit(Widget* widget, int)
{
    // Compares the exact class name, so a subclass with its own Q_OBJECT is not noted. A later
    // match replaces an earlier one.
    const char* className = widget->metaObject()->className();
    if (std::strcmp(className, "DynamicLabel") == 0)
        dynamicLabel = static_cast<DynamicLabel*>(widget);
    else if (std::strcmp(className, "StaticLabel") == 0)
        staticLabel = static_cast<StaticLabel*>(widget);
}

void ToolTip::visitConst(const Widget*, int)
{
}

bool ToolTip::fitsOnScreen(const Float2& c, float w, float h)
{
    const DisplaySettings screen = RenderManager::getDisplaySettings();
    // The right and bottom edges are exclusive: x 700 with w 100 on a screen 800 wide does not
    // fit.
    return c.x >= 0.0f && c.x + w < float(screen.width) && c.y >= 0.0f
           && c.y + h < float(screen.height);
}
