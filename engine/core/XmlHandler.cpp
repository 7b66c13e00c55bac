#include "engine/core/XmlHandler.h"

#include "engine/core/ContentErrors.h"
#include "engine/core/Logger.h"
#include "engine/core/PackFileDevice.h"
#include "engine/core/ScrambledFileDevice.h"
#include "engine/core/ValueParsers.h"

#include <QFile>
#include <QXmlInputSource>
#include <QXmlLocator>
#include <QXmlSimpleReader>

#include <memory>

namespace {

// The value of the attribute, empty when it is missing.
QString valueOf(XmlAttributeName name, const QXmlAttributes& attrs)
{
    const int index = name.indexIn(attrs);
    return index < 0 ? QString() : attrs.value(index);
}

// Where parse reads a file from; the pack wins over the scrambled layer.
enum class FileSource
{
    Disk,
    Pack,
    Scrambled
};

FileSource sourceOf(bool fromPack, bool scrambled)
{
    if (fromPack)
        return FileSource::Pack;
    return scrambled ? FileSource::Scrambled : FileSource::Disk;
}

// The device that reads the file from its source; null for a missing plain or scrambled file.
// A pack file is not looked for beforehand: one that cannot be opened gives no data.
std::unique_ptr<QIODevice> openDevice(const QString& fileName, FileSource source)
{
    switch (source) {
    case FileSource::Pack:
        return std::make_unique<PackFileDevice>(fileName);
    case FileSource::Scrambled: {
        auto file = std::make_unique<ScrambledFileDevice>(fileName);
        return file->exists() ? std::move(file) : nullptr;
    }
    case FileSource::Disk:
        break;
    }
    return QFile::exists(fileName) ? std::make_unique<QFile>(fileName) : nullptr;
}

} // namespace

XmlHandler::XmlHandler() = default;

XmlHandler::~XmlHandler() = default;

bool XmlHandler::parse(const QString& fileName, bool fromPack, bool scrambled)
{
    QXmlSimpleReader reader;
    this->fileName = fileName;
    this->fromPack = fromPack;
    this->scrambled = scrambled;
    state = QStringLiteral("top");
    fatalErrorText.clear();
    XmlElementCheck guard(this, MaxElementDepth, fromPack ? elementNames() : XmlElementNames(),
                          fileName);
    reader.setContentHandler(&guard);
    reader.setErrorHandler(this);
    reader.setFeature(QStringLiteral("http://xml.org/sax/features/namespaces"), false);

    if (fromPack && !PackFileDevice::exists(fileName)) {
        reportContentError(QStringLiteral(__FILE__), __LINE__,
                           QStringLiteral("%1: there is no such file in the pack").arg(fileName));
        return false;
    }
    const std::unique_ptr<QIODevice> device = openDevice(fileName, sourceOf(fromPack, scrambled));
    if (!device)
        return false;
    // The input source opens the device ReadOnly when it first reads.
    QXmlInputSource source(device.get());
    const bool result = reader.parse(&source, false);
    locator = nullptr;
    // A pack file that its device refused was reported there; it reads as an empty document.
    const bool opened = device->isOpen();
    device->close();
    if (guard.tooDeep())
        reportTooDeep();
    else if (!result && fromPack && opened)
        reportFatalError();
    return result;
}

// Only the pack holds content; a file on disk (the player's) is logged alone.
void XmlHandler::reportTooDeep() const
{
    const QString message =
        QString("%1: elements nested deeper than %2 levels; the rest of the file is not read")
            .arg(fileName, QString::number(MaxElementDepth));
    if (fromPack)
        reportContentError(QStringLiteral(__FILE__), __LINE__, message);
    else
        Logger::log(Logger::LEVEL_ERROR, QStringLiteral(__FILE__), __LINE__, message);
}

void XmlHandler::reportFatalError() const
{
    reportContentError(QStringLiteral(__FILE__), __LINE__,
                       QString("%1:%2; the rest of the file is not read")
                           .arg(fileName, fatalErrorText));
}

void XmlHandler::setDocumentLocator(QXmlLocator* locator)
{
    this->locator = locator;
}

int XmlHandler::lineNumber() const
{
    return locator ? locator->lineNumber() : 0;
}

XmlElementNames XmlHandler::elementNames() const
{
    return XmlElementNames();
}

bool XmlHandler::warning(const QXmlParseException&)
{
    return true;
}

bool XmlHandler::error(const QXmlParseException&)
{
    return true;
}

bool XmlHandler::fatalError(const QXmlParseException& exception)
{
    if (fatalErrorText.isEmpty()) {
        fatalErrorText = QStringLiteral("%1: %2").arg(QString::number(exception.lineNumber()),
                                                      exception.message());
    }
    return false;
}

QString XmlHandler::readString(XmlAttributeName name, const QXmlAttributes& attrs, bool,
                               const QString& defaultValue) const
{
    return parsedOrDefault(valueOf(name, attrs), defaultValue);
}

// Any letter case counts: the text is lower-cased before the case-sensitive boolean parser.
bool XmlHandler::readBool(XmlAttributeName name, const QXmlAttributes& attrs, bool,
                          bool defaultValue) const
{
    return parsedOrDefault(valueOf(name, attrs).toLower(), defaultValue);
}

// The readers of the other types hand the attribute's text to the parser of their type.
#define OSTREL_VALUE_READER(Type, Name, DefaultType)                                           \
    Type XmlHandler::read##Name(XmlAttributeName name, const QXmlAttributes& attrs, bool,      \
                                DefaultType defaultValue) const                                \
    {                                                                                          \
        return parsedOrDefault(valueOf(name, attrs), defaultValue);                            \
    }

OSTREL_VALUE_READER(QChar, Char, QChar)
OSTREL_VALUE_READER(float, Float, float)
OSTREL_VALUE_READER(uint, UInt, uint)
OSTREL_VALUE_READER(int, Int, int)
OSTREL_VALUE_READER(FloatRange, FloatRange, const FloatRange&)
OSTREL_VALUE_READER(UIntRange, UIntRange, const UIntRange&)
#define OSTREL_VECTOR_READER(Type) OSTREL_VALUE_READER(Type, Type, const Type&)
OSTREL_FOR_EACH_VECTOR_TYPE(OSTREL_VECTOR_READER)
#undef OSTREL_VECTOR_READER

#undef OSTREL_VALUE_READER
