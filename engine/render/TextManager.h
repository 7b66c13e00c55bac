#pragma once

#include "engine/core/Vectors.h"
#include "engine/core/NamedTable.h"
#include "engine/render/TextAlign.h"

#include <QSet>
#include <QString>
#include <QStringList>

class FontInfo;
class FontInstance;
class Language;
class TextString;

// The static facade of the text service: bitmap fonts and the shared font instances made of
// them, the languages with their string tables, and measuring, word-wrapping and drawing of
// plain text and of strings of the current language.
//
// Every call does nothing and returns false, null, 0 or an empty list while the manager does
// not exist, unless its comment says otherwise. Lists of ids and keys come in the order their
// entries were added.
class TextManager
{
public:
    // Makes the manager with empty tables and no current language, unless it exists; true.
    static bool create();
    // Deletes every font, font instance and language, and the manager.
    static void destroy();

    // Fonts.

    // Reads the file list and loads every font file it names, in list order.
    static void loadFontList(const QString& fileName, bool fromPack);
    // Loads one font file into the font table; false when the file gave no font. A font id that
    // is loaded already keeps the first font (still true). True without the manager.
    static bool loadFontFile(const QString& fileName, bool fromPack);
    // The instance of the font with these spacings, made on the first request and shared
    // afterwards; null when no font has the id.
    static FontInstance* getFont(const QString& fontId, int charSpacing, int lineSpacing);
    // Removes and deletes the font together with every instance made of it; false when no font
    // has the id.
    static bool removeFont(const QString& fontId);
    // Removes and deletes the instance; string blocks and the frames-per-second overlay that
    // held it let go of it. False when no instance has the key.
    static bool removeFontInstance(const QString& key);
    // The ids of all fonts.
    static QStringList getFontNames();
    // The keys of all font instances.
    static QStringList getFontInstanceKeys();
    // The texture names of every loaded page of every font, for releasing them with the fonts.
    static QSet<QString> getFontTextureNames();

    // Languages and the string table.

    // Reads the language list and loads every language it names, with its string file; the
    // result of reading the list. True without the manager.
    static bool loadLanguageList(const QString& fileName, bool fromPack);
    // Takes the language over and files it under its id, replacing (and deleting) one filed
    // there; when the replaced one was current, the new one becomes current. Null is ignored.
    static void addLanguage(Language* language);
    // The loaded language with the id, or null.
    static Language* getLanguage(const QString& id);
    // Makes the language current; false, with the current language unchanged, for an id that
    // is not loaded.
    static bool setLanguage(const QString& id);
    // The current language, or null.
    static Language* getCurrentLanguage();
    // Removes and deletes the language; when it was current, no language is current after.
    // False for an id that is not loaded.
    static bool removeLanguage(const QString& id);
    // The ids of all loaded languages, in the order they were loaded (file order).
    static QStringList getLanguageIds();
    // The current language's string with the id; null without a current language or string.
    static TextString* getString(const QString& id);

    // Measuring and drawing. Positions are in pixels of the current transform, colours red,
    // green, blue, alpha from 0 to 1, align a TextAlign value (0 left, 1 right, 2 centre).

    // The width of plain text: the glyph widths plus the char spacing for every gap between two
    // characters; characters without a glyph add no width. 0 for a null font or empty text.
    static float getTextWidth(const QString& text, const FontInstance* font);
    // Draws plain text on one line, aligned within width and placed on whole pixels; returns
    // its width, or 0 when nothing was drawn (null font, empty text, align out of range).
    static float drawText(const Float2& position, const QString& text, const FontInstance* font,
                          const Float4& color, float width, int align);
    // Word-wraps the current language's string at width (0 or less: no wrapping) and caches
    // the layout under the id and width, unless it is cached already.
    static void layoutString(const QString& id, float width);
    // The string's height when wrapped at width; 0 without a current language, for width 0 or
    // less and for an id the current language lacks.
    static float getStringHeight(const QString& id, float width);
    // Draws the string wrapped at width (0 or less: no wrapping), every line aligned as the
    // first block says; with overrideAlpha every block's alpha is replaced by alpha.
    static void drawString(const Float2& position, const QString& id, bool overrideAlpha,
                           float alpha, float width);

private:
    TextManager();
    ~TextManager();
    TextManager(const TextManager&) = delete;
    TextManager& operator=(const TextManager&) = delete;

    static void deleteFontInstance(FontInstance* instance);

    static TextManager* manager;

    NamedTable<FontInfo> fonts;
    NamedTable<FontInstance> instances;
    NamedTable<Language> languages;
    Language* currentLanguage = nullptr;
};
