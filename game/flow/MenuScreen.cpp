/*
 * Passes visibility and enabling on to one widget tree, if there is one.
 */
#include "game/flow/MenuScreen.h"

#include "engine/gui/GUIManager.h"
#include "engine/gui/Widget.h"

MenuScreen::MenuScreen(const QString& widgetId)
{
    if (widgetId.isEmpty())
        return;
    widget = GUIManager::createWidget(widgetId, nullptr, 0);
    if (widget)
        widget->setActive(false);
}

MenuScreen::~MenuScreen()
{
    // When the tree is already gone, the guarded pointer is null and the delete does nothing.
    delete widget;
}

void MenuScreen::setVisible(bool visible)
{
    if (widget)
        widget->setVisible(visible);
}

void MenuScreen::setEnabled(bool enabled)
{
    if (widget)
        widget->setEnabled(enabled);
}

void MenuScreen::update(float)
{
}

Widget* MenuScreen::getWidget() const
{
    return widget;
}
