#pragma once

#include "engine/core/Vectors.h"
#include "engine/core/XmlAttributeName.h"
#include "engine/core/XmlElementCheck.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <QXmlDefaultHandler>

// The SAX reading base of every XML loader. A subclass overrides startElement and endElement
// (and characters when it needs element text), compares element names with qName (namespace
// processing is off), reads attributes with the readers below, returns true from every
// notification to go on reading, and keeps its results in fields of its own.
//
// A handler is made for one reading: parse it once and take the results, which stay in place
// also when the parse failed part-way.
class XmlHandler : public QXmlDefaultHandler
{
public:
    // The deepest nesting of elements that parse reads, the root counting as level 1. Content
    // nests a few levels; a document nested deeper is refused as a parse error (with an error
    // logged) before the reader, which recurses once per level, runs out of stack. The limit
    // also bounds the recursion of whatever walks the trees that loaders build from a file.
    static constexpr int MaxElementDepth = 256;

    // Empty fileName and state.
    XmlHandler();
    ~XmlHandler() override;

    // Reads the whole file, calling the notifications; true when the document was read without
    // a fatal error and no notification returned false. The file comes from the pack when
    // fromPack is set, else through the scrambled layer when scrambled is set, else from disk.
    // A missing file gives false without any notification. A document nested deeper than
    // MaxElementDepth stops at the first element beyond it, gives false and logs an error naming
    // the file; the notifications before it have taken effect.
    // A file of the pack is content: its absence and a fatal error of its XML (with the line
    // where reading stopped) are reported as content errors too, and so is an element whose
    // name is not among elementNames(), or an attribute of a known element that its entry
    // does not name (see XmlElementCheck). See ContentErrors.h.
    bool parse(const QString& fileName, bool fromPack, bool scrambled);

    // Keeps the reader's locator for lineNumber().
    void setDocumentLocator(QXmlLocator* locator) override;

    // A warning or a recoverable error lets reading go on; a fatal error stops it.
    bool warning(const QXmlParseException& exception) override;
    bool error(const QXmlParseException& exception) override;
    bool fatalError(const QXmlParseException& exception) override;

    // Attribute readers. Each returns the value of the attribute `name` (a QString or a
    // Latin-1 literal) in attrs, or defaultValue when the attribute is missing, empty or
    // malformed. They never report anything, whatever warnIfMissing says.

    // Any non-empty text, exactly as written.
    QString readString(XmlAttributeName name, const QXmlAttributes& attrs, bool warnIfMissing,
                       const QString& defaultValue) const;
    // "true" or "false" in any letter case, without surrounding blanks.
    bool readBool(XmlAttributeName name, const QXmlAttributes& attrs, bool warnIfMissing,
                  bool defaultValue) const;
    // The first character of the text.
    QChar readChar(XmlAttributeName name, const QXmlAttributes& attrs, bool warnIfMissing,
                   QChar defaultValue) const;
    // A number as QString::toFloat, toUInt or toInt (base 10) accepts it.
    float readFloat(XmlAttributeName name, const QXmlAttributes& attrs, bool warnIfMissing,
                    float defaultValue) const;
    uint readUInt(XmlAttributeName name, const QXmlAttributes& attrs, bool warnIfMissing,
                  uint defaultValue) const;
    int readInt(XmlAttributeName name, const QXmlAttributes& attrs, bool warnIfMissing,
                int defaultValue) const;

    // The form "rand(a, b)" and no other (a plain number included); the pair is not ordered.
    FloatRange readFloatRange(XmlAttributeName name, const QXmlAttributes& attrs,
                              bool warnIfMissing, const FloatRange& defaultValue) const;
    UIntRange readUIntRange(XmlAttributeName name, const QXmlAttributes& attrs, bool warnIfMissing,
                            const UIntRange& defaultValue) const;

    // The tuple form "(a, b)", "(a, b, c)" or "(a, b, c, d)" with exactly that many parts.
    Float4 readFloat4(XmlAttributeName name, const QXmlAttributes& attrs, bool warnIfMissing,
                      const Float4& defaultValue) const;
    UInt4 readUInt4(XmlAttributeName name, const QXmlAttributes& attrs, bool warnIfMissing,
                    const UInt4& defaultValue) const;
    Int4 readInt4(XmlAttributeName name, const QXmlAttributes& attrs, bool warnIfMissing,
                  const Int4& defaultValue) const;
    Float3 readFloat3(XmlAttributeName name, const QXmlAttributes& attrs, bool warnIfMissing,
                      const Float3& defaultValue) const;
    UInt3 readUInt3(XmlAttributeName name, const QXmlAttributes& attrs, bool warnIfMissing,
                    const UInt3& defaultValue) const;
    Int3 readInt3(XmlAttributeName name, const QXmlAttributes& attrs, bool warnIfMissing,
                  const Int3& defaultValue) const;
    Float2 readFloat2(XmlAttributeName name, const QXmlAttributes& attrs, bool warnIfMissing,
                      const Float2& defaultValue) const;
    UInt2 readUInt2(XmlAttributeName name, const QXmlAttributes& attrs, bool warnIfMissing,
                    const UInt2& defaultValue) const;
    Int2 readInt2(XmlAttributeName name, const QXmlAttributes& attrs, bool warnIfMissing,
                  const Int2& defaultValue) const;

protected:
    // The names of every element the loader reads, the document element's aside, each with the
    // names of the attributes it reads of it; an element of another name in a pack file is
    // reported, and so is an attribute of another name. Empty (the default): nothing is checked.
    virtual XmlElementNames elementNames() const;

    // The line of the file that the reader stands on while it reads; 0 outside a parse.
    int lineNumber() const;

    // The file of the current or last parse; empty before the first.
    QString fileName;
    // The subclass's parse state: "top" at the start of every parse; subclasses keep in it the
    // element whose content they are inside.
    QString state;
    // Where the current or last parse read from; a subclass that reads further files named in
    // this one passes fromPack on.
    bool fromPack = false;
    bool scrambled = false;

private:
    // Report why a file read short: nested too deep, or its first fatal XML error.
    void reportTooDeep() const;
    void reportFatalError() const;

    // Where the first fatal error of the current parse was met, and its message; empty
    // before one.
    QString fatalErrorText;

    // The reader's locator during a parse, else null.
    QXmlLocator* locator = nullptr;

    Q_DISABLE_COPY(XmlHandler)
};
