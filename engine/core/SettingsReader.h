#pragma once

#include "engine/core/XmlHandler.h"

#include <QMap>
#include <QString>
#include <QStringList>

class Settings;

// Fills a Settings store from a constants file:
//
//   <config id="global">                    read when the id is "global" or the reader's config id
//     <constants>
//       <section id="survey">
//         <constant id="launch_website" type="bool" value="false" static="true"/>
//       </section>
//     </constants>
//     <makefile> <macro id="SOURCES" value="a.cpp"/> </makefile>
//     <override file="local_constants.xml"/>
//   </config>
//
// A constant is stored as "<section>_<id>"; one without id, type or value is skipped. Macro
// values are appended to the macro table, each after one space. At the end of a config, the
// override file it names is read from disk into the same store (its "global" configs only),
// so its constants replace those of the same name; an override file that is being read already
// (one that names itself, or a cycle of them) is skipped, and so is one that would be read more
// than MaxOverrideDepth files deep (with an error logged). An element out of place is ignored and
// its children are read as if they stood in its place.
class SettingsReader : public XmlHandler
{
public:
    // The most override files read one inside the other. A game has one, local changes over
    // the packed constants. Each level keeps a whole XML reading on the stack, its elements
    // nested up to XmlHandler::MaxElementDepth deep, so a chain of files that name each other
    // would recurse as far as there are files; 8 levels bound the stack to eight readings.
    static constexpr int MaxOverrideDepth = 8;

    // Reads into settings (not owned). Macros go to the table macros (not owned); a null table
    // ignores them. Besides "global", configs with the id configId are read.
    SettingsReader(Settings* settings, QMap<QString, QString>* macros, const QString& configId);

    // The SAX notifications of XmlHandler: each start or end tag moves the reading state.
    bool startElement(const QString& namespaceURI, const QString& localName,
                      const QString& qName, const QXmlAttributes& attrs) override;
    bool endElement(const QString& namespaceURI, const QString& localName,
                    const QString& qName) override;

protected:
    // The elements and attributes that startElement reads.
    XmlElementNames elementNames() const override;

private:
    void readConstant(const QXmlAttributes& attrs);
    void readMacro(const QXmlAttributes& attrs);
    void readOverrideFile();

    Settings* settings;
    QMap<QString, QString>* macros;
    QString configId;
    QString currentSection;
    QString overrideFile;
    // The files that the readers around this one are reading, for override files.
    QStringList outerFiles;
    // How many override files deep this reader reads: 0 for the first file.
    int overrideDepth = 0;
};
