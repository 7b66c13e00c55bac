/*
 * Fills the cache table from XML events by tracking where the parser stands: state goes from top
 * to cache to sound_effect and back as elements open and close. An element that does not fit the
 * current state changes nothing, so unknown elements are passed over.
 */
#include "engine/audio/SoundCacheXmlHandler.h"

#include "engine/audio/SoundCache.h"

SoundCacheXmlHandler::SoundCacheXmlHandler(NamedTable<SoundCache>* caches, SoundSystem* system)
    : caches(caches), system(system)
{
}

SoundCacheXmlHandler::~SoundCacheXmlHandler() = default;

bool SoundCacheXmlHandler::startElement(const QString&, const QString&, const QString& qName,
                                        const QXmlAttributes& attrs)
{
    if (state == "top" && qName == "cache") {
        startCache(attrs);
    } else if (state == "cache" && qName == "sound_effect") {
        // Entered even when the id turns out empty, so that the end tag finds its match.
        state = "sound_effect";
        const QString id = readString("id", attrs, true, QString());
        if (!id.isEmpty())
            cache->addSoundEffect(id);
    }
    return true;
}

bool SoundCacheXmlHandler::endElement(const QString&, const QString&, const QString& qName)
{
    if (state == "cache" && qName == "cache") {
        state = "top";
        cache = nullptr;
    } else if (state == "sound_effect" && qName == "sound_effect") {
        state = "cache";
    }
    return true;
}

void SoundCacheXmlHandler::startCache(const QXmlAttributes& attrs)
{
    cache = nullptr;
    const QString id = readString("id", attrs, true, QString());
    // Returning with state still at top makes the members and the end tag of a rejected cache
    // match no branch.
    if (id.isEmpty() || caches->contains(id))
        return;
    cache = new SoundCache(id, system, fromPack);
    caches->insert(id, cache);
    state = "cache";
}

XmlElementNames SoundCacheXmlHandler::elementNames() const
{
    return {{"cache", {"id"}}, {"sound_effect", {"id"}}};
}
