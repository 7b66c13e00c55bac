/*
 * Turns the elements of a sound description file into entries of two tables, using the inherited
 * state string to know where the parser stands. At "top" an element may open a description; while
 * one is open, state holds its element name and further start tags are passed over until the
 * matching end tag restores "top".
 */
#include "engine/audio/SoundXmlHandler.h"

#include "engine/audio/MusicStreamInfo.h"
#include "engine/audio/SoundEffectInfo.h"

SoundXmlHandler::SoundXmlHandler(NamedTable<SoundEffectInfo>* effectInfos,
                                 NamedTable<MusicStreamInfo>* musicInfos)
    : effectInfos(effectInfos), musicInfos(musicInfos)
{
}

SoundXmlHandler::~SoundXmlHandler() = default;

bool SoundXmlHandler::startElement(const QString&, const QString&, const QString& qName,
                                   const QXmlAttributes& attrs)
{
    // Returning true tells the parser to go on; false would end the reading of the whole file.
    if (state != "top")
        return true;
    if (qName == "sound_effect")
        startSoundEffect(attrs);
    else if (qName == "music_stream")
        startMusicStream(attrs);
    return true;
}

bool SoundXmlHandler::endElement(const QString&, const QString&, const QString& qName)
{
    // A skipped duplicate never changed state, so its end tag does not match here and has no
    // effect.
    if (state == qName && (qName == "sound_effect" || qName == "music_stream"))
        state = "top";
    return true;
}

SoundXmlHandler::Description SoundXmlHandler::readDescription(const QXmlAttributes& attrs) const
{
    // The values fill Description by position, so their order must follow its members.
    return Description{readString("id", attrs, true, QString()),
                       readString("file_name", attrs, false, QString()),
                       readBool("loop", attrs, false, false)};
}

void SoundXmlHandler::startSoundEffect(const QXmlAttributes& attrs)
{
    const Description d = readDescription(attrs);
    if (d.id.isEmpty() || effectInfos->contains(d.id))
        return;
    float range = readFloat("frequency_range", attrs, false, 0.0f);
    // Written as a negated range test so that NaN fails it too. An outside value is dropped, not
    // clamped: 0.25 stays, 0.3 becomes 0.
    if (!(range >= -0.25f && range <= 0.25f))
        range = 0.0f;
    effectInfos->insert(d.id, new SoundEffectInfo(d.id, d.fileName, range, d.loop));
    state = "sound_effect";
}

void SoundXmlHandler::startMusicStream(const QXmlAttributes& attrs)
{
    const Description d = readDescription(attrs);
    if (d.id.isEmpty() || musicInfos->contains(d.id))
        return;
    musicInfos->insert(d.id, new MusicStreamInfo(d.id, d.fileName, d.loop));
    state = "music_stream";
}

XmlElementNames SoundXmlHandler::elementNames() const
{
    return {{"sound_effect", {"id", "file_name", "loop", "frequency_range"}},
            {"music_stream", {"id", "file_name", "loop"}}};
}
