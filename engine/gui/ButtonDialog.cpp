/*
 * Wires up a dialog from whatever its widget tree holds: the constructor walks the tree, and
 * visit() connects the buttons and remembers a label and a text field. Clicks and pointer entries
 * then pass through the two internal slots, which play the sounds set, and a click goes on as
 * buttonClicked with the button's id. Label and field are optional, so their users test for null.
 */
#include "engine/gui/ButtonDialog.h"

#include "engine/audio/SoundManager.h"
#include "engine/gui/Button.h"
#include "engine/gui/DynamicLabel.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/TextField.h"
#include "engine/gui/WidgetTreeWalker.h"

#include <cstring>

ButtonDialog::ButtonDialog(const QString& widgetId, int layer)
    : Dialog(widgetId, layer)
{
    if (getWidget())
        WidgetTreeWalker(this).walk(getWidget());
}

void ButtonDialog::visit(Widget* widget, int)
{
    // Exact class names: toggle buttons and classes derived from these are left alone.
    const char* className = widget->metaObject()->className();
    // The metaobject names the nearest class with Q_OBJECT, so a subclass declared without that
    // macro still matches here.
    if (std::strcmp(className, "Button") == 0) {
        auto* button = static_cast<Button*>(widget);
        connect(button, &Button::clicked, this, &ButtonDialog::clickedInternal);
        connect(button, &Button::entered, this, &ButtonDialog::mouseEnterInternal);
        ++buttonCount;
    } else if (std::strcmp(className, "DynamicLabel") == 0) {
        // The last one visited wins: of two labels, setText() changes only the later.
        label = static_cast<DynamicLabel*>(widget);
    } else if (std::strcmp(className, "TextField") == 0) {
        textField = static_cast<TextField*>(widget);
    }
}

void ButtonDialog::visitConst(const Widget*, int)
{
}

bool ButtonDialog::hasButtons() const
{
    return buttonCount > 0;
}

void ButtonDialog::setText(const QString& text)
{
    if (label)
        label->setText(text);
}

QString ButtonDialog::getText() const
{
    // An empty result can mean an empty field or none at all.
    return textField ? textField->getText() : QString();
}

void ButtonDialog::setClickSound(const QString& soundId)
{
    clickSound = soundId;
}

QString ButtonDialog::getClickSound() const
{
    return clickSound;
}

void ButtonDialog::setHoverSound(const QString& soundId)
{
    hoverSound = soundId;
}

QString ButtonDialog::getHoverSound() const
{
    return hoverSound;
}

void ButtonDialog::setHideOnClick(bool hide)
{
    hideOnClick = hide;
}

bool ButtonDialog::getHideOnClick() const
{
    return hideOnClick;
}

void ButtonDialog::show()
{
    Dialog::show();
    if (textField)
        GUIManager::setKeyFocusWidget(textField);
}

void ButtonDialog::hide()
{
    Dialog::hide();
    // Clears the key focus whichever widget holds it by now.
    if (textField)
        GUIManager::setKeyFocusWidget(nullptr);
}

void ButtonDialog::clickedInternal(int id)
{
    // A pitch of 0 lets the sound pick its pitch from the effect's description.
    if (!clickSound.isEmpty())
        SoundManager::playSoundEffect(clickSound, 0.0f);
    // Hiding comes before the signal, so a handler that shows the dialog again or moves the key
    // focus has the last word.
    if (hideOnClick)
        hide();
    emit buttonClicked(id);
}

void ButtonDialog::mouseEnterInternal(int)
{
    if (!hoverSound.isEmpty())
        SoundManager::playSoundEffect(hoverSound, 0.0f);
}
