#pragma once

#include "engine/gui/PanelLoader.h"

class LevelObject;

// The common loading of every level object kind. It makes nothing itself (create returns
// null and it is never registered); the loaders of the kinds derive from it and run
// loadLevelObject before the attributes of their own kind.
class LevelObjectLoader : public PanelLoader
{
public:
    explicit LevelObjectLoader(const QString& typeName);

    // Null: there is no object of the base kind to make.
    Widget* create(const WidgetDefinition* def, int layer, Widget* parent) override;

    // The names of PanelLoader::dataNames() and the loader's own.
    QStringList dataNames() const override;

    // The panel's loading (children, common attributes, sprite and size), then clickable
    // (false when absent, overriding swallow_events), layer (0) and colour, "(r, g, b, a)" of
    // 0..255 each ((255, 255, 255, 255) when absent or not four integers), which is given to
    // the object's sprite only, each component divided by 255 and clamped to 0..1. An object
    // without a sprite skips the colour. Nothing for null arguments.
    void loadLevelObject(LevelObject* object, const WidgetDefinition* def);
};
