#pragma once

#include "engine/gui/Widget.h"
#include "engine/gui/WidgetVisitor.h"

#include <QPointer>

class DynamicLabel;
class StaticLabel;

// The widget a widget shows while the pointer rests on it. It stands in no child list and not
// among the top-level widgets but in the GUI manager's tool tips, drawn and updated after
// everything else; its owner deletes it. It follows the pointer at an offset, keeps itself on
// the screen when placed by vector, and draws its children (a background and a label) only
// after its activation delay has run down since it was last activated.
class ToolTip : public Widget, public WidgetVisitor
{
    Q_OBJECT
    Q_INTERFACES(WidgetVisitor)

public:
    // A tool tip taken out of its parent's children, or out of the top-level list, and filed
    // among the GUI manager's tool tips.
    ToolTip(const QString& id, int layer, Widget* parent);

    // Leaves the GUI manager's tool tips.
    ~ToolTip() override;

    // Places the tool tip at the offset from the point p, mirrored above, to the left, or both
    // where it would leave the screen.
    void setPosition(const Float2& p) override;
    // Places the tool tip at the offset from (x, y), without a screen test.
    void setPosition(float x, float y) override;
    // Place one coordinate at the offset from v.
    void setX(float v) override;
    void setY(float v) override;
    // Restarts the activation delay, then shows or hides the tool tip.
    void setActive(bool active) override;
    // Draws the children once the activation delay has run down.
    void renderChildren() override;
    // Counts the activation delay down, stopping at 0.
    void update(float dt) override;

    // Remembers the last static and the last dynamic label of its subtree.
    virtual void findLabels();

    // Added to the pointer position when the tool tip is placed.
    virtual void setOffset(const Float2& offset);
    virtual const Float2& getOffset() const;

    // Seconds between activation and the drawing of the children.
    virtual float getActivationDelay() const;
    virtual void setActivationDelay(float seconds);

    // The string id of the static label, or the text of the dynamic label; nothing without
    // one.
    virtual void setStaticText(const QString& stringId);
    virtual void setDynamicText(const QString& text);

    // The same as setStaticText.
    void setString(const QString& stringId);

    // Notes labels for findLabels.
    void visit(Widget* widget, int depth) override;
    void visitConst(const Widget* widget, int depth) override;

private:
    // Whether the w x h rectangle at c lies on the screen.
    static bool fitsOnScreen(const Float2& c, float w, float h);

    Float2 offset;
    // Guarded: code may delete either from the subtree while the tool tip lives.
    QPointer<DynamicLabel> dynamicLabel;
    QPointer<StaticLabel> staticLabel;
    float activationDelay = 0.0f;
    float remainingDelay = 0.0f;
};
