/*
 * Builds a texture progress bar from a widget definition: create makes the bar, load fills it in,
 * and dataNames lists the attributes that load reads besides the common ones.
 */
#include "engine/gui/TextureProgressBarLoader.h"

#include "engine/gui/TextureProgressBar.h"
#include "engine/gui/WidgetDefinition.h"

TextureProgressBarLoader::TextureProgressBarLoader()
    : WidgetLoader(QStringLiteral("TextureProgressBar"))
{
}

Widget* TextureProgressBarLoader::create(const WidgetDefinition* def, int layer, Widget* parent)
{
    // def must not be null here, because its id is read before load tests it.
    auto* bar = new TextureProgressBar(def->getId(), layer, parent);
    load(bar, def);
    return bar;
}

void TextureProgressBarLoader::load(TextureProgressBar* bar, const WidgetDefinition* def)
{
    if (!bar || !def)
        return;
    loadCommon(bar, def);
    // An absent texture gives an empty name: a new bar stays without one, while a bar loaded again
    // releases the one it had.
    bar->setTexture(def->getString(QStringLiteral("texture"), false, QString()));
    // Goes through the clamping setter, so a definition with 1.5 gives a full bar.
    bar->setProgress(def->getFloat(QStringLiteral("progress"), false, 0.0f));
}

QStringList TextureProgressBarLoader::dataNames() const
{
    return WidgetLoader::dataNames() + QStringList{"texture", "progress"};
}
