/*
 * Turns a widget definition into a StretchBar: create constructs the bar and hands it to load,
 * which applies the common attributes, then the pieces, then the axis. No layout happens here;
 * setSprite marks the bar, and its next update works with the finished set.
 */
#include "engine/gui/StretchBarLoader.h"

#include "engine/gui/StretchBar.h"
#include "engine/gui/WidgetDefinition.h"
#include "engine/render/Sprite.h"

#include <iterator>

namespace {

// The attribute of each piece, in slot order.
const char* const barPieceAttributes[StretchBar::PieceCount] = {"minimum_sprite", "middle_sprite",
                                                             "maximum_sprite"};

} // namespace

StretchBarLoader::StretchBarLoader()
    : WidgetLoader(QStringLiteral("StretchBar"))
{
}

Widget* StretchBarLoader::create(const WidgetDefinition* def, int layer, Widget* parent)
{
    auto* bar = new StretchBar(def->getId(), layer, parent);
    load(bar, def);
    return bar;
}

void StretchBarLoader::load(StretchBar* bar, const WidgetDefinition* def)
{
    if (!bar || !def)
        return;
    loadCommon(bar, def);
    for (int index = 0; index < StretchBar::PieceCount; ++index) {
        const QString name = def->getString(QLatin1String(barPieceAttributes[index]), false, QString());
        // An empty name creates no sprite, so the slot keeps what it held.
        if (!name.isEmpty())
            bar->setSprite(index, new Sprite(name));
    }
    const QString alignment =
        def->getString(QStringLiteral("alignment"), false, QStringLiteral("horizontal"));
    bar->setAlignment(StretchBar::alignmentFromString(alignment));
}

QStringList StretchBarLoader::dataNames() const
{
    // Built from the same table that load reads, so a renamed piece attribute changes in both.
    return WidgetLoader::dataNames()
           + QStringList(std::begin(barPieceAttributes), std::end(barPieceAttributes))
           + QStringList{"alignment"};
}
