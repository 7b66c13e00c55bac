#pragma once

#include "SceneLayout.h"

#include <QList>
#include <QString>

// Writes the content files of scene layouts below an output folder, with paths as they stand in
// the pack:
// - "xml/widgets/<level>_scene.xml" for each layout: the background layer
//   "<level>_background_main" (sprite "<level>_background") with the entries as its children
//   from back to front, every clutter picture as a panel "<level>_clutter_<n>" that lets clicks
//   through to what lies behind it, and every hidden item as a clickable Item;
// - "xml/sprites/scene_caches.xml": for each layout the sprite cache "<level>_extra", which the
//   level loads with it, holding the clip-art sprites ("art_<art>") that the layout shows.
class SceneWriter
{
public:
    explicit SceneWriter(const QString& outputFolder);

    // Writes the files of the layouts; false if a file cannot be written.
    bool write(const QList<SceneLayout>& layouts);

private:
    bool writeScene(const SceneLayout& layout);
    bool writeCaches(const QList<SceneLayout>& layouts);
    bool save(const QString& path, const QByteArray& text);

    QString folder;
};
