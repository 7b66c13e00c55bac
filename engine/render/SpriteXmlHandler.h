#pragma once

#include "engine/core/XmlHandler.h"

#include <QSet>

class SpriteInfo;

// Reads a sprite file: `sprite` elements (outside other sprites, under a root of any name) with
// `image` and `blank` frames directly inside them. Each sprite whose id is not registered yet,
// and passes the filter, becomes a SpriteInfo handed to the sprite manager; one without frames
// is dropped. Images are read from the pack when the file was; one that cannot be read is
// reported naming this file and the line of its `image` element. Every other element is ignored
// (one of an unknown name reported), and no content error stops the reading.
class SpriteXmlHandler : public XmlHandler
{
public:
    // A reader of only the sprites whose ids the filter holds (letter case counts), or of every
    // sprite when the filter is null. The filter must outlive the reading.
    explicit SpriteXmlHandler(const QSet<QString>* filter);

    // Deletes a sprite left under construction by a broken file.
    ~SpriteXmlHandler() override;

    bool startElement(const QString& namespaceURI, const QString& localName,
                      const QString& qName, const QXmlAttributes& attrs) override;
    bool endElement(const QString& namespaceURI, const QString& localName,
                    const QString& qName) override;

    // The ids of the `sprite` elements read that passed the filter, made or not.
    const QSet<QString>& getFoundIds() const;

protected:
    // The elements and attributes that startElement reads.
    XmlElementNames elementNames() const override;

private:
    // Makes the sprite under construction from a `sprite` element, unless it is to be ignored.
    void startSprite(const QXmlAttributes& attrs);
    void addImage(const QXmlAttributes& attrs);
    // Hands the sprite under construction to the sprite manager, or deletes it.
    void finishSprite();

    // Sets, not lists: a cache of many thousand sprites looks each id up once a sprite.
    const QSet<QString>* filter;
    SpriteInfo* sprite = nullptr;
    QSet<QString> foundIds;
};
