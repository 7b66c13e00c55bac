#pragma once

#include "engine/core/Vectors.h"

#include <QString>
#include <QVector>

class QIODevice;

// A small streaming writer of XML files: one call per element start, attribute and element
// end. Writes UTF-8 with the declaration <?xml version="1.0" encoding="UTF-8" ?>, the root
// element `doc` and two spaces of indentation per level. An element without children ends as
// an empty-element tag. Attribute values are escaped (& < > ", tab, line feed, carriage
// return and DEL become references), and characters that XML 1.0 forbids (the other control
// characters, lone surrogates, U+FFFE and U+FFFF) are written as U+FFFD, so every value reads
// back through XmlHandler, unchanged apart from those. Names are written as given. The text
// is gathered in memory and reaches the file in one write on close.
//
// Calling order: construct, open, then for each element startElement, its attributes, its
// children, endElement; finally close (or destruction). Calls before open or after close
// write nothing.
class XmlWriter
{
public:
    // Makes the device (a ScrambledFileDevice of the name when scrambled, else a plain file);
    // nothing is opened or written yet.
    XmlWriter(const QString& fileName, bool scrambled);

    // Closes the writer when it is still open.
    ~XmlWriter();

    // Opens the file for writing (creating or truncating it), writes the declaration and
    // starts the root element. False when the file does not open; nothing is written then.
    bool open();

    // Starts a child of the innermost open element.
    void startElement(const QString& name);

    // Ends the innermost open element; nothing when none is open.
    void endElement();

    // Writes an attribute of the element just started: name="value" followed by a space.
    void writeAttribute(const QString& name, const QString& value);
    void writeAttribute(const QString& name, const char* value);
    void writeIntAttribute(const QString& name, int value);
    void writeUIntAttribute(const QString& name, uint value);
    // Six significant digits: 0.5 gives 0.5, 100 gives 100.
    void writeFloatAttribute(const QString& name, float value);
    void writeBoolAttribute(const QString& name, bool value);
    // Writes a point attribute of the element just started in the text form "(x, y)", each
    // coordinate with six significant digits: (12.5, 300) gives "(12.5, 300)".
    static void writePointAttribute(XmlWriter& writer, const QString& name, const Float2& point);

    // Writes one line feed.
    void writeNewline();

    // The value as writeAttribute writes it between the quotes: escaped, with the characters
    // that XML forbids replaced.
    static QString escapeAttribute(const QString& value);

    // Ends one element (the root, when the caller has ended all of its own), writes the text
    // to the file, flushes and closes it. Returns true when every byte reached the file; false
    // when something was lost, and when the writer was not open.
    bool close();

    // Why open() or close() failed, in the file system's words ("No space left on device");
    // empty while neither has failed.
    QString errorString() const;

private:
    Q_DISABLE_COPY(XmlWriter)

    bool isWriting() const;
    void writeIndent(int level);

    QIODevice* device = nullptr;
    // The document so far; it goes to the device, as UTF-8, in one write on close.
    QString text;
    int depth = 0;
    bool startTagOpen = false;
    QVector<QString> names;
    QString error;
};
