/*
 * Holds two strings set at construction; widgetId() answers with levelId, so the two ids cannot
 * differ.
 */
#include "game/content/LevelEntry.h"

LevelEntry::LevelEntry(const QString& id, const QString& nameStringId)
    : levelId(id), nameString(nameStringId)
{
}

QString LevelEntry::id() const
{
    return levelId;
}

QString LevelEntry::nameStringId() const
{
    return nameString;
}

QString LevelEntry::widgetId() const
{
    return levelId;
}
