#include "engine/core/XmlHandler.h"

#include "engine/core/PackFileDevice.h"
#include "engine/core/ScrambledFileDevice.h"
#include "engine/core/TupleParsers.h"

#include <QFile>
#include <QStringList>
#include <QXmlInputSource>
#include <QXmlSimpleReader>

#include <memory>

namespace {

// The value of the attribute, empty when it is missing.
QString valueOf(const QString& name, const QXmlAttributes& attrs)
{
    const int index = attrs.index(name);
    return index < 0 ? QString() : attrs.value(index);
}

// Runs a tuple or component parser on the attribute's text and keeps the default on failure.
template <typename T, typename Parser>
T readParsed(const QString& name, const QXmlAttributes& attrs, const T& defaultValue,
             Parser parser)
{
    return parsedOrDefault(valueOf(name, attrs), defaultValue, parser);
}

// Splits "rand(a, b)" into its two parts; false for any other text.
bool splitRange(const QString& text, QStringList* parts)
{
    static const QString prefix = QStringLiteral("rand");
    return text.startsWith(prefix) && splitTuple(text.mid(prefix.size()), 2, parts);
}

// Reads "rand(a, b)" with the component parser of the pair's type.
template <typename Range, typename Pair>
Range readRange(const QString& name, const QXmlAttributes& attrs, const Range& defaultValue,
                Pair (*parsePair)(QString, QString, bool*))
{
    return readParsed(name, attrs, defaultValue, [parsePair](const QString& text, bool* ok) {
        QStringList parts;
        *ok = splitRange(text, &parts);
        if (!*ok)
            return Range();
        const Pair pair = parsePair(parts.at(0), parts.at(1), ok);
        return Range{pair.x, pair.y};
    });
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
    reader.setContentHandler(this);
    reader.setErrorHandler(this);
    reader.setFeature(QStringLiteral("http://xml.org/sax/features/namespaces"), false);

    std::unique_ptr<QIODevice> device;
    if (fromPack) {
        device.reset(new PackFileDevice(fileName));
    } else if (scrambled) {
        auto* file = new ScrambledFileDevice(fileName);
        device.reset(file);
        if (!file->exists())
            return false;
    } else {
        if (!QFile::exists(fileName))
            return false;
        device.reset(new QFile(fileName));
    }
    // The input source opens the device ReadOnly when it first reads.
    QXmlInputSource source(device.get());
    const bool result = reader.parse(&source, false);
    device->close();
    return result;
}

bool XmlHandler::warning(const QXmlParseException&)
{
    return true;
}

bool XmlHandler::error(const QXmlParseException&)
{
    return true;
}

bool XmlHandler::fatalError(const QXmlParseException&)
{
    return false;
}

QString XmlHandler::readString(const QString& name, const QXmlAttributes& attrs, bool,
                               const QString& defaultValue) const
{
    const QString text = valueOf(name, attrs);
    return text.isEmpty() ? defaultValue : text;
}

bool XmlHandler::readBool(const QString& name, const QXmlAttributes& attrs, bool,
                          bool defaultValue) const
{
    const QString text = valueOf(name, attrs).toLower();
    if (text == QLatin1String("true"))
        return true;
    if (text == QLatin1String("false"))
        return false;
    return defaultValue;
}

QChar XmlHandler::readChar(const QString& name, const QXmlAttributes& attrs, bool,
                           QChar defaultValue) const
{
    const QString text = valueOf(name, attrs);
    return text.isEmpty() ? defaultValue : text.at(0);
}

float XmlHandler::readFloat(const QString& name, const QXmlAttributes& attrs, bool,
                            float defaultValue) const
{
    return readParsed(name, attrs, defaultValue,
                      [](const QString& text, bool* ok) { return text.toFloat(ok); });
}

uint XmlHandler::readUInt(const QString& name, const QXmlAttributes& attrs, bool,
                          uint defaultValue) const
{
    return readParsed(name, attrs, defaultValue,
                      [](const QString& text, bool* ok) { return text.toUInt(ok, 10); });
}

int XmlHandler::readInt(const QString& name, const QXmlAttributes& attrs, bool,
                        int defaultValue) const
{
    return readParsed(name, attrs, defaultValue,
                      [](const QString& text, bool* ok) { return text.toInt(ok, 10); });
}

FloatRange XmlHandler::readFloatRange(const QString& name, const QXmlAttributes& attrs, bool,
                                      const FloatRange& defaultValue) const
{
    return readRange<FloatRange, Float2>(name, attrs, defaultValue, &parseFloat2);
}

UIntRange XmlHandler::readUIntRange(const QString& name, const QXmlAttributes& attrs, bool,
                                    const UIntRange& defaultValue) const
{
    return readRange<UIntRange, UInt2>(name, attrs, defaultValue, &parseUInt2);
}

// The vector readers take the tuple parsers as they are: they accept exactly the tuple form.
#define OSTREL_TUPLE_READER(Type)                                                              \
    Type XmlHandler::read##Type(const QString& name, const QXmlAttributes& attrs, bool,        \
                                const Type& defaultValue) const                                \
    {                                                                                          \
        return readParsed(name, attrs, defaultValue,                                           \
                          [](const QString& text, bool* ok) { return parse##Type(text, ok); }); \
    }

OSTREL_TUPLE_READER(Float4)
OSTREL_TUPLE_READER(UInt4)
OSTREL_TUPLE_READER(Int4)
OSTREL_TUPLE_READER(Float3)
OSTREL_TUPLE_READER(UInt3)
OSTREL_TUPLE_READER(Int3)
OSTREL_TUPLE_READER(Float2)
OSTREL_TUPLE_READER(UInt2)
OSTREL_TUPLE_READER(Int2)

#undef OSTREL_TUPLE_READER
