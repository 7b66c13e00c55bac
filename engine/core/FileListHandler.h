#pragma once

#include "engine/core/XmlHandler.h"

#include <QHash>

// Reads a file list: a root element of any name holding `file` elements whose `name` attribute
// names one file. Names are collected in document order, each once (exact comparison), never an
// empty one; `file` elements are read at any depth except inside a named `file` element.
// Everything else is ignored; an element of another name in a pack file is reported.
class FileListHandler : public XmlHandler
{
public:
    // An empty list.
    FileListHandler();
    ~FileListHandler() override;

    // The SAX notifications of XmlHandler: each start or end tag moves the reading state.
    bool startElement(const QString& namespaceURI, const QString& localName,
                      const QString& qName, const QXmlAttributes& attrs) override;
    bool endElement(const QString& namespaceURI, const QString& localName,
                    const QString& qName) override;

    // The names collected so far, valid as long as the handler lives.
    const QStringList& files() const;

    // The line of the list that names the file; 0 for a file it does not name.
    int lineOf(const QString& file) const;

    // Empties the list.
    void clear();

protected:
    // The elements and attributes that startElement reads.
    XmlElementNames elementNames() const override;

private:
    QStringList fileNames;
    // The line of each name; also what tells a name already collected.
    QHash<QString, int> lines;
};
