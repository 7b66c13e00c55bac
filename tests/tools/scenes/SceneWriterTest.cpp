// The scene tool writes each scene's clip art graded into pictures of its own, and the widget,
// sprite and cache files that name them, read back from the folder it wrote.
#include "SceneLayout.h"
#include "SceneWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

namespace {

QString fileText(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

SceneLayout layoutOf(const QString& folder, const QString& level, const QString& text)
{
    const QString fileName = folder + "/" + level + ".txt";
    QFile file(fileName);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text));
    QTextStream(&file) << text;
    file.close();
    SceneLayout layout;
    EXPECT_TRUE(layout.read(fileName)) << qPrintable(layout.error());
    return layout;
}

} // namespace

TEST(SceneWriterTest, EachSceneShowsItsOwnGradedPictures)
{
    QTemporaryDir dir;
    const QString art = dir.filePath("art");
    QDir().mkpath(art + "/sprites/art");
    QImage lemon(10, 10, QImage::Format_ARGB32);
    lemon.fill(QColor(250, 230, 20));
    ASSERT_TRUE(lemon.save(art + "/sprites/art/lemon.png"));

    const QList<SceneLayout> layouts = {
        layoutOf(dir.path(), "level_7_1", "grade 0.3 c0a080 000000 0\nitem item_lemon lemon 5 6 fruit\n"),
        layoutOf(dir.path(), "level_7_2", "clutter lemon 1 2\nclutter lemon 3 4\n"),
    };
    const QString out = dir.filePath("out");
    SceneWriter writer(out, art);
    ASSERT_TRUE(writer.write(layouts)) << qPrintable(writer.error());

    // The graded scene's lemon is dimmer and greyer; the other keeps the drawing's colour.
    const QImage graded(out + "/sprites/scenes/level_7_1_art_lemon.png");
    const QImage kept(out + "/sprites/scenes/level_7_2_art_lemon.png");
    ASSERT_EQ(graded.size(), lemon.size());
    EXPECT_EQ(kept.convertToFormat(QImage::Format_ARGB32), lemon);
    EXPECT_LT(qRed(graded.pixel(5, 5)), 200);
    EXPECT_LT(qGreen(graded.pixel(5, 5)) - qBlue(graded.pixel(5, 5)), 110);

    // The widget names the scene's sprite, the sprite its picture, the scene's cache the sprite.
    EXPECT_TRUE(fileText(out + "/xml/widgets/level_7_1_scene.xml")
                    .contains("name=\"sprite\" value=\"level_7_1_art_lemon\""));
    const QString sprites = fileText(out + "/xml/sprites/scene_art.xml");
    EXPECT_TRUE(sprites.contains("<sprite id=\"level_7_2_art_lemon\">"));
    EXPECT_TRUE(sprites.contains("file_name=\"sprites/scenes/level_7_2_art_lemon.png\""));
    EXPECT_EQ(sprites.count("level_7_2_art_lemon\""), 1);
    const QString caches = fileText(out + "/xml/sprites/scene_caches.xml");
    EXPECT_TRUE(caches.contains("<sprite id=\"level_7_1_art_lemon\"/>"));
    EXPECT_TRUE(caches.contains("<file name=\"xml/sprites/scene_art.xml\"/>"));
}

TEST(SceneWriterTest, AMissingDrawingStopsTheWriteAndIsNamed)
{
    QTemporaryDir dir;
    const QList<SceneLayout> layouts = {layoutOf(dir.path(), "level_7_1", "clutter pear 1 2\n")};
    SceneWriter writer(dir.filePath("out"), dir.filePath("art"));
    EXPECT_FALSE(writer.write(layouts));
    EXPECT_TRUE(writer.error().contains("sprites/art/pear.png")) << qPrintable(writer.error());
}
