#include "engine/core/XmlWriter.h"

#include "engine/core/Helpers.h"
#include "engine/core/ScrambledFileDevice.h"
#include "engine/core/XmlPointAttribute.h"

#include <QFile>

namespace {

bool needsReference(QChar c)
{
    const ushort u = c.unicode();
    return u == '&' || u == '<' || u == '>' || u == '"' || u < 0x20 || u == 0x7f;
}

// The value with & < > " and control characters written as references; other text unchanged.
QString escaped(const QString& value)
{
    QString result;
    for (const QChar c : value) {
        if (!needsReference(c)) {
            result += c;
            continue;
        }
        switch (c.unicode()) {
        case '&': result += QLatin1String("&amp;"); break;
        case '<': result += QLatin1String("&lt;"); break;
        case '>': result += QLatin1String("&gt;"); break;
        case '"': result += QLatin1String("&quot;"); break;
        default: result += QStringLiteral("&#%1;").arg(c.unicode()); break;
        }
    }
    return result;
}

} // namespace

XmlWriter::XmlWriter(const QString& fileName, bool scrambled)
{
    if (scrambled)
        m_device = new ScrambledFileDevice(fileName);
    else
        m_device = new QFile(fileName);
    m_stream.setDevice(m_device);
    m_stream.setCodec("UTF-8");
    m_stream.setGenerateByteOrderMark(false);
}

XmlWriter::~XmlWriter()
{
    close();
    m_stream.setDevice(nullptr);
    delete m_device;
}

bool XmlWriter::open()
{
    if (!m_device || m_device->isOpen() || !m_device->open(QIODevice::WriteOnly))
        return false;
    m_stream << "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n";
    startElement(QStringLiteral("doc"));
    return true;
}

void XmlWriter::startElement(const QString& name)
{
    if (!isWriting())
        return;
    if (m_startTagOpen)
        m_stream << ">\n";
    m_names.append(name);
    writeIndent(m_depth);
    m_stream << '<' << name << ' ';
    ++m_depth;
    m_startTagOpen = true;
}

void XmlWriter::endElement()
{
    if (!isWriting())
        return;
    if (m_depth <= 0) {
        m_depth = 0;
        return;
    }
    --m_depth;
    if (m_startTagOpen) {
        m_stream << "/>\n";
    } else {
        writeIndent(m_depth);
        m_stream << "</" << m_names.last() << ">\n";
    }
    m_names.removeLast();
    m_startTagOpen = false;
}

void XmlWriter::writeAttribute(const QString& name, const QString& value)
{
    if (isWriting())
        m_stream << name << "=\"" << escaped(value) << "\" ";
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
        m_stream << '\n';
}

bool XmlWriter::close()
{
    if (!isWriting())
        return false;
    endElement();
    m_stream.flush();
    bool written = m_stream.status() == QTextStream::Ok;
    if (auto* file = qobject_cast<QFile*>(m_device))
        written = file->flush() && written;
    m_stream.setDevice(nullptr);
    m_device->close();
    delete m_device;
    m_device = nullptr;
    return written;
}

bool XmlWriter::isWriting() const
{
    return m_device && m_device->isOpen();
}

void XmlWriter::writeIndent(int depth)
{
    for (int i = 0; i < depth; ++i)
        m_stream << "  ";
}
