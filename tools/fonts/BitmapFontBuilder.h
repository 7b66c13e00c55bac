#pragma once

#include <QImage>
#include <QRawFont>
#include <QString>
#include <QVector>

class ImageWriter;

// Renders the glyphs of one TrueType font at one pixel size into square power-of-two page
// images, cell by cell, and writes the bitmap font file that describes them: the font's
// metrics, its pages and, per character, its advance, page and cell.
//
// Characters are laid out in the order given; the engine uses the glyph at position 32 of a
// font file for characters the font lacks, so callers put a question mark there.
class BitmapFontBuilder
{
public:
    // A font with this id, rendered from the TrueType file at pixelSize in cells of cellSize
    // pixels on pages of pageSize pixels.
    BitmapFontBuilder(const QString& id, const QString& ttfPath, int pixelSize, int cellSize,
                      int pageSize);

    // False when the TrueType file could not be read.
    bool isValid() const;

    // Renders the characters, in order, into pages.
    void render(const QVector<QChar>& characters);

    // Writes the pages as "fonts/<id>_<n>.png" and the font file as "fonts/<id>.xml" below the
    // writer's folder; false when a file could not be written.
    bool write(ImageWriter& images, const QString& root) const;

private:
    struct Cell
    {
        QChar character;
        int width = 0;
        int page = 0;
        float s = 0.0f;
        float t = 0.0f;
    };

    void renderCharacter(QChar character);
    QString pageName(int page) const;
    QString fontFileText() const;

    QString m_id;
    QRawFont m_font;
    int m_cellSize;
    int m_pageSize;
    int m_lineSpacing;
    int m_baseline;
    QVector<QImage> m_pages;
    QVector<Cell> m_cells;
};
