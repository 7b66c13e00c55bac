#pragma once

#include "engine/core/XmlHandler.h"
#include "engine/core/NamedTable.h"

class MusicStreamInfo;
class SoundEffectInfo;

// Reads a sound description file: `sound_effect` elements (id, file_name, loop,
// frequency_range) and `music_stream` elements (id, file_name, loop) under a root of any name.
// The first description of an id wins; an element without an id is skipped; a frequency_range
// outside -0.25..0.25 counts as 0. Elements inside a description and every other element are
// passed over, and nothing is reported.
class SoundXmlHandler : public XmlHandler
{
public:
    // A reader that enters the descriptions it reads in the two tables, which must outlive it.
    SoundXmlHandler(NamedTable<SoundEffectInfo>* effectInfos,
                    NamedTable<MusicStreamInfo>* musicInfos);
    ~SoundXmlHandler() override;

    bool startElement(const QString& namespaceURI, const QString& localName,
                      const QString& qName, const QXmlAttributes& attrs) override;
    bool endElement(const QString& namespaceURI, const QString& localName,
                    const QString& qName) override;

protected:
    // The elements and attributes that startElement reads.
    XmlElementNames elementNames() const override;

private:
    // The attributes both kinds of description have.
    struct Description
    {
        QString id;
        QString fileName;
        bool loop;
    };

    Description readDescription(const QXmlAttributes& attrs) const;
    void startSoundEffect(const QXmlAttributes& attrs);
    void startMusicStream(const QXmlAttributes& attrs);

    NamedTable<SoundEffectInfo>* effectInfos;
    NamedTable<MusicStreamInfo>* musicInfos;
};
