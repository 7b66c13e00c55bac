#pragma once

#include "engine/core/XmlHandler.h"
#include "engine/core/NamedTable.h"

class SpriteCache;

// Reads a cache-list file: `cache` elements with an `id` (under a root of any name), holding
// `file` elements (a sprite file `name`) and `sprite` elements (a sprite `id`) in document
// order. Each cache whose id the table does not hold yet is entered in it; a later cache of the
// same id is ignored with all its children. Every other element is ignored, and no content error
// stops the reading. No sprite file or image is read.
class SpriteCacheXmlHandler : public XmlHandler
{
public:
    // A reader that enters the caches it reads in the table, which must outlive the reading.
    explicit SpriteCacheXmlHandler(NamedTable<SpriteCache>* caches);
    ~SpriteCacheXmlHandler() override;

    bool startElement(const QString& namespaceURI, const QString& localName,
                      const QString& qName, const QXmlAttributes& attrs) override;
    bool endElement(const QString& namespaceURI, const QString& localName,
                    const QString& qName) override;

protected:
    // The elements and attributes that startElement reads.
    XmlElementNames elementNames() const override;

private:
    void startCache(const QXmlAttributes& attrs);

    NamedTable<SpriteCache>* caches;
    // The cache being filled; owned by the table.
    SpriteCache* cache = nullptr;
};
