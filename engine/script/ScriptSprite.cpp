/*
 * Gives a script's property reads and writes to the wrapped sprite, which holds all the state.
 * Every accessor asks sprite() anew and tests it for null, since the sprite can be deleted while
 * the script still holds the wrapper. The points and the scale are pairs in the sprite but single
 * numbers here, so their setters read the pair, replace one half and write it back.
 */
#include "engine/script/ScriptSprite.h"

#include "engine/render/SpriteInfo.h"

ScriptSprite::ScriptSprite(QObject* sprite, Script* owner)
    : ScriptObject(sprite, owner)
{
}

Sprite* ScriptSprite::sprite() const
{
    // The cast is unchecked: the object given to the constructor must be a Sprite. Null stays
    // null.
    return static_cast<Sprite*>(getObject());
}

uint ScriptSprite::getFrame() const
{
    return sprite() ? sprite()->getCurrentFrame() : 0u;
}

void ScriptSprite::setFrame(uint frame)
{
    if (sprite())
        sprite()->setFrame(frame);
}

uint ScriptSprite::getNumFrames() const
{
    // Two things can be absent, the sprite and its description, and either gives 0 frames.
    const SpriteInfo* info = sprite() ? sprite()->getSpriteInfo() : nullptr;
    return info ? info->getNumFrames() : 0u;
}

Sprite* ScriptSprite::colorTarget() const
{
    // The colour properties of ScriptColorChannels reach the sprite through this override.
    return sprite();
}

float ScriptSprite::getScaleX() const
{
    return sprite() ? sprite()->getScale()->x : 0.0f;
}

void ScriptSprite::setScaleX(float value)
{
    // The y is read back because setScale takes both: with a scale of (1, 2), writing 3 gives (3,
    // 2).
    if (sprite())
        sprite()->setScale(Float2{value, sprite()->getScale()->y});
}

float ScriptSprite::getScaleY() const
{
    return sprite() ? sprite()->getScale()->y : 0.0f;
}

void ScriptSprite::setScaleY(float value)
{
    if (sprite())
        sprite()->setScale(Float2{sprite()->getScale()->x, value});
}

float ScriptSprite::getScalePointX() const
{
    return sprite() ? sprite()->getScalePoint()->x : 0.0f;
}

void ScriptSprite::setScalePointX(float value)
{
    if (sprite())
        sprite()->setScalePoint(Float2{value, sprite()->getScalePoint()->y});
}

float ScriptSprite::getScalePointY() const
{
    return sprite() ? sprite()->getScalePoint()->y : 0.0f;
}

void ScriptSprite::setScalePointY(float value)
{
    if (sprite())
        sprite()->setScalePoint(Float2{sprite()->getScalePoint()->x, value});
}

float ScriptSprite::getRotationAngle() const
{
    return sprite() ? sprite()->getRotationAngle() : 0.0f;
}

void ScriptSprite::setRotationAngle(float degrees)
{
    if (sprite())
        sprite()->setRotationAngle(degrees);
}

float ScriptSprite::getRotationPointX() const
{
    return sprite() ? sprite()->getRotationPoint()->x : 0.0f;
}

void ScriptSprite::setRotationPointX(float value)
{
    if (sprite())
        sprite()->setRotationPoint(Float2{value, sprite()->getRotationPoint()->y});
}

float ScriptSprite::getRotationPointY() const
{
    return sprite() ? sprite()->getRotationPoint()->y : 0.0f;
}

void ScriptSprite::setRotationPointY(float value)
{
    if (sprite())
        sprite()->setRotationPoint(Float2{sprite()->getRotationPoint()->x, value});
}
