/*
 * Builds a progress bar from a definition. load applies the common attributes, the sprite, the
 * progress and then the size, which has to follow setSprite because that call sets the bar's size
 * itself.
 */
#include "engine/gui/SpriteProgressBarLoader.h"

#include "engine/gui/SpriteAttributes.h"
#include "engine/gui/SpriteProgressBar.h"
#include "engine/gui/WidgetDefinition.h"
#include "engine/render/Sprite.h"

SpriteProgressBarLoader::SpriteProgressBarLoader()
    : WidgetLoader(QStringLiteral("SpriteProgressBar"))
{
}

Widget* SpriteProgressBarLoader::create(const WidgetDefinition* def, int layer, Widget* parent)
{
    auto* bar = new SpriteProgressBar(def->getId(), layer, parent);
    load(bar, def);
    return bar;
}

void SpriteProgressBarLoader::load(SpriteProgressBar* bar, const WidgetDefinition* def)
{
    if (!bar || !def)
        return;
    loadCommon(bar, def);

    // The bar takes the sprite's size, which width and height may then override.
    if (Sprite* sprite = createSpriteAttribute(def))
        bar->setSprite(sprite);

    // An absent attribute leaves the bar's progress as it is, while text that is present goes
    // through setProgress and its clamping, so 1.5 ends as 1.
    const QString progress = def->attribute(QStringLiteral("progress"));
    if (!progress.isNull())
        bar->setProgress(progress.toFloat());

    loadSizeAttributes(bar, def);
}

QStringList SpriteProgressBarLoader::dataNames() const
{
    return WidgetLoader::dataNames() + spriteAttributeNames() + QStringList{"progress"};
}
