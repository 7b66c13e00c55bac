/*
 * Holds the texts that describe one use item. Four are fixed at construction, while the cursor
 * sprite is filled in later through setSprite, so code that reads it earlier must cope with an
 * empty string.
 */
#include "game/content/UseItemInfo.h"

UseItemInfo::UseItemInfo(const QString& id, const QString& notFoundGuiSprite,
                         const QString& takenGuiSprite, const QString& toolTipString)
    : useItemId(id), notFoundSprite(notFoundGuiSprite), takenSprite(takenGuiSprite),
      toolTip(toolTipString)
{
}

QString UseItemInfo::id() const
{
    return useItemId;
}

QString UseItemInfo::notFoundGuiSprite() const
{
    return notFoundSprite;
}

QString UseItemInfo::takenGuiSprite() const
{
    return takenSprite;
}

QString UseItemInfo::toolTipString() const
{
    return toolTip;
}

QString UseItemInfo::sprite() const
{
    return cursorSprite;
}

void UseItemInfo::setSprite(const QString& sprite)
{
    cursorSprite = sprite;
}
