/*
 * Ties the life and the modal state of a widget tree to a dialog object, testing the guarded root
 * before each use because the tree can go first.
 */
#include "engine/gui/Dialog.h"

#include "engine/gui/GUIManager.h"
#include "engine/gui/Widget.h"

Dialog::Dialog(const QString& widgetId, int layer)
{
    if (!widgetId.isEmpty())
        widget = GUIManager::createWidget(widgetId, nullptr, layer);
}

Dialog::~Dialog()
{
    delete widget.data();
}

Widget* Dialog::getWidget() const
{
    return widget;
}

void Dialog::setWidget(Widget* root)
{
    if (widget == root)
        return;
    // The test above must come first, or this would delete the very tree about to be stored.
    delete widget.data();
    widget = root;
}

bool Dialog::isVisible() const
{
    return widget && widget->isVisible();
}

void Dialog::show()
{
    if (!widget)
        return;
    widget->setActive(true);
    widget->setModal(true);
}

void Dialog::hide()
{
    if (!widget)
        return;
    widget->setActive(false);
    widget->setModal(false);
}
