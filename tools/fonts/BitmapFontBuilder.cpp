#include "BitmapFontBuilder.h"

#include "../images/ImageWriter.h"

#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>
#include <QtMath>

namespace {

// Pixels between a cell's left edge and the pen; the font file's leading_char_space moves the
// drawn text back by as much, so that ink left of the pen (as in "j") is not cut off.
const int PenInset = 2;

// The text of a character as an XML attribute value: letters and digits as they are, anything
// else as a character reference, so that markup, quotes and line ends survive reading.
QString attributeText(QChar character)
{
    if (character.isLetterOrNumber() && character.unicode() < 128)
        return QString(character);
    return QString("&#%1;").arg(character.unicode());
}

} // namespace

BitmapFontBuilder::BitmapFontBuilder(const QString& id, const QString& ttfPath, int pixelSize,
                                     int cellSize, int pageSize)
    : m_id(id)
    , m_font(ttfPath, pixelSize, QFont::PreferNoHinting)
    , m_cellSize(cellSize)
    , m_pageSize(pageSize)
    , m_lineSpacing(qCeil(m_font.ascent() + m_font.descent()))
    , m_baseline(qCeil(m_font.ascent()))
{
}

bool BitmapFontBuilder::isValid() const
{
    return m_font.isValid();
}

void BitmapFontBuilder::render(const QVector<QChar>& characters)
{
    for (QChar character : characters)
        renderCharacter(character);
}

void BitmapFontBuilder::renderCharacter(QChar character)
{
    const int perRow = m_pageSize / m_cellSize;
    const int perPage = perRow * perRow;
    const int index = m_cells.size();
    const int page = index / perPage;
    const int column = (index % perPage) % perRow;
    const int row = (index % perPage) / perRow;
    if (page == m_pages.size()) {
        QImage image(m_pageSize, m_pageSize, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        m_pages.append(image);
    }

    Cell cell;
    cell.character = character;
    cell.page = page;
    cell.s = float(column * m_cellSize) / m_pageSize;
    cell.t = 1.0f - float(row * m_cellSize) / m_pageSize;

    // The line feed and other control characters get an empty cell of no width: they only
    // mark where lines end.
    if (character.category() != QChar::Other_Control) {
        const QVector<quint32> glyphs = m_font.glyphIndexesForString(QString(character));
        if (!glyphs.isEmpty()) {
            const QVector<QPointF> advances = m_font.advancesForGlyphIndexes(glyphs);
            cell.width = qRound(advances.value(0).x());
            QPainter painter(&m_pages[page]);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setClipRect(column * m_cellSize, row * m_cellSize, m_cellSize, m_cellSize);
            painter.translate(column * m_cellSize + PenInset, row * m_cellSize + m_baseline);
            painter.fillPath(m_font.pathForGlyph(glyphs.at(0)), Qt::white);
        }
    }
    m_cells.append(cell);
}

QString BitmapFontBuilder::pageName(int page) const
{
    return QString("fonts/%1_%2.png").arg(m_id).arg(page);
}

QString BitmapFontBuilder::fontFileText() const
{
    QString text;
    QTextStream out(&text);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n";
    out << QString("<font id=\"%1\" line_spacing=\"%2\" bounding_size=\"%3\" tex_size=\"%4\" "
                   "leading_char_space=\"%5\" baseline_offset=\"0\">\n")
               .arg(m_id)
               .arg(m_lineSpacing)
               .arg(m_cellSize)
               .arg(double(m_cellSize) / m_pageSize, 0, 'g', 9)
               .arg(PenInset);
    for (int page = 0; page < m_pages.size(); ++page)
        out << QString("  <texture file=\"%1\" />\n").arg(pageName(page));
    for (const Cell& cell : m_cells)
        out << QString("  <char id=\"%1\" width=\"%2\" tex_id=\"%3\" s=\"%4\" t=\"%5\" />\n")
                   .arg(attributeText(cell.character))
                   .arg(cell.width)
                   .arg(cell.page)
                   .arg(double(cell.s), 0, 'g', 9)
                   .arg(double(cell.t), 0, 'g', 9);
    out << "</font>\n";
    return text;
}

bool BitmapFontBuilder::write(ImageWriter& images, const QString& root) const
{
    for (int page = 0; page < m_pages.size(); ++page)
        images.write(pageName(page), m_pages.at(page));
    QFile file(root + "/fonts/" + m_id + ".xml");
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = fontFileText().toUtf8();
    return file.write(bytes) == bytes.size() && !images.failed();
}
