#include "engine/core/XmlWriter.h"

#include "engine/core/Helpers.h"
#include "engine/core/ScrambledFileDevice.h"
#include "engine/core/XmlPointAttribute.h"

#include <QFile>

#include <algorithm>

namespace {

const QChar ReplacementCharacter(0xfffd);

// Room for a small document, such as the player file, so that the text seldom grows.
const int InitialCapacity = 8 * 1024;

// Characters that XML 1.0 allows in a document: tab, line feed, carriage return and everything
// from U+0020 on, except the surrogate range and U+FFFE and U+FFFF. A surrogate is allowed
// only as half of a pair, which the caller checks.
bool isAllowedInXml(QChar c)
{
    const ushort u = c.unicode();
    if (u < 0x20)
        return u == '\t' || u == '\n' || u == '\r';
    return !c.isSurrogate() && u != 0xfffe && u != 0xffff;
}

bool needsReference(QChar c)
{
    const ushort u = c.unicode();
    return u == '&' || u == '<' || u == '>' || u == '"' || u < 0x20 || u == 0x7f;
}

void appendEscaped(QChar c, QString* result)
{
    switch (c.unicode()) {
    case '&': *result += QLatin1String("&amp;"); break;
    case '<': *result += QLatin1String("&lt;"); break;
    case '>': *result += QLatin1String("&gt;"); break;
    case '"': *result += QLatin1String("&quot;"); break;
    default: *result += QStringLiteral("&#%1;").arg(c.unicode()); break;
    }
}

// The value as it reads back: & < > " and the allowed control characters written as
// references, surrogate pairs kept whole, and every character that XML 1.0 forbids (other
// control characters, a lone surrogate, U+FFFE, U+FFFF) replaced by U+FFFD, which a reader
// would otherwise stop at; other text unchanged.
QString escaped(const QString& value)
{
    if (std::none_of(value.cbegin(), value.cend(),
                     [](QChar c) { return needsReference(c) || !isAllowedInXml(c); }))
        return value;
    QString result;
    for (int i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c.isHighSurrogate() && i + 1 < value.size() && value.at(i + 1).isLowSurrogate()) {
            result += c;
            result += value.at(++i);
        } else if (!isAllowedInXml(c)) {
            result += ReplacementCharacter;
        } else if (needsReference(c)) {
            appendEscaped(c, &result);
        } else {
            result += c;
        }
    }
    return result;
}

} // namespace

QString XmlWriter::escapeAttribute(const QString& value)
{
    return escaped(value);
}

XmlWriter::XmlWriter(const QString& fileName, bool scrambled)
{
    if (scrambled)
        device = new ScrambledFileDevice(fileName);
    else
        device = new QFile(fileName);
}

XmlWriter::~XmlWriter()
{
    close();
    delete device;
}

bool XmlWriter::open()
{
    if (!device || device->isOpen())
        return false;
    if (!device->open(QIODevice::WriteOnly)) {
        error = device->errorString();
        return false;
    }
    text.reserve(InitialCapacity);
    text += QLatin1String("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n");
    startElement(QStringLiteral("doc"));
    return true;
}

void XmlWriter::startElement(const QString& name)
{
    if (!isWriting())
        return;
    if (startTagOpen)
        text += QLatin1String(">\n");
    names.append(name);
    writeIndent(depth);
    text += QLatin1Char('<');
    text += name;
    text += QLatin1Char(' ');
    ++depth;
    startTagOpen = true;
}

void XmlWriter::endElement()
{
    if (!isWriting())
        return;
    if (depth <= 0) {
        depth = 0;
        return;
    }
    --depth;
    if (startTagOpen) {
        text += QLatin1String("/>\n");
    } else {
        writeIndent(depth);
        text += QLatin1String("</");
        text += names.last();
        text += QLatin1String(">\n");
    }
    names.removeLast();
    startTagOpen = false;
}

void XmlWriter::writeAttribute(const QString& name, const QString& value)
{
    if (!isWriting())
        return;
    text += name;
    text += QLatin1String("=\"");
    text += escaped(value);
    text += QLatin1String("\" ");
}

void XmlWriter::writeAttribute(const QString& name, const char* value)
{
    writeAttribute(name, QString::fromLatin1(value));
}

void XmlWriter::writeIntAttribute(const QString& name, int value)
{
    writeAttribute(name, QString::number(value));
}

void XmlWriter::writeUIntAttribute(const QString& name, uint value)
{
    writeAttribute(name, QString::number(value));
}

void XmlWriter::writeFloatAttribute(const QString& name, float value)
{
    writeAttribute(name, QString::number(double(value), 'g', 6));
}

void XmlWriter::writeBoolAttribute(const QString& name, bool value)
{
    writeAttribute(name, boolToString(value));
}

void XmlWriter::writePointAttribute(XmlWriter& writer, const QString& name, const Float2& point)
{
    writer.writeAttribute(name, pointText(point));
}

void XmlWriter::writeNewline()
{
    if (isWriting())
        text += QLatin1Char('\n');
}

bool XmlWriter::close()
{
    if (!isWriting())
        return false;
    endElement();
    const QByteArray bytes = text.toUtf8();
    text.clear();
    bool written = device->write(bytes) == bytes.size();
    if (auto* file = qobject_cast<QFile*>(device))
        written = file->flush() && written;
    // Closing a file clears its error.
    if (!written)
        error = device->errorString();
    device->close();
    delete device;
    device = nullptr;
    return written;
}

QString XmlWriter::errorString() const
{
    return error;
}

bool XmlWriter::isWriting() const
{
    return device && device->isOpen();
}

void XmlWriter::writeIndent(int level)
{
    for (int i = 0; i < level; ++i)
        text += QLatin1String("  ");
}
