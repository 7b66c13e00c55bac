#pragma once

#include <QChar>
#include <QHash>
#include <QObject>
#include <QString>
#include <QVector>

class Glyph;
class Texture;

// A bitmap font: its metrics, its glyphs by character and by position, and its page textures,
// which the TextureManager holds under their image file names. Text is drawn with a
// FontInstance made from it, never with the font directly.
//
// A page that cannot be loaded keeps its place in the page list, so the page numbers of the
// glyphs stay right; glyphs on a missing page are not drawn.
class FontInfo : public QObject
{
    Q_OBJECT

public:
    // An empty font; listens to the TextureManager's reloadTextures() when the manager exists.
    FontInfo(const QString& id, uint lineSpacing, uint boundingSize, float texSize,
             uint leadingCharSpace, uint baselineOffset);
    // Deletes the glyphs; the page textures stay in the TextureManager.
    ~FontInfo() override;

    // The font id, its key in the text manager's font table.
    const QString& getId() const { return id; }
    // Pixels from the top of one line to the top of the next.
    uint getLineSpacing() const { return lineSpacing; }
    // Edge in pixels of the square drawn for every glyph.
    uint getBoundingSize() const { return boundingSize; }
    // Pixels subtracted from the x of every drawn text.
    uint getLeadingCharSpace() const { return leadingCharSpace; }
    // Pixels subtracted from the y of every drawn text.
    uint getBaselineOffset() const { return baselineOffset; }
    // Edge of a glyph cell in texture coordinates.
    float getTexSize() const { return texSize; }

    // The glyph of the character; null when the font has none.
    Glyph* getGlyph(QChar character) const;
    // The glyph at this position of the glyph list; null past the end.
    Glyph* getGlyphAt(uint index) const;
    // The number of glyphs.
    int getGlyphCount() const;
    // Takes the glyph over and files it, unless it is null or its character is taken already;
    // a glyph not taken is deleted.
    void addGlyph(Glyph* glyph);

    // The texture name of the page; a null string past the page list and for a page whose
    // image could not be loaded.
    QString getTextureName(uint index) const;
    // The registered texture of the page; null where getTextureName is null or the
    // TextureManager holds no texture of that name. Text asks this for every glyph, so the
    // answers are kept until the TextureManager's register or the page list changes.
    Texture* getPageTexture(uint index) const;
    // The number of pages, loaded or not.
    int getPageCount() const;
    // Adds the next page: loads the image as a texture under its file name unless the
    // TextureManager has it already. A page that fails to load still takes its page number.
    void addTexture(const QString& fileName);

public slots:
    // Loads every page again, in order, after the TextureManager re-created its textures.
    void reloadTextures();

private:
    QString id;
    uint lineSpacing;
    uint boundingSize;
    uint leadingCharSpace;
    uint baselineOffset;
    float texSize;
    QVector<Glyph*> glyphs;
    QHash<QChar, Glyph*> glyphTable;
    QVector<QString> pages;
    QVector<bool> pageLoaded;
    // The pages' textures as last looked up, and the TextureManager's change count then.
    mutable QVector<Texture*> pageTextures;
    mutable quint64 pageTexturesChanges = 0;
    mutable bool pageTexturesKnown = false;
};
