#pragma once

#include "SceneLayout.h"

#include <QList>
#include <QString>

// Writes the content files of scene layouts below an output folder, with paths as they stand in
// the pack, from the clip art rendered below an art folder ("sprites/art/<art>.png"):
// - "xml/widgets/<level>_scene.xml" for each layout: the background layer
//   "<level>_background_main" (sprite "<level>_background") with the entries as its children
//   from back to front, every clutter picture as a panel "<level>_clutter_<n>" that lets clicks
//   through to what lies behind it, and every hidden item as a clickable Item;
// - "sprites/scenes/<level>_art_<art>.png": each clip-art picture that a layout shows, graded
//   with the layout's colour grade, so that clutter and items alike look lit by the scene's room;
// - "xml/sprites/scene_art.xml": the sprite "<level>_art_<art>" of each such picture;
// - "xml/sprites/scene_caches.xml": for each layout the sprite cache "<level>_extra", which the
//   level loads with it, holding the sprites of the layout's pictures.
class SceneWriter
{
public:
    SceneWriter(const QString& outputFolder, const QString& artFolder);

    // Writes the files of the layouts; false, with the reason in error(), if a picture cannot be
    // read or a file cannot be written.
    bool write(const QList<SceneLayout>& layouts);
    // Why the last write failed.
    const QString& error() const { return failure; }

private:
    bool writeScene(const SceneLayout& layout);
    bool writePictures(const SceneLayout& layout);
    bool writeSprites(const QList<SceneLayout>& layouts);
    bool writeCaches(const QList<SceneLayout>& layouts);
    bool save(const QString& path, const QByteArray& text);

    QString folder;
    QString art;
    QString failure;
};
