/*
 * Reads a constants file as a small state machine: the state is the name of the innermost element
 * recognised, and a table says which state each element may start in. Start tags store constants
 * and macros as they come, while an override file is only remembered and is read when its config
 * ends. That read uses a nested reader on the same store, which carries the list of files in
 * progress and its depth to stop cycles and long chains.
 */
#include "engine/core/SettingsReader.h"

#include "engine/core/Constant.h"
#include "engine/core/ContentErrors.h"
#include "engine/core/Settings.h"

#include <QFileInfo>

namespace {

const char* const GlobalConfig = "global";

// Each element is recognised in one state only, and moves the reader into the state of its name.
struct Transition
{
    const char* element;
    const char* parentState;
};

// For example, "constant" is read only in state "section"; its start tag moves the state to
// "constant" and its end tag back to "section".
const Transition Transitions[] = {
    {"config", "top"},       {"constants", "config"}, {"section", "constants"},
    {"constant", "section"}, {"makefile", "config"},  {"macro", "makefile"},
    {"override", "config"}};

// The state that an element is recognised in, or null when it is none of the reader's.
const char* parentStateOf(const QString& element)
{
    for (const Transition& transition : Transitions) {
        if (element == QLatin1String(transition.element))
            return transition.parentState;
    }
    return nullptr;
}

} // namespace

SettingsReader::SettingsReader(Settings* settings, QMap<QString, QString>* macros,
                               const QString& configId)
    : settings(settings)
    , macros(macros)
    , configId(configId)
{
}

bool SettingsReader::startElement(const QString&, const QString&, const QString& qName,
                                  const QXmlAttributes& attrs)
{
    const char* parentState = parentStateOf(qName);
    // The state stays as it is for an ignored element, so its children are matched against the
    // state around it.
    if (!parentState || state != QLatin1String(parentState))
        return true;
    if (qName == QLatin1String("config")) {
        const QString id = readString("id", attrs, true, QString());
        // Returning before the state changes leaves it at "top", so the constants, makefile and
        // override inside a config of another id match nothing and are passed over.
        if (id != QLatin1String(GlobalConfig) && id != configId)
            return true;
    } else if (qName == QLatin1String("section")) {
        currentSection = readString("id", attrs, true, QString());
    } else if (qName == QLatin1String("constant")) {
        readConstant(attrs);
    } else if (qName == QLatin1String("macro")) {
        readMacro(attrs);
    } else if (qName == QLatin1String("override")) {
        // Of several overrides in one config, the last one replaces those before it.
        overrideFile = readString("file", attrs, true, QString());
    }
    // Set even when readConstant() or readMacro() skipped the element, since endElement() needs
    // the state to match the tag.
    state = qName;
    return true;
}

bool SettingsReader::endElement(const QString&, const QString&, const QString& qName)
{
    const char* parentState = parentStateOf(qName);
    // The end tag of an ignored element finds another state here and changes nothing.
    if (!parentState || state != qName)
        return true;
    state = QLatin1String(parentState);
    if (qName == QLatin1String("section"))
        currentSection.clear();
    else if (qName == QLatin1String("config"))
        readOverrideFile();
    return true;
}

void SettingsReader::readConstant(const QXmlAttributes& attrs)
{
    const QString id = readString("id", attrs, true, QString());
    const QString type = readString("type", attrs, true, QString());
    const QString value = readString("value", attrs, true, QString());
    const bool isStatic = readBool("static", attrs, false, false);
    if (id.isEmpty() || type.isEmpty() || value.isEmpty() || !settings)
        return;
    // The store takes ownership and deletes a different constant of the same name, so the later
    // definition wins. Section "survey" and id "launch_website" give "survey_launch_website".
    settings->setConstant(new Constant(currentSection + "_" + id,
                                         Constant::typeFromString(type), value, isStatic));
}

void SettingsReader::readMacro(const QXmlAttributes& attrs)
{
    const QString id = readString("id", attrs, true, QString());
    const QString value = readString("value", attrs, true, QString());
    // A missing entry starts out empty, so the values "a.cpp" and "b.cpp" under one id give "
    // a.cpp b.cpp", with a leading space.
    if (id.isEmpty() || value.isEmpty() || !macros)
        return;
    (*macros)[id] += QLatin1Char(' ') + value;
}

// Reads the pending override file from disk into the same store, with a macro table of its own.
void SettingsReader::readOverrideFile()
{
    if (overrideFile.isEmpty())
        return;
    // A relative name is resolved against the current directory, not the folder of the file that
    // names it. Absolute paths let the cycle check below compare names.
    const QString file = QFileInfo(overrideFile).absoluteFilePath();
    // Cleared before any return below, so that a later config in the same file does not read this
    // override again.
    overrideFile.clear();
    // A file read from the pack is not the disk file of the same name.
    QStringList readers = outerFiles;
    if (!fromPack)
        readers.append(QFileInfo(fileName).absoluteFilePath());
    // If a.xml names b.xml and b.xml names a.xml, the reader of b.xml finds a.xml in its list and
    // stops.
    if (readers.contains(file))
        return;
    // The first file has depth 0, so readers at depths 0 to 7 may open an override and the one at
    // depth 8 may not.
    if (overrideDepth >= MaxOverrideDepth) {
        reportContentError(
            __FILE__, __LINE__,
            QString("%1: the override file \"%2\" would be read more than %3 files deep; "
                    "it is not read").arg(fileName, file, QString::number(MaxOverrideDepth)));
        return;
    }
    // Macros of the override file go into this table and are dropped with it; only its constants
    // reach the caller.
    QMap<QString, QString> overrideMacros;
    SettingsReader reader(settings, &overrideMacros, GlobalConfig);
    // Both must be set before parse(), because nested overrides are read while it runs.
    reader.outerFiles = readers;
    reader.overrideDepth = overrideDepth + 1;
    reader.parse(file, false, false);
}

XmlElementNames SettingsReader::elementNames() const
{
    // Names the same elements as Transitions, so an element added to one belongs in the other too.
    return {{"config", {"id"}},
            {"constants", {}},
            {"section", {"id"}},
            {"constant", {"id", "type", "value", "static"}},
            {"makefile", {}},
            {"macro", {"id", "value"}},
            {"override", {"file"}}};
}
