#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// The bytes of a file in the packs mounted now; empty when the file is missing.
QByteArray packFile(const QString& file);

// The picture of a file in the packs mounted now; a null image when the file is missing or
// does not decode.
QImage packImage(const QString& file);

// The bytes of a file in the game's pack "done.yay", mounted for the read.
QByteArray gamePackFile(const QString& file);

// The picture of a file in the game's pack "done.yay", mounted for the read.
QImage gamePackImage(const QString& file);
