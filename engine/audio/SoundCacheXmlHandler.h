#pragma once

#include "engine/core/XmlHandler.h"
#include "engine/core/NamedTable.h"

class SoundCache;
class SoundSystem;

// Reads a sound cache file: `cache` elements with an `id` (under a root of any name) holding
// `sound_effect` elements whose `id` names a member effect. The first cache of an id wins; a
// later one is ignored with its members, as is a `sound_effect` outside any cache. Member ids
// are not looked up, and nothing is reported.
class SoundCacheXmlHandler : public XmlHandler
{
public:
    // A reader that enters the caches it reads in the table (both must outlive the reading);
    // each cache belongs to the back end and reads its files the way this file was read.
    SoundCacheXmlHandler(NamedTable<SoundCache>* caches, SoundSystem* system);
    ~SoundCacheXmlHandler() override;

    bool startElement(const QString& namespaceURI, const QString& localName,
                      const QString& qName, const QXmlAttributes& attrs) override;
    bool endElement(const QString& namespaceURI, const QString& localName,
                    const QString& qName) override;

protected:
    // The elements and attributes that startElement reads.
    XmlElementNames elementNames() const override;

private:
    void startCache(const QXmlAttributes& attrs);

    NamedTable<SoundCache>* caches;
    SoundSystem* system;
    // The cache being filled; owned by the table.
    SoundCache* cache = nullptr;
};
