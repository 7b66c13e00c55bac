#pragma once

#include <QString>
#include <QStringList>

class Widget;
class WidgetDefinition;

// Makes widgets of one type name from widget definitions. The GUI manager files loaders by
// type name and hands each definition to the loader of its type. This base loader, filed under
// "Widget", makes plain widgets; loaders of other widget types override create to make their
// class and read their own attributes after loadCommon.
class WidgetLoader
{
public:
    explicit WidgetLoader(const QString& typeName);
    virtual ~WidgetLoader();

    // A new widget of the definition's id under parent (or a top-level widget in layer),
    // loaded with the common attributes.
    virtual Widget* create(const WidgetDefinition* def, int layer, Widget* parent);

    // Reads the attributes every widget type shares, in this order: the children (made under
    // widget before anything else), pos_x and pos_y, width and height, the tool_tip widget,
    // swallow_events, and a closed bounding_polygon of at least four points. Nothing for null
    // arguments; visibility and enabled state are left alone.
    virtual void loadCommon(Widget* widget, const WidgetDefinition* def);

    // The names of the data and lists that create reads of a definition: here those of
    // loadCommon; a loader that reads more adds its own to its base's. A definition built by
    // the loader that holds a name of neither these nor the names the game reads elsewhere is
    // reported (see GUIManager::createWidget).
    virtual QStringList dataNames() const;

    // The name under which the GUI manager files this loader.
    const QString& getTypeName() const;

private:
    QString typeName;
};
