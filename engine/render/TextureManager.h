#pragma once

#include "engine/core/Vectors.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

class QImage;
class Texture;

// The registry of textures by name. It loads images from the pack file or from disk, has the
// render facade make textures of them, binds them by name (remembering the texture bound last
// so that repeated binds do not reach the device), releases them, and on a window change
// deletes them all and emits reloadTextures() so that every holder makes its textures again.
//
// Every static call does nothing and returns false, 0, (0, 0) or null while the manager does
// not exist.
class TextureManager : public QObject
{
    Q_OBJECT

public:
    // Makes the manager unless it exists already; fromPack reads image files from the pack
    // file rather than from disk.
    static void create(bool fromPack);

    // Deletes every texture and the manager, without a signal.
    static void destroy();

    // The manager, for connecting to reloadTextures(); null when it does not exist.
    static TextureManager* instance();

    // Whether a texture of this name is registered.
    static bool hasTexture(const QString& name);

    // Loads the image file and registers a texture of it. True at once, reading nothing, when
    // the name is registered already; false when the file cannot be read or the image cannot
    // become a texture. wrapMode is a Texture::WrapMode value.
    static bool loadTexture(const QString& name, const QString& fileName, bool smooth,
                            int wrapMode);

    // Registers a texture made from the image (the caller keeps the image). True at once when
    // the name is registered already; false, registering nothing, when the render system
    // refuses the image. wrapMode is a Texture::WrapMode value.
    static bool addTexture(const QString& name, QImage* image, bool smooth, int wrapMode);

    // Binds the named texture unless it is the one bound last; an unknown name does nothing.
    static void bindTexture(const QString& name);

    // Binds as bindTexture does and says whether the name is registered, so that a caller
    // drawing many tiles looks each name up once.
    static bool tryBindTexture(const QString& name);

    // The registered texture of the name, or null. The pointer holds until changes() moves.
    static Texture* findTexture(const QString& name);

    // Binds a texture that findTexture returned, unless it is the one bound last.
    static void bind(Texture* texture);

    // Counts the changes to the registry (a texture registered or deleted, the manager made
    // or deleted): a holder of findTexture's answers keeps them while the count stays.
    static quint64 changes() { return changeCount; }

    // (width, height) of the named texture; (0, 0) for an unknown name.
    static Float2 getTextureSize(const QString& name);

    // Bytes of image data of the named texture; 0 for an unknown name.
    static int getTextureMemory(const QString& name);

    // The names of every registered texture, sorted.
    static QStringList getTextureNames();
    // Deletes the named texture; false when the name is unknown.
    static bool releaseTexture(const QString& name);

    // Deletes every texture, then emits reloadTextures() so that the holders make theirs again.
    static void reloadAllTextures();

    // Writes one line per texture (name, memory, size), by name, to the debug output.
    static void dumpTextures();

signals:
    // Every texture was deleted: holders make their textures again while this is delivered.
    void reloadTextures();

private:
    explicit TextureManager(bool fromPack);
    ~TextureManager() override;

    void deleteTextures();

    static TextureManager* manager;
    static quint64 changeCount;

    bool fromPack;
    QHash<QString, Texture*> textures;
    Texture* lastBound = nullptr;
};
