#pragma once

#include <QHash>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

class FontInstance;
class TextLayout;
class TextString;

// One language: its string table and the layouts made of its strings, cached by string id and
// wrap width. Owned by the TextManager.
class Language
{
public:
    // A language without strings.
    explicit Language(const QString& id);
    // Deletes every string and every cached layout.
    ~Language();

    // The language id.
    const QString& getId() const { return id; }

    // Takes the string over and files it under its id; when the id is taken, the new string is
    // deleted and the first one stays. Null is ignored.
    void addString(TextString* string);
    // The string with that id, or null.
    TextString* getString(const QString& id) const;
    // The ids of all strings, in the order they were added.
    QStringList getStringIds() const;

    // The layout cached for exactly this id and width, or null.
    TextLayout* getLayout(const QString& stringId, float width) const;
    // Takes the layout over and caches it under the id and width, deleting one cached there.
    void setLayout(const QString& stringId, float width, TextLayout* layout);

    // Detaches the font instance from every block that uses it and drops the cached layouts when
    // any block did, so that nothing here keeps the instance once it is deleted.
    void forgetFont(const FontInstance* font);

private:
    Q_DISABLE_COPY(Language)

    using LayoutKey = QPair<QString, float>;

    QString id;
    QHash<QString, TextString*> strings;
    QStringList stringIds;
    QMap<LayoutKey, TextLayout*> layouts;
};
