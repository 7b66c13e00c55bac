#pragma once

#include <QString>
#include <QStringList>

// The ids of the hidden items (widgets of type "Item") of a level's scene, popups included, in
// the order of the scene's widget tree, as the loaded widget definitions describe it.
QStringList sceneItemIds(const QString& levelId);
