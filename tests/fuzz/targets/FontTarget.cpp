// A font file (its glyph pages read from the game's pack); the font is then measured with a
// text of every glyph kind, as labels do.
#include "FuzzEngine.h"
#include "FuzzEnvironment.h"
#include "FuzzTargetRegistry.h"

#include "engine/render/TextManager.h"

OSTREL_FUZZ_TARGET(font)
{
    FuzzEngine engine;
    TextManager::loadFontFile(FuzzEnvironment::packFile(data), true);
    for (const QString& id : TextManager::getFontNames())
        TextManager::getTextWidth(QStringLiteral("Ostrel 0123 \u00e9\u4e2d\t"),
                                  TextManager::getFont(id, 1, 2));
}
