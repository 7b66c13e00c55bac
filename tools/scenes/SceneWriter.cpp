/*
 * Produces the content files of the scenes: for each layout a widget document and its graded
 * pictures, then one sprite list and one cache list for all layouts. The documents refer to each
 * other by ids and paths, which the small helpers at the top build, so that a reference and its
 * definition agree. Each XML text is completed in memory before it is saved. The first failure
 * stops the run with its reason recorded, and files written before it stay in place.
 */
#include "SceneWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QXmlStreamWriter>

namespace {

void writeData(QXmlStreamWriter& xml, const QString& name, const QString& value)
{
    // An empty element closes itself at the next write, so its attributes must follow at once and
    // no end call belongs to it.
    xml.writeEmptyElement(QStringLiteral("data"));
    xml.writeAttribute(QStringLiteral("name"), name);
    xml.writeAttribute(QStringLiteral("value"), value);
}

QString clutterId(const QString& level, int number)
{
    return QStringLiteral("%1_clutter_%2").arg(level).arg(number);
}

// Starts an indented content document with its root element "doc".
void startDocument(QXmlStreamWriter& xml)
{
    // The root is left open here; the callers' writeEndDocument closes it.
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("doc"));
}

// The sprite of a layout's clip-art picture, and the picture's file in the pack.
QString spriteId(const QString& level, const QString& art)
{
    // The level is part of the id because two scenes may show the same drawing under different
    // grades, each needing its own picture.
    return QStringLiteral("%1_art_%2").arg(level, art);
}

QString pictureFile(const QString& level, const QString& art)
{
    // The path is relative to the output folder: the picture writer puts the folder before it,
    // while the sprite list stores it as it is.
    return QStringLiteral("sprites/scenes/%1.png").arg(spriteId(level, art));
}

// The clip-art pictures that a layout shows, each once, in the layout's order.
QStringList artOf(const SceneLayout& layout)
{
    QStringList arts;
    // Objects have no drawing and are passed over. A drawing placed twice as clutter still yields
    // one picture and one sprite.
    for (const SceneLayout::Entry& entry : layout.entries())
        if (!entry.art.isEmpty() && !arts.contains(entry.art))
            arts << entry.art;
    return arts;
}

// The widget id of each entry, in the layout's order.
QStringList entryIds(const SceneLayout& layout)
{
    QStringList ids;
    int clutter = 0;
    // Only clutter advances the number: clutter, item, clutter become "_clutter_1", the item's id
    // and "_clutter_2". Each entry adds one id, so ids and entries share their indexes.
    for (const SceneLayout::Entry& entry : layout.entries())
        ids << (entry.kind == SceneLayout::Entry::Clutter ? clutterId(layout.levelId(), ++clutter)
                                                         : entry.id);
    return ids;
}

} // namespace

SceneWriter::SceneWriter(const QString& outputFolder, const QString& artFolder)
    : folder(outputFolder)
    , art(artFolder)
{
}

bool SceneWriter::write(const QList<SceneLayout>& layouts)
{
    failure.clear();
    // The scenes' own files come first; the two common lists are written only when all of them
    // succeeded.
    for (const SceneLayout& layout : layouts)
        if (!writeScene(layout) || !writePictures(layout))
            return false;
    return writeSprites(layouts) && writeCaches(layouts);
}

