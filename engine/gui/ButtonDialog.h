#pragma once

#include "engine/gui/Dialog.h"
#include "engine/gui/WidgetVisitor.h"

#include <QPointer>

class DynamicLabel;
class TextField;

// A dialog that wires the push buttons of its tree (found once, when it is made) to itself:
// a click plays the click sound, hides the dialog when hide on click is set, and is re-emitted
// as buttonClicked() with the button's id; entering a button plays the hover sound. The last
// dynamic label of the tree takes the dialog's text, and the last text field gets the key
// focus while the dialog is shown.
class ButtonDialog : public Dialog, public WidgetVisitor
{
    Q_OBJECT
    Q_INTERFACES(WidgetVisitor)

public:
    // Builds the tree as Dialog does and walks it once.
    ButtonDialog(const QString& widgetId, int layer);

    // Wires a widget of class "Button" and notes the last "DynamicLabel" and "TextField".
    void visit(Widget* widget, int depth) override;
    void visitConst(const Widget* widget, int depth) override;

    // Whether the tree holds a button that the dialog wired: without one, nothing in the tree
    // hides a dialog that hides on click.
    bool hasButtons() const;

    // The text of the dynamic label; nothing without one.
    void setText(const QString& text);
    // The text of the text field; empty without one.
    QString getText() const;

    // Sound-effect ids played on a click of one of the buttons and on entering one; empty:
    // none.
    void setClickSound(const QString& soundId);
    QString getClickSound() const;
    void setHoverSound(const QString& soundId);
    QString getHoverSound() const;

    // Whether a click hides the dialog before buttonClicked() is emitted.
    void setHideOnClick(bool hide);
    bool getHideOnClick() const;

signals:
    // One of the wired buttons was clicked; id is its button id.
    void buttonClicked(int id);

public slots:
    // Dialog::show, then the key focus to the text field when there is one.
    void show() override;
    // Dialog::hide, then no key focus when there is a text field.
    void hide() override;
    // Click sound, the optional hide, then buttonClicked(id).
    void clickedInternal(int id);
    // The hover sound.
    void mouseEnterInternal(int id);

private:
    QString clickSound;
    QString hoverSound;
    bool hideOnClick = false;
    int buttonCount = 0;
    // Guarded: code may delete either from the tree while the dialog lives.
    QPointer<DynamicLabel> label;
    QPointer<TextField> textField;
};
