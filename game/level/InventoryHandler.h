#pragma once

#include "engine/gui/WidgetVisitor.h"

#include <QList>
#include <QObject>
#include <QStringList>

class Button;
class CursorManager;
class Widget;

// The strip of use-item buttons of a level's interface. Each usable use item of the player gets
// one button, in list order from the first button on; a click picks the item up on the cursor,
// or puts it back when it is the one held. The item held on the cursor leaves the strip, so the
// strip is rebuilt whenever the cursor's use item changes. Button i must carry the button id i.
class InventoryHandler : public QObject, public WidgetVisitor
{
    Q_OBJECT
    Q_INTERFACES(WidgetVisitor)

public:
    // Collects the buttons below thumbsRoot (none for null) and shows the use items.
    InventoryHandler(Widget* thumbsRoot, CursorManager* cursorManager, const QStringList& useItemIds);

    // Replaces the use items to show and rebuilds the strip.
    void setUseItems(const QStringList& useItemIds);

    // The strip's buttons in tree order, and the use item shown on each button in use.
    const QList<Button*>& getButtons() const;
    const QStringList& getShown() const;
    // The button under the pointer, -1 when none.
    int getHoveredButton() const;

    // Collects a button of the strip.
    void visit(Widget* widget, int depth) override;
    void visitConst(const Widget* widget, int depth) override;

public slots:
    // Rebuilds the strip from the current list.
    void updateButtons();
    // Picks the item of the button up, or puts it back when it is held; an id of no shown
    // item does nothing.
    void buttonClicked(int id);
    // Note the button under the pointer.
    void buttonEntered(int id);
    void buttonExited(int id);

signals:
    // Not emitted; kept for scripts and connections that name it.
    void clicked();

private:
    void resetButton(Button* button);
    QString guiSpriteOf(const QString& useItemId, bool& usable) const;
    void showUseItem(const QString& useItemId, const QString& spriteName, bool usable, Button* button);

    CursorManager* cursorManager;
    QList<Button*> buttons;
    QStringList useItems;
    QStringList shown;
    int hoveredButton = -1;
};
