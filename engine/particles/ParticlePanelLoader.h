#pragma once

#include "engine/gui/WidgetLoader.h"

class ParticlePanel;

// Makes particle panels, filed under "ParticlePanel". Attributes beside the common ones:
// `particle`, the id of the registered particle system shown (none when absent or empty), and
// `auto_start`, exactly "true" or "false" (true when absent or anything else).
class ParticlePanelLoader : public WidgetLoader
{
public:
    ParticlePanelLoader();

    // A new particle panel of the definition's id, loaded through load.
    Widget* create(const WidgetDefinition* def, int layer, Widget* parent) override;

    // The names of WidgetLoader::dataNames() and the loader's own.
    QStringList dataNames() const override;

    // loadCommon, then the system and the start mode; nothing for null arguments.
    virtual void load(ParticlePanel* panel, const WidgetDefinition* def);
};
