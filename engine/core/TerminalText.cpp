#include "engine/core/TerminalText.h"

#include <QTextCodec>

namespace {

// QTextCodec's number for UTF-8.
const int utf8Mib = 106;

QString hexEscape(char kind, uint code, int digits)
{
    return QStringLiteral("\\") + QLatin1Char(kind)
           + QString::number(code, 16).rightJustified(digits, QLatin1Char('0'));
}

bool isControl(ushort unit)
{
    return unit < 0x20 || (unit >= 0x7f && unit <= 0x9f);
}

// Characters that are not control characters but change how a terminal lays the line out.
bool isLayoutChange(ushort unit)
{
    return unit == 0x2028 || unit == 0x2029 || (unit >= 0x202a && unit <= 0x202e)
           || (unit >= 0x2066 && unit <= 0x2069);
}

// The escape of one control character.
QString controlEscape(ushort unit)
{
    switch (unit) {
    case '\t': return QStringLiteral("\\t");
    case '\n': return QStringLiteral("\\n");
    case '\r': return QStringLiteral("\\r");
    }
    return hexEscape('x', unit, 2);
}

// The text's piece that starts at index, as the line writes it: one character, a surrogate
// pair, or an escape. Advances index past it.
QString nextPiece(const QString& text, int* index)
{
    const QChar c = text.at(*index);
    ++*index;
    if (c == QLatin1Char('\\'))
        return QStringLiteral("\\\\");
    if (isControl(c.unicode()))
        return controlEscape(c.unicode());
    if (isLayoutChange(c.unicode()))
        return hexEscape('u', c.unicode(), 4);
    if (c.isHighSurrogate() && *index < text.size() && text.at(*index).isLowSurrogate()) {
        ++*index;
        return text.mid(*index - 2, 2);
    }
    if (c.isSurrogate())
        return hexEscape('u', c.unicode(), 4);
    return QString(c);
}

} // namespace

QString oneLine(const QString& text, int maxLength)
{
    const QString cutMark = QStringLiteral("...");
    const int keep = qMax(0, maxLength - cutMark.size());
    QString line;
    // Pieces that fit before the mark; the rest is held back until it is clear that the whole
    // text fits.
    int keptLength = -1;
    for (int index = 0; index < text.size();) {
        const QString piece = nextPiece(text, &index);
        if (keptLength < 0 && line.size() + piece.size() > keep)
            keptLength = line.size();
        if (line.size() + piece.size() > maxLength) {
            line.truncate(keptLength);
            return line + cutMark;
        }
        line += piece;
    }
    return line;
}

QByteArray terminalBytes(const QString& line)
{
    const QTextCodec* codec = QTextCodec::codecForLocale();
    if (codec && codec->mibEnum() == utf8Mib)
        return line.toUtf8();
    QString ascii;
    const QVector<uint> characters = line.toUcs4();
    for (const uint character : characters) {
        if (character < 0x80)
            ascii += QChar(character);
        else if (character <= 0xffff)
            ascii += hexEscape('u', character, 4);
        else
            ascii += hexEscape('U', character, 8);
    }
    return ascii.toLatin1();
}