bool SceneWriter::writeScene(const SceneLayout& layout)
{
    const QString& level = layout.levelId();
    const QStringList ids = entryIds(layout);
    QByteArray text;
    QXmlStreamWriter xml(&text);
    startDocument(xml);
    xml.writeComment(QStringLiteral(" Written by tools/scenes from its layout list of %1. ").arg(level));
    xml.writeStartElement(QStringLiteral("widget"));
    xml.writeAttribute(QStringLiteral("id"), level + QStringLiteral("_background_main"));
    xml.writeAttribute(QStringLiteral("type"), QStringLiteral("Panel"));
    writeData(xml, QStringLiteral("sprite"), level + QStringLiteral("_background"));
    // The background names its children in entry order. The same ids are used again below for the
    // widgets themselves, so the references match.
    for (const QString& id : ids) {
        xml.writeEmptyElement(QStringLiteral("child"));
        xml.writeAttribute(QStringLiteral("id"), id);
    }
    xml.writeEndElement();
    for (int i = 0; i < ids.size(); ++i) {
        const SceneLayout::Entry& entry = layout.entries().at(i);
        // An object stays among the children above but gets no widget here, since its definition
        // belongs to the scene's own widget file.
        if (entry.kind == SceneLayout::Entry::Object)
            continue;
        const bool item = entry.kind == SceneLayout::Entry::Item;
        xml.writeStartElement(QStringLiteral("widget"));
        xml.writeAttribute(QStringLiteral("id"), ids.at(i));
        xml.writeAttribute(QStringLiteral("type"), item ? QStringLiteral("Item") : QStringLiteral("Panel"));
        writeData(xml, QStringLiteral("pos_x"), QString::number(entry.x));
        writeData(xml, QStringLiteral("pos_y"), QString::number(entry.y));
        // This id must be the one that the sprite list defines, so both take it from spriteId.
        writeData(xml, QStringLiteral("sprite"), spriteId(level, entry.art));
        if (item) {
            writeData(xml, QStringLiteral("clickable"), QStringLiteral("true"));
            writeData(xml, QStringLiteral("category_id"), entry.category);
        } else {
            writeData(xml, QStringLiteral("swallow_events"), QStringLiteral("false"));
        }
        xml.writeEndElement();
    }
    // This closes the root, so the text is a complete document only from here on.
    xml.writeEndDocument();
    return save(QStringLiteral("xml/widgets/%1_scene.xml").arg(level), text);
}

bool SceneWriter::writePictures(const SceneLayout& layout)
{
    for (const QString& name : artOf(layout)) {
        const QString source = QStringLiteral("%1/sprites/art/%2.png").arg(art, name);
        const QImage picture(source);
        // Without this test the grade would hand the null picture on, and the failed save would
        // blame the output file instead of the source.
        if (picture.isNull()) {
            failure = source + QStringLiteral(": cannot be read");
            return false;
        }
        const QString fileName = folder + QLatin1Char('/') + pictureFile(layout.levelId(), name);
        // Saving an image does not create folders. The result needs no check, because a missing
        // folder makes the save below fail.
        QDir().mkpath(QFileInfo(fileName).path());
        if (!layout.grade().apply(picture).save(fileName)) {
            failure = fileName + QStringLiteral(": cannot be written");
            return false;
        }
    }
    return true;
}

// The list covers all layouts in one file, so it must be written in one call; a call for each
// layout would overwrite the one before. Ids stay distinct as long as the level ids do.
bool SceneWriter::writeSprites(const QList<SceneLayout>& layouts)
{
    QByteArray text;
    QXmlStreamWriter xml(&text);
    startDocument(xml);
    for (const SceneLayout& layout : layouts) {
        for (const QString& name : artOf(layout)) {
            xml.writeStartElement(QStringLiteral("sprite"));
            xml.writeAttribute(QStringLiteral("id"), spriteId(layout.levelId(), name));
            xml.writeEmptyElement(QStringLiteral("image"));
            xml.writeAttribute(QStringLiteral("file_name"), pictureFile(layout.levelId(), name));
            // This ends the sprite element; the empty image element needs no end of its own.
            xml.writeEndElement();
        }
    }
    xml.writeEndDocument();
    return save(QStringLiteral("xml/sprites/scene_art.xml"), text);
}

bool SceneWriter::writeCaches(const QList<SceneLayout>& layouts)
{
    QByteArray text;
    QXmlStreamWriter xml(&text);
    startDocument(xml);
    for (const SceneLayout& layout : layouts) {
        xml.writeStartElement(QStringLiteral("cache"));
        xml.writeAttribute(QStringLiteral("id"), layout.levelId() + QStringLiteral("_extra"));
        xml.writeEmptyElement(QStringLiteral("file"));
        // This must stay the path under which writeSprites saves its list, since the sprites named
        // below are defined there.
        xml.writeAttribute(QStringLiteral("name"), QStringLiteral("xml/sprites/scene_art.xml"));
        for (const QString& name : artOf(layout)) {
            xml.writeEmptyElement(QStringLiteral("sprite"));
            xml.writeAttribute(QStringLiteral("id"), spriteId(layout.levelId(), name));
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
    // A short write counts as a failure, as does the -1 that an error returns.
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size())
        return true;
    failure = fileName + QStringLiteral(": cannot be written");
    return false;
}
