/*
 * Holds the engine's settings, loads the resource lists they name into the managers, empties those
 * managers again and writes the settings to the user's data folder. One table of elements,
 * attributes and accessors drives both saving and the XML reader, so the two agree on the format.
 * The resources themselves live in the managers; the record keeps only the loaded flag, which
 * makes load and unload alternate.
 */
#include "engine/EngineConfig.h"

#include "engine/core/UserDataDirectory.h"
#include "engine/core/XmlWriter.h"
#include "engine/audio/SoundManager.h"
#include "engine/gui/GUIManager.h"
#include "engine/particles/ParticleSystemRegistry.h"
#include "engine/render/SpriteManager.h"
#include "engine/render/TextManager.h"
#include "engine/render/TextureManager.h"

#include <QDir>
#include <QSaveFile>
#include <QSet>
#include <QTextStream>

// Each row gives the element, its attribute, the getter and the setter. The row order is the order
// save writes; a new string setting needs a row here and the array size raised to match.
const EngineConfig::FileField EngineConfig::fileFields[9] = {
    {"id", "value", &EngineConfig::id, &EngineConfig::setId},
    {"data", "path", &EngineConfig::dataPath, &EngineConfig::setDataPath},
    {"widgets", "file", &EngineConfig::widgetsFile, &EngineConfig::setWidgetsFile},
    {"sprite_cache", "file", &EngineConfig::spriteCacheFile, &EngineConfig::setSpriteCacheFile},
    {"font_list", "file", &EngineConfig::fontListFile, &EngineConfig::setFontListFile},
    {"languages", "file", &EngineConfig::languagesFile, &EngineConfig::setLanguagesFile},
    {"particle_list", "file", &EngineConfig::particleListFile,
     &EngineConfig::setParticleListFile},
    {"sound_infos", "file", &EngineConfig::soundInfosFile, &EngineConfig::setSoundInfosFile},
    {"sound_cache", "file", &EngineConfig::soundCacheFile, &EngineConfig::setSoundCacheFile},
};
// The window stands outside the table because its value is a pair of numbers, while the table's
// accessors deal in strings.
const char* const EngineConfig::windowElement = "window";
const char* const EngineConfig::windowAttribute = "size";

namespace {

// Releases the named textures that the texture manager still holds.
void releaseTextures(const QSet<QString>& names)
{
    for (const QString& name : names)
        TextureManager::releaseTexture(name);
}

void unloadWidgetDefinitions()
{
    for (const QString& id : GUIManager::getDefinitionIds())
        GUIManager::removeDefinition(id);
}

// Caches go first, so that each releases the tiles of the sprites it loaded; descriptions read
// outside a cache go next, and their tiles with them, as no description is left to share them.
void unloadSprites()
{
    for (const QString& id : SpriteManager::getCacheNames())
        SpriteManager::removeCache(id);
    // The names are gathered before the loop below, while the descriptions are still there to ask
    // about.
    const QSet<QString> tiles = SpriteManager::getTileTextureNames();
    for (const QString& name : SpriteManager::getSpriteInfoNames())
        SpriteManager::removeSpriteInfo(name);
    releaseTextures(tiles);
}

void unloadText()
{
    for (const QString& id : TextManager::getLanguageIds())
        TextManager::removeLanguage(id);
    // Font instances go before the fonts, and the page textures last, by names gathered while the
    // fonts were still registered.
    for (const QString& key : TextManager::getFontInstanceKeys())
        TextManager::removeFontInstance(key);
    const QSet<QString> pages = TextManager::getFontTextureNames();
    for (const QString& id : TextManager::getFontNames())
        TextManager::removeFont(id);
    releaseTextures(pages);
}

void unloadParticles()
{
    for (const QString& id : ParticleSystemRegistry::getIds())
        ParticleSystemRegistry::remove(id);
}

void unloadSounds()
{
    // Playback is stopped before the descriptions and caches behind it are removed.
    SoundManager::stopAllSoundEffects();
    SoundManager::stopAllMusic(0.0f);
    for (const QString& id : SoundManager::getSoundEffectIds())
        SoundManager::removeSoundEffectInfo(id);
    for (const QString& id : SoundManager::getSoundCacheIds())
        SoundManager::removeSoundCache(id);
    for (const QString& id : SoundManager::getMusicStreamIds())
        SoundManager::removeMusicStreamInfo(id);
}

// One element line of the config file: two spaces, the element with its one attribute.
void writeElement(QTextStream& out, const char* element, const char* attribute,
                  const QString& value)
{
    // Escaping keeps the file well formed when a path holds a quote or an ampersand; element and
    // attribute names come from the constants above and need none.
    out << "  <" << element << " " << attribute << "=\"" << XmlWriter::escapeAttribute(value)
        << "\" />\n";
}

} // namespace

// These defaults make a complete record without any config file, and they stay in force for
// elements a file leaves out.
EngineConfig::EngineConfig()
    : idValue("config")
    , dataPathValue("../data")
    , widgetsFileValue("xml/widgets.xml")
    , spriteCacheFileValue("xml/sprite_caches.xml")
    , fontListFileValue("xml/font_list.xml")
    , languagesFileValue("xml/languages.xml")
    , particleListFileValue("xml/particles.xml")
    , soundInfosFileValue("xml/sounds.xml")
    , soundCacheFileValue("xml/sound_cache.xml")
    , windowWidth(1024)
    , windowHeight(768)
    , loaded(false)
{
}

