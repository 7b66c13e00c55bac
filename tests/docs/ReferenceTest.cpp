// The game makers' reference (docs/content.md, docs/scripting.md) against the code: every widget
// type the GUI manager has a loader for is described, and nothing else; every script wrapper
// class is described with exactly the properties, methods and signals a script can reach, and
// with the engine classes it wraps. The build copies the two pages beside this test.
#include "engine/gui/GUIManager.h"
#include "engine/particles/ParticleSystemRegistry.h"
#include "engine/script/ScriptLogger.h"
#include "engine/script/ScriptObject.h"
#include "engine/script/ScriptSoundManager.h"
#include "engine/script/ScriptWrapperFactory.h"
#include "engine/script/ScriptWrapperRegistry.h"
#include "game/level/LevelObjectLoaders.h"
#include "game/level/LevelObjectWrappers.h"
#include "game/level/ScriptDoorHandler.h"
#include "game/level/ScriptLevel.h"
#include "support/QtPrinters.h"

#include <QCoreApplication>
#include <QFile>
#include <QMap>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

#include <memory>

namespace {

using Sections = QMap<QString, QStringList>;

QStringList pageLines(const QString& name)
{
    QFile file(QCoreApplication::applicationDirPath() + "/docs/" + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return QString::fromUtf8(file.readAll()).split('\n');
}

// The lines below each heading "### `Name`" up to the next heading, by name; only the headings
// inside the part "## <part>" when part is given.
Sections sectionsOf(const QStringList& lines, const QString& part = QString())
{
    static const QRegularExpression heading("^### `(\\w+)`");
    Sections sections;
    QString currentPart;
    QString current;
    for (const QString& line : lines) {
        if (line.startsWith("## ")) {
            currentPart = line.mid(3).trimmed();
            current.clear();
        } else if (line.startsWith("### ")) {
            const QRegularExpressionMatch match = heading.match(line);
            const bool inPart = part.isEmpty() || currentPart == part;
            current = match.hasMatch() && inPart ? match.captured(1) : QString();
            if (!current.isEmpty())
                sections[current] = QStringList();
        } else if (!current.isEmpty()) {
            sections[current] << line;
        }
    }
    return sections;
}

QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// "property x", "method findWidget/1", "signal clicked/1": a member as the page's table rows
// give it, the arguments counted.
QString memberKey(const QString& kind, const QString& name, int arguments)
{
    if (kind == "property")
        return kind + " " + name;
    return QString("%1 %2/%3").arg(kind, name).arg(arguments);
}

// The members in the table rows "| `name` | kind ... |" of a section.
QStringList documentedMembers(const QStringList& section)
{
    static const QRegularExpression row(
        "^\\| `([^`(]+)(?:\\(([^)]*)\\))?` \\| (property|method|signal)");
    QStringList members;
    for (const QString& line : section) {
        const QRegularExpressionMatch match = row.match(line);
        if (!match.hasMatch())
            continue;
        const QString arguments = match.captured(2).trimmed();
        const int count = arguments.isEmpty() ? 0 : arguments.split(',').size();
        members << memberKey(match.captured(3), match.captured(1), count);
    }
    return sorted(members);
}

// The engine classes named on the section's "Wraps:" paragraph, before its first full stop,
// semicolon or parenthesis: the rest explains.
QStringList documentedClasses(const QStringList& section)
{
    const int start = section.indexOf(QRegularExpression("^Wraps:.*"));
    QString paragraph;
    for (int i = start; i >= 0 && i < section.size() && !section.at(i).isEmpty(); ++i)
        paragraph += section.at(i) + ' ';
    paragraph = paragraph.section(QRegularExpression("\\. |;|\\("), 0, 0);
    static const QRegularExpression name("`(\\w+)`");
    QStringList classes;
    auto matches = name.globalMatch(paragraph);
    while (matches.hasNext())
        classes << matches.next().captured(1);
    return sorted(classes);
}

// The members that a script reaches and that the class itself declares (not its base): its
// properties, its signals and its public or protected slots and invokable methods.
QStringList ownMembers(const QMetaObject* meta)
{
    QStringList members;
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
        members << memberKey("property", meta->property(i).name(), 0);
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.access() == QMetaMethod::Private)
            continue;
        const QString kind = method.methodType() == QMetaMethod::Signal ? "signal" : "method";
        members << memberKey(kind, method.name(), method.parameterCount());
    }
    return sorted(members);
}

class ReferenceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        GUIManager::create();
        ParticleSystemRegistry::init();
        registerLevelObjectLoaders();
        ScriptWrapperRegistry::registerEngineWrappers();
        registerLevelObjectWrappers();
    }

    void TearDown() override
    {
        ScriptWrapperRegistry::shutdown();
        ParticleSystemRegistry::shutdown();
        GUIManager::destroy();
    }
};

TEST_F(ReferenceTest, EveryWidgetTypeWithALoaderIsDescribedAndNoOther)
{
    const Sections types = sectionsOf(pageLines("content.md"), "Widget types");
    EXPECT_EQ(types.keys(), GUIManager::getLoaderTypeNames());
}

TEST_F(ReferenceTest, EveryWrapperIsDescribedWithTheClassesItWrapsAndEveryMemberAScriptReaches)
{
    // The wrapper classes from each registered class's wrapper up to the common base, with the
    // classes each wraps itself, and the wrappers of the globals that wrap no class.
    QMap<QString, const QMetaObject*> wrappers;
    QMap<QString, QStringList> wrapped;
    for (const QString& className : ScriptWrapperRegistry::getClassNames()) {
        std::unique_ptr<ScriptObject> wrapper(
            ScriptWrapperRegistry::find(className)->create(nullptr, nullptr));
        wrapped[wrapper->metaObject()->className()] << className;
        for (const QMetaObject* meta = wrapper->metaObject();
             meta != &ScriptObject::staticMetaObject; meta = meta->superClass())
            wrappers.insert(meta->className(), meta);
    }
    for (const QMetaObject* global :
         {&ScriptSoundManager::staticMetaObject, &ScriptLogger::staticMetaObject,
          &ScriptDoorHandler::staticMetaObject, &ScriptLevel::staticMetaObject})
        wrappers.insert(global->className(), global);

    const Sections sections = sectionsOf(pageLines("scripting.md"), "Wrappers");
    EXPECT_EQ(sections.keys(), wrappers.keys());
    for (auto it = wrappers.constBegin(); it != wrappers.constEnd(); ++it) {
        const QStringList section = sections.value(it.key());
        EXPECT_EQ(documentedMembers(section), ownMembers(it.value())) << it.key().toStdString();
        EXPECT_EQ(documentedClasses(section), sorted(wrapped.value(it.key())))
            << it.key().toStdString();
    }
}

} // namespace
