#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class Widget;

// Owns one widget tree made from a widget definition and shows it as a modal layer: show()
// makes the root active and puts it on the GUI manager's modal stack, hide() takes it off
// again. A new dialog is hidden; deleting it deletes the tree.
class Dialog : public QObject
{
    Q_OBJECT

public:
    // Builds the tree of the definition widgetId as a top-level widget in layer; a dialog of
    // an empty id, or of an id without a definition, has no tree and shows nothing.
    Dialog(const QString& widgetId, int layer);

    // Deletes the tree.
    ~Dialog() override;

    // The root of the tree, null when none.
    Widget* getWidget() const;

    // Whether the root is visible; false without a root.
    bool isVisible() const;

public slots:
    // Makes the root active and modal; nothing without a root.
    virtual void show();
    // Makes the root inactive and takes it off the modal stack; nothing without a root.
    virtual void hide();

protected:
    // Takes root as the dialog's tree (null: none), deleting the tree held before unless it
    // is root itself.
    void setWidget(Widget* root);

private:
    // Guarded: the tree may be deleted by others (the GUI manager's shutdown deletes every
    // top-level widget), and then the dialog acts as one without a tree.
    QPointer<Widget> widget;
};
