/*
 * Collects the names in a file list while the XML parser calls startElement() and endElement(). A
 * named file element moves the inherited state from top to file, and a file end tag moves it back.
 * The hash of lines both drops duplicates and answers lineOf(), while the string list keeps
 * document order.
 */
#include "engine/core/FileListHandler.h"

namespace {

const QString fileElement = QStringLiteral("file");
const QString topState = QStringLiteral("top");

} // namespace

FileListHandler::FileListHandler() = default;

FileListHandler::~FileListHandler() = default;

bool FileListHandler::startElement(const QString&, const QString&, const QString& qName,
                                   const QXmlAttributes& attrs)
{
    if (state != topState || qName != fileElement)
        return true;
    const QString name = readString(QStringLiteral("name"), attrs, true, QString());
    if (name.isEmpty())
        return true;
    if (!lines.contains(name)) {
        lines.insert(name, lineNumber());
        fileNames.append(name);
    }
    state = fileElement;
    return true;
}

bool FileListHandler::endElement(const QString&, const QString&, const QString& qName)
{
    if (state == fileElement && qName == fileElement)
        state = topState;
    return true;
}

const QStringList& FileListHandler::files() const
{
    return fileNames;
}

int FileListHandler::lineOf(const QString& file) const
{
    return lines.value(file);
}

void FileListHandler::clear()
{
    fileNames.clear();
    lines.clear();
}

XmlElementNames FileListHandler::elementNames() const
{
    return {{"file", {"name"}}};
}
