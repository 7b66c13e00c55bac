#pragma once

#include "engine/core/Vectors.h"

#include <QString>

// The engine's configuration record: an id, the data directory, the seven resource list files
// that load resources in one call, and a window size (stored, read and written, applied by
// nothing in the engine). A plain value: copying copies every field.
//
// load makes the data directory the working directory and hands every list file to the
// service that reads it; unload empties those services again. save writes the record to the
// per-user data directory as "<id>.xml"; ConfigXmlHandler reads such a file back.
class EngineConfig
{
public:
    // The defaults: id "config", data path "../data", the engine's list files below "xml/",
    // a 1024 x 768 window, not loaded.
    EngineConfig();

    QString id() const;
    void setId(const QString& id);
    // The folder that load makes the working directory.
    QString dataPath() const;
    void setDataPath(const QString& path);
    // The file list of widget files ("xml/widgets.xml").
    QString widgetsFile() const;
    void setWidgetsFile(const QString& file);
    // The file list of sprite cache files ("xml/sprite_caches.xml").
    QString spriteCacheFile() const;
    void setSpriteCacheFile(const QString& file);
    // The file list of font files ("xml/font_list.xml").
    QString fontListFile() const;
    void setFontListFile(const QString& file);
    // The language list ("xml/languages.xml").
    QString languagesFile() const;
    void setLanguagesFile(const QString& file);
    // The file list of particle files ("xml/particles.xml").
    QString particleListFile() const;
    void setParticleListFile(const QString& file);
    // The sound description file ("xml/sounds.xml").
    QString soundInfosFile() const;
    void setSoundInfosFile(const QString& file);
    // The sound cache file ("xml/sound_cache.xml").
    QString soundCacheFile() const;
    void setSoundCacheFile(const QString& file);
    // The window size, width first.
    UInt2 windowSize() const;
    void setWindowSize(const UInt2& size);
    // True from a successful load until the next unload.
    bool isLoaded() const;

    // Makes the data path the working directory and loads the sprite cache list, the widget
    // files, the particle list, the font list, the language list, the sound descriptions and
    // the sound caches, in that order, then makes the first language current. False, doing
    // nothing, when loaded already or when the data path cannot become the working directory.
    // The working directory is not changed back.
    bool load(bool fromPack);

    // Removes everything load brought: widget definitions that no live widget uses, sprite
    // caches and descriptions, languages, font instances and fonts, particle descriptions,
    // sounds and music; the textures of the sprites and fonts go with them (particle textures
    // stay, as their descriptions keep them). Nothing when not loaded.
    void unload();

    // Writes the record to "<id>.xml" in the per-user data directory, creating the directory;
    // false, writing nothing, for an empty id or a directory or file that cannot be made.
    bool save() const;

    // Copies every field of other but the loaded flag, which stays this record's own.
    void assignSettings(const EngineConfig& other);

    // One text field of the config file: its element and attribute names and its accessors.
    struct FileField
    {
        const char* element;
        const char* attribute;
        QString (EngineConfig::*get)() const;
        void (EngineConfig::*set)(const QString&);
    };
    // The nine text fields in the order the file holds them; the window element follows them.
    static const FileField fileFields[9];
    // The element and attribute of the window size, written "(width, height)".
    static const char* const windowElement;
    static const char* const windowAttribute;

private:
    QString idValue;
    QString dataPathValue;
    QString widgetsFileValue;
    QString spriteCacheFileValue;
    QString fontListFileValue;
    QString languagesFileValue;
    QString particleListFileValue;
    QString soundInfosFileValue;
    QString soundCacheFileValue;
    unsigned int windowWidth;
    unsigned int windowHeight;
    bool loaded;
};
