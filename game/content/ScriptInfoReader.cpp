/*
 * Turns SAX start and end tags into stored scripts by means of a small state machine. The
 * inherited state string moves between "top", "script" and the name of an open entry, so an
 * element is taken only at the level where it belongs. While a script is open, the script pointer
 * tells startEntry which object gets the new entry.
 */
#include "game/content/ScriptInfoReader.h"

#include "engine/core/ContentErrors.h"
#include "game/content/ContentEnums.h"
#include "game/content/ScriptInfo.h"

ScriptInfoReader::ScriptInfoReader(NamedTable<ScriptInfo>* scriptInfos)
    : scriptInfos(scriptInfos)
{
}

ScriptInfoReader::~ScriptInfoReader() = default;

bool ScriptInfoReader::startElement(const QString&, const QString&, const QString& qName,
                                    const QXmlAttributes& attrs)
{
    if (state == "top" && qName == "script")
        startScript(attrs);
    else if (state == "script" && (qName == "requirement" || qName == "result"))
        startEntry(qName, attrs);
    return true;
}

bool ScriptInfoReader::endElement(const QString&, const QString&, const QString& qName)
{
    // While an entry is open, state holds its element name, so a tag of that name closes it and
    // leads back to the script's scope.
    if (qName == state && (state == "requirement" || state == "result")) {
        state = "script";
    } else if (state == "script" && qName == "script") {
        // The finished script stays in the table; only the reader's pointer to it is cleared.
        script = nullptr;
        state = "top";
    }
    return true;
}

void ScriptInfoReader::startScript(const QXmlAttributes& attrs)
{
    const QString id = readString("id", attrs, true, QString());
    // Returning here leaves state at "top", and that is what makes startElement pass over the
    // requirements and results of a skipped script.
    if (id.isEmpty() || scriptInfos->contains(id))
        return;
    script = new ScriptInfo(id, readString("script_file", attrs, false, QString()),
                            readString("level_id", attrs, false, QString()),
                            readBool("rerunnable", attrs, false, false),
                            readInt("priority", attrs, false, 0));
    // The script is stored before its entries are read; they are added later through the pointer
    // to this same object.
    scriptInfos->insert(id, script);
    state = "script";
}

void ScriptInfoReader::startEntry(const QString& element, const QXmlAttributes& attrs)
{
    const QString type = readString("type", attrs, false, QString());
    const QString id = readString("id", attrs, false, QString());
    if (element == "requirement") {
        const int number = requirementTypeFromName(type);
        if (number == REQUIREMENT_UNKNOWN)
            reportUnknownType(element, type, QStringLiteral("it always holds"));
        script->addRequirement({number, id});
    } else {
        const int number = resultTypeFromName(type);
        if (number == RESULT_UNKNOWN)
            reportUnknownType(element, type, QStringLiteral("it does nothing"));
        script->addResult({number, id});
    }
    // The element name doubles as the new state, so an entry nested in this one is not read.
    state = element;
}

void ScriptInfoReader::reportUnknownType(const QString& element, const QString& type,
                                         const QString& effect) const
{
    reportContentError(__FILE__, __LINE__,
                       QStringLiteral("%1: story script \"%2\": unknown %3 type \"%4\"; %5")
                           .arg(fileName, script->getId(), element, type, effect));
}

XmlElementNames ScriptInfoReader::elementNames() const
{
    return {{"script", {"id", "script_file", "level_id", "rerunnable", "priority"}},
            {"requirement", {"type", "id"}},
            {"result", {"type", "id"}}};
}
