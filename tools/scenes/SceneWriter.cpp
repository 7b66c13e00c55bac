#include "SceneWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QXmlStreamWriter>

namespace {

void writeData(QXmlStreamWriter& xml, const QString& name, const QString& value)
{
    xml.writeEmptyElement(QStringLiteral("data"));
    xml.writeAttribute(QStringLiteral("name"), name);
    xml.writeAttribute(QStringLiteral("value"), value);
}

QString clutterId(const QString& level, int number)
{
    return QStringLiteral("%1_clutter_%2").arg(level).arg(number);
}

// The widget id of each entry, in the layout's order.
QStringList entryIds(const SceneLayout& layout)
{
    QStringList ids;
    int clutter = 0;
    for (const SceneLayout::Entry& entry : layout.entries())
        ids << (entry.kind == SceneLayout::Entry::Clutter ? clutterId(layout.levelId(), ++clutter)
                                                         : entry.id);
    return ids;
}

} // namespace

SceneWriter::SceneWriter(const QString& outputFolder)
    : folder(outputFolder)
{
}

bool SceneWriter::write(const QList<SceneLayout>& layouts)
{
    for (const SceneLayout& layout : layouts)
        if (!writeScene(layout))
            return false;
    return writeCaches(layouts);
}

bool SceneWriter::writeScene(const SceneLayout& layout)
{
    const QString& level = layout.levelId();
    const QStringList ids = entryIds(layout);
    QByteArray text;
    QXmlStreamWriter xml(&text);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("doc"));
    xml.writeComment(QStringLiteral(" Written by tools/scenes from its layout list of %1. ").arg(level));
    xml.writeStartElement(QStringLiteral("widget"));
    xml.writeAttribute(QStringLiteral("id"), level + QStringLiteral("_background_main"));
    xml.writeAttribute(QStringLiteral("type"), QStringLiteral("Panel"));
    writeData(xml, QStringLiteral("sprite"), level + QStringLiteral("_background"));
    for (const QString& id : ids) {
        xml.writeEmptyElement(QStringLiteral("child"));
        xml.writeAttribute(QStringLiteral("id"), id);
    }
    xml.writeEndElement();
    for (int i = 0; i < ids.size(); ++i) {
        const SceneLayout::Entry& entry = layout.entries().at(i);
        if (entry.kind == SceneLayout::Entry::Object)
            continue;
        const bool item = entry.kind == SceneLayout::Entry::Item;
        xml.writeStartElement(QStringLiteral("widget"));
        xml.writeAttribute(QStringLiteral("id"), ids.at(i));
        xml.writeAttribute(QStringLiteral("type"), item ? QStringLiteral("Item") : QStringLiteral("Panel"));
        writeData(xml, QStringLiteral("pos_x"), QString::number(entry.x));
        writeData(xml, QStringLiteral("pos_y"), QString::number(entry.y));
        writeData(xml, QStringLiteral("sprite"), QStringLiteral("art_") + entry.art);
        if (item) {
            writeData(xml, QStringLiteral("clickable"), QStringLiteral("true"));
            writeData(xml, QStringLiteral("category_id"), entry.category);
        } else {
            writeData(xml, QStringLiteral("swallow_events"), QStringLiteral("false"));
        }
        xml.writeEndElement();
    }
    xml.writeEndDocument();
    return save(QStringLiteral("xml/widgets/%1_scene.xml").arg(level), text);
}

bool SceneWriter::writeCaches(const QList<SceneLayout>& layouts)
{
    QByteArray text;
    QXmlStreamWriter xml(&text);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("doc"));
    for (const SceneLayout& layout : layouts) {
        xml.writeStartElement(QStringLiteral("cache"));
        xml.writeAttribute(QStringLiteral("id"), layout.levelId() + QStringLiteral("_extra"));
        xml.writeEmptyElement(QStringLiteral("file"));
        xml.writeAttribute(QStringLiteral("name"), QStringLiteral("xml/sprites/art.xml"));
        QSet<QString> written;
        for (const SceneLayout::Entry& entry : layout.entries()) {
            if (entry.art.isEmpty() || written.contains(entry.art))
                continue;
            written.insert(entry.art);
            xml.writeEmptyElement(QStringLiteral("sprite"));
            xml.writeAttribute(QStringLiteral("id"), QStringLiteral("art_") + entry.art);
        }
        xml.writeEndElement();
    }
    xml.writeEndDocument();
    return save(QStringLiteral("xml/sprites/scene_caches.xml"), text);
}

bool SceneWriter::save(const QString& path, const QByteArray& text)
{
    const QString fileName = folder + QLatin1Char('/') + path;
    QDir().mkpath(QFileInfo(fileName).path());
    QFile file(fileName);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}
