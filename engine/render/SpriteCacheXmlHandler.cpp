/*
 * Turns the start and end tags of a cache list into SpriteCache objects, driven by a state that
 * moves from top to cache, then to file or sprite, and back as the tags close. A file or sprite
 * with a non-empty name or id goes to the cache opened last, along with its line number. The
 * member pointer only marks the cache being filled and is null between caches.
 */
#include "engine/render/SpriteCacheXmlHandler.h"

#include "engine/render/SpriteCache.h"

SpriteCacheXmlHandler::SpriteCacheXmlHandler(NamedTable<SpriteCache>* caches)
    : caches(caches)
{
}

SpriteCacheXmlHandler::~SpriteCacheXmlHandler() = default;

bool SpriteCacheXmlHandler::startElement(const QString&, const QString&, const QString& qName,
                                         const QXmlAttributes& attrs)
{
    if (state == "top" && qName == "cache") {
        startCache(attrs);
    } else if (state == "cache" && qName == "file") {
        state = "file";
        const QString name = readString("name", attrs, true, QString());
        if (!name.isEmpty())
            cache->addFile(name, lineNumber());
    } else if (state == "cache" && qName == "sprite") {
        state = "sprite";
        const QString id = readString("id", attrs, true, QString());
        if (!id.isEmpty())
            cache->addSpriteId(id, lineNumber());
    }
    return true;
}

bool SpriteCacheXmlHandler::endElement(const QString&, const QString&, const QString& qName)
{
    if ((state == "file" && qName == "file") || (state == "sprite" && qName == "sprite")) {
        state = "cache";
    } else if (state == "cache" && qName == "cache") {
        state = "top";
        cache = nullptr;
    }
    return true;
}

void SpriteCacheXmlHandler::startCache(const QXmlAttributes& attrs)
{
    const QString id = readString("id", attrs, true, QString());
    // Returning here keeps the state at top, so the file and sprite children of a refused cache
    // match no branch of startElement.
    if (id.isEmpty() || caches->contains(id))
        return;
    cache = new SpriteCache(id, fromPack, fileName);
    caches->insert(id, cache);
    state = "cache";
}

XmlElementNames SpriteCacheXmlHandler::elementNames() const
{
    return {{"cache", {"id"}}, {"file", {"name"}}, {"sprite", {"id"}}};
}
