/*
 * Stores the two ends of one story step, each a kind with an id, as the constructor receives them;
 * the getters hand them out unchanged.
 */
#include "game/content/StoryElement.h"

StoryElement::StoryElement(int currentKind, const QString& currentId, int gotoKind,
                           const QString& gotoId)
    : fromKind(currentKind), fromId(currentId), toKind(gotoKind), toId(gotoId)
{
}

int StoryElement::currentKind() const
{
    return fromKind;
}

QString StoryElement::currentId() const
{
    return fromId;
}

int StoryElement::gotoKind() const
{
    return toKind;
}

QString StoryElement::gotoId() const
{
    return toId;
}
