/*
 * Builds sprite descriptions from the tags of a sprite file with a small state machine, in which a
 * tag counts only when the state left by the tags before it allows it. A `sprite` start tag
 * creates the description and moves the state from "top" to "sprite", frame elements add to it,
 * and its end tag gives it to the sprite manager. The frame steps use the sprite pointer without a
 * check, because the state leaves "top" only once the pointer is set.
 */
#include "engine/render/SpriteXmlHandler.h"

#include "engine/core/Helpers.h"
#include "engine/render/SpriteInfo.h"
#include "engine/render/SpriteManager.h"

SpriteXmlHandler::SpriteXmlHandler(const QSet<QString>* filter)
    : filter(filter)
{
}

SpriteXmlHandler::~SpriteXmlHandler()
{
    delete sprite;
}

bool SpriteXmlHandler::startElement(const QString&, const QString&, const QString& qName,
                                    const QXmlAttributes& attrs)
{
    if (state == "top" && qName == "sprite") {
        startSprite(attrs);
    } else if (state == "sprite" && qName == "image") {
        // The state changes even if addImage then adds no frame, so that the end tag of the image
        // leads back to "sprite" either way.
        state = "image";
        addImage(attrs);
    } else if (state == "sprite" && qName == "blank") {
        state = "blank";
        sprite->addBlankFrame(readFloat("delay", attrs, false, 0.0f));
    }
    return true;
}

bool SpriteXmlHandler::endElement(const QString&, const QString&, const QString& qName)
{
    if ((state == "image" && qName == "image") || (state == "blank" && qName == "blank"))
        state = "sprite";
    else if (state == "sprite" && qName == "sprite")
        finishSprite();
    return true;
}

const QSet<QString>& SpriteXmlHandler::getFoundIds() const
{
    return foundIds;
}

void SpriteXmlHandler::startSprite(const QXmlAttributes& attrs)
{
    // finishSprite leaves the pointer null, so this deletes something only when an earlier sprite
    // never reached its end tag.
    delete sprite;
    sprite = nullptr;
    const QString id = readString("id", attrs, true, QString());
    // Returning here keeps the state at "top", which makes the handler pass over the frames and
    // the end tag of this sprite as well.
    if (id.isEmpty() || (filter && !filter->contains(id)))
        return;
    // Noted before the check for a registered sprite, so that an id counts as found even when no
    // new description is made for it.
    foundIds.insert(id);
    if (SpriteManager::hasSpriteInfo(id))
        return;

    const Float4 color = colorFromUInts(
        readUInt("red", attrs, false, 255), readUInt("green", attrs, false, 255),
        readUInt("blue", attrs, false, 255), readUInt("alpha", attrs, false, 255));
    // A positive angle in a file turns the sprite clockwise on the screen, one in a
    // description counter-clockwise.
    const float rotationAngle = -readFloat("rotation_angle", attrs, false, 0.0f);
    sprite = new SpriteInfo(
        id, color, readFloat("frame_delay", attrs, false, 0.0f),
        readFloat2("scale", attrs, false, Float2{1.0f, 1.0f}),
        readFloat2("scale_point", attrs, false, Float2{0.0f, 0.0f}), rotationAngle,
        readFloat2("rotation_point", attrs, false, Float2{0.0f, 0.0f}), fromPack,
        SpriteInfo::parseAnimationType(readString("animation_type", attrs, false, "cycle")));
    state = "sprite";
}

void SpriteXmlHandler::addImage(const QXmlAttributes& attrs)
{
    const QString file = readString("file_name", attrs, true, QString());
    if (file.isEmpty())
        return;
    const QString alphaMask = readString("alpha_mask", attrs, false, QString());
    const float delay = readFloat("delay", attrs, false, 0.0f);
    // Gives a place such as "units.xml:12". Both values go into one arg call, so a "%2" inside the
    // file name is not taken for a placeholder.
    const QString place = QStringLiteral("%1:%2").arg(fileName, QString::number(lineNumber()));
    if (alphaMask.isEmpty())
        sprite->addImageFrame(file, delay, place);
    else
        sprite->addImageFrame(file, alphaMask, delay, place);
}

void SpriteXmlHandler::finishSprite()
{
    state = "top";
    // A sprite without frames is not offered to the manager at all. One the manager refuses still
    // belongs to the handler and is deleted here.
    if (sprite->getNumFrames() == 0 || !SpriteManager::addSpriteInfo(sprite))
        delete sprite;
    sprite = nullptr;
}

XmlElementNames SpriteXmlHandler::elementNames() const
{
    return {{"sprite", {"id", "red", "green", "blue", "alpha", "rotation_angle", "frame_delay",
                        "scale", "scale_point", "rotation_point", "animation_type"}},
            {"image", {"file_name", "alpha_mask", "delay"}},
            {"blank", {"delay"}}};
}