// The setters only store their value: a file name changed after load has no effect until the next
// load, and a data path is first tried there.
QString EngineConfig::id() const { return idValue; }
void EngineConfig::setId(const QString& id) { idValue = id; }
QString EngineConfig::dataPath() const { return dataPathValue; }
void EngineConfig::setDataPath(const QString& path) { dataPathValue = path; }
QString EngineConfig::widgetsFile() const { return widgetsFileValue; }
void EngineConfig::setWidgetsFile(const QString& file) { widgetsFileValue = file; }
QString EngineConfig::spriteCacheFile() const { return spriteCacheFileValue; }
void EngineConfig::setSpriteCacheFile(const QString& file) { spriteCacheFileValue = file; }
QString EngineConfig::fontListFile() const { return fontListFileValue; }
void EngineConfig::setFontListFile(const QString& file) { fontListFileValue = file; }
QString EngineConfig::languagesFile() const { return languagesFileValue; }
void EngineConfig::setLanguagesFile(const QString& file) { languagesFileValue = file; }
QString EngineConfig::particleListFile() const { return particleListFileValue; }
void EngineConfig::setParticleListFile(const QString& file) { particleListFileValue = file; }
QString EngineConfig::soundInfosFile() const { return soundInfosFileValue; }
void EngineConfig::setSoundInfosFile(const QString& file) { soundInfosFileValue = file; }
QString EngineConfig::soundCacheFile() const { return soundCacheFileValue; }
void EngineConfig::setSoundCacheFile(const QString& file) { soundCacheFileValue = file; }

UInt2 EngineConfig::windowSize() const
{
    return UInt2{windowWidth, windowHeight};
}

void EngineConfig::setWindowSize(const UInt2& size)
{
    // Any size is stored as given, zero included, and nothing here resizes a window that is
    // already open.
    windowWidth = size.x;
    windowHeight = size.y;
}

bool EngineConfig::isLoaded() const
{
    return loaded;
}

bool EngineConfig::load(bool fromPack)
{
    // The current directory changes for the whole process and stays changed after load. A relative
    // data path is resolved against the directory current at that moment: from /game/bin,
    // "../data" leads to /game/data, and from there it leads to /game/data again. When the change
    // fails, nothing has been loaded and the flag stays false.
    if (loaded || !QDir::setCurrent(dataPathValue))
        return false;
    SpriteManager::loadSpriteCacheList(spriteCacheFileValue, fromPack);
    GUIManager::loadWidgetFiles(widgetsFileValue, fromPack);
    ParticleSystemRegistry::loadFileList(particleListFileValue, fromPack);
    TextManager::loadFontList(fontListFileValue, fromPack);
    TextManager::loadLanguageList(languagesFileValue, fromPack);
    // The two sound loaders take no fromPack, so the caller's choice does not reach them.
    SoundManager::loadSoundInfos(soundInfosFileValue);
    SoundManager::loadSoundCaches(soundCacheFileValue);
    // This must follow the language list. The first id listed becomes the current language; with
    // an empty list the language is left untouched.
    const QStringList languages = TextManager::getLanguageIds();
    if (!languages.isEmpty())
        TextManager::setLanguage(languages.first());
    // Set once the loaders have been called, whatever they found; from here load refuses to run
    // until unload has.
    loaded = true;
    return true;
}

void EngineConfig::unload()
{
    if (!loaded)
        return;
    // The helpers go by the ids the managers list, not by a record of what load read, so entries
    // registered by other code are removed too.
    unloadWidgetDefinitions();
    unloadSprites();
    unloadText();
    unloadParticles();
    unloadSounds();
    loaded = false;
}

bool EngineConfig::save() const
{
    // The id is also the file name: "config" is saved as config.xml, and an empty id would leave
    // no name.
    if (idValue.isEmpty())
        return false;
    const QString folder = userDataDirectory();
    if (!QDir().mkpath(folder))
        return false;
    // Written whole beside the old file and renamed over it, so a failed write keeps the old.
    QSaveFile file(folder + "/" + idValue + ".xml");
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QTextStream out(&file);
    out << "<?xml version=\"1.0\"?>\n<doc>\n";
    // Values go out through the same getters the reader uses for its fallbacks, so each row is
    // read back into the field it came from.
    for (const FileField& field : fileFields)
        writeElement(out, field.element, field.attribute, (this->*field.get)());
    // The default size is written as "(1024, 768)", the form the reader expects.
    writeElement(out, windowElement, windowAttribute,
                 QString("(%1, %2)").arg(windowWidth).arg(windowHeight));
    out << "</doc>\n";
    // The stream buffers its text, so it must be flushed before the status can show a write error
    // and before commit. If the status is bad, commit is skipped and QSaveFile drops the new file
    // when it goes out of scope.
    out.flush();
    return out.status() == QTextStream::Ok && file.commit();
}

void EngineConfig::assignSettings(const EngineConfig& other)
{
    // The loaded flag tells whether this record's own load has run, so it must not come across
    // with the settings. If a loaded record took false from the other, unload would return early
    // and leave the resources in place, and load would run a second time over them.
    const bool ownLoaded = loaded;
    *this = other;
    loaded = ownLoaded;
}
