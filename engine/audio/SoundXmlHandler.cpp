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
    if (state == qName && (qName == "sound_effect" || qName == "music_stream"))
        state = "top";
    return true;
}

void SoundXmlHandler::startSoundEffect(const QXmlAttributes& attrs)
{
    const QString id = readString("id", attrs, true, QString());
    if (id.isEmpty() || effectInfos->contains(id))
        return;
    const QString fileName = readString("file_name", attrs, false, QString());
    const bool loop = readBool("loop", attrs, false, false);
    float range = readFloat("frequency_range", attrs, false, 0.0f);
    if (!(range >= -0.25f && range <= 0.25f))
        range = 0.0f;
    effectInfos->insert(id, new SoundEffectInfo(id, fileName, range, loop));
    state = "sound_effect";
}

void SoundXmlHandler::startMusicStream(const QXmlAttributes& attrs)
{
    const QString id = readString("id", attrs, true, QString());
    if (id.isEmpty() || musicInfos->contains(id))
        return;
    const QString fileName = readString("file_name", attrs, false, QString());
    const bool loop = readBool("loop", attrs, false, false);
    musicInfos->insert(id, new MusicStreamInfo(id, fileName, loop));
    state = "music_stream";
}
