#pragma once

#include "engine/core/NamedTable.h"
#include "engine/core/XmlHandler.h"

#include <QStringList>

class ScriptInfo;

// Reads "xml/script_infos.xml": every `script` element read at the top level with a new `id`
// gives one ScriptInfo (`script_file`, `level_id`, `rerunnable` in any letter case, `priority`),
// and each `requirement` and `result` element read directly in its scope adds one entry of its
// `type` and `id`. A script without id, or with an id stored already, is ignored together with
// its requirements and results: the first script of an id wins. A requirement or result of an
// unknown type is kept as REQUIREMENT_UNKNOWN or RESULT_UNKNOWN and reported as a content error
// that names the file, the script and the type.
class ScriptInfoReader : public XmlHandler
{
public:
    // Adds to scriptInfos (not owned), which keep file order.
    explicit ScriptInfoReader(NamedTable<ScriptInfo>* scriptInfos);
    ~ScriptInfoReader() override;

    // The SAX notifications of XmlHandler: each start or end tag moves the reading state.
    bool startElement(const QString& namespaceURI, const QString& localName,
                      const QString& qName, const QXmlAttributes& attrs) override;
    bool endElement(const QString& namespaceURI, const QString& localName,
                    const QString& qName) override;

protected:
    // The elements and attributes that startElement reads.
    XmlElementNames elementNames() const override;

private:
    void startScript(const QXmlAttributes& attrs);
    void startEntry(const QString& element, const QXmlAttributes& attrs);
    void reportUnknownType(const QString& element, const QString& type,
                           const QString& effect) const;

    NamedTable<ScriptInfo>* scriptInfos;
    ScriptInfo* script = nullptr;
};
