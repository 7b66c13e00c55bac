/*
 * Builds particle panels from widget definitions: create makes the widget, and load applies the
 * common attributes, the particle system and the start mode. The panel is only prepared here,
 * since its first update decides whether it runs.
 */
#include "engine/particles/ParticlePanelLoader.h"

#include "engine/gui/WidgetDefinition.h"
#include "engine/particles/ParticlePanel.h"
#include "engine/particles/ParticleSystem.h"

ParticlePanelLoader::ParticlePanelLoader()
    : WidgetLoader(QStringLiteral("ParticlePanel"))
{
}

Widget* ParticlePanelLoader::create(const WidgetDefinition* def, int layer, Widget* parent)
{
    auto* panel = new ParticlePanel(def->getId(), layer, parent);
    load(panel, def);
    return panel;
}

void ParticlePanelLoader::load(ParticlePanel* panel, const WidgetDefinition* def)
{
    if (!panel || !def)
        return;
    loadCommon(panel, def);
    // A non-empty id that is not registered still gives the panel a system, one without spawners
    // that dies at its first update.
    const QString particle = def->getString(QStringLiteral("particle"), false, QString());
    if (!particle.isEmpty())
        panel->setParticleSystem(new ParticleSystem(particle));
    panel->setAutoStart(def->getBool(QStringLiteral("auto_start"), false, true));
}

QStringList ParticlePanelLoader::dataNames() const
{
    return WidgetLoader::dataNames() + QStringList{"particle", "auto_start"};
}
