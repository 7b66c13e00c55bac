#pragma once

#include "engine/render/Sprite.h"
#include "engine/script/ScriptColorChannels.h"
#include "engine/script/ScriptObject.h"
#include "engine/script/ScriptWrapperFactory.h"

// A sprite as scripts see it: its frame, colour (0-255), scale, rotation and their points.
// Once the sprite is deleted, writes do nothing and reads give 0.
class ScriptSprite : public ScriptObject, public ScriptColorChannels<Sprite>
{
    Q_OBJECT
    Q_PROPERTY(uint frame READ getFrame WRITE setFrame)
    Q_PROPERTY(uint numFrames READ getNumFrames)
    Q_PROPERTY(uint red READ getRed WRITE setRed)
    Q_PROPERTY(uint green READ getGreen WRITE setGreen)
    Q_PROPERTY(uint blue READ getBlue WRITE setBlue)
    Q_PROPERTY(uint alpha READ getAlpha WRITE setAlpha)
    Q_PROPERTY(float scaleX READ getScaleX WRITE setScaleX)
    Q_PROPERTY(float scaleY READ getScaleY WRITE setScaleY)
    Q_PROPERTY(float scalePointX READ getScalePointX WRITE setScalePointX)
    Q_PROPERTY(float scalePointY READ getScalePointY WRITE setScalePointY)
    Q_PROPERTY(float rotationAngle READ getRotationAngle WRITE setRotationAngle)
    Q_PROPERTY(float rotationPointX READ getRotationPointX WRITE setRotationPointX)
    Q_PROPERTY(float rotationPointY READ getRotationPointY WRITE setRotationPointY)

public:
    // A wrapper of sprite (a Sprite) owned by owner.
    ScriptSprite(QObject* sprite, Script* owner);

    // The frame shown; a frame the description does not have is ignored.
    uint getFrame() const;
    void setFrame(uint frame);
    // The description's frame count; 0 while it is not loaded.
    uint getNumFrames() const;
    // One component each of the scale, the scale point and the rotation point; a write keeps
    // the other component.
    float getScaleX() const;
    void setScaleX(float value);
    float getScaleY() const;
    void setScaleY(float value);
    float getScalePointX() const;
    void setScalePointX(float value);
    float getScalePointY() const;
    void setScalePointY(float value);
    // Degrees.
    float getRotationAngle() const;
    void setRotationAngle(float degrees);
    float getRotationPointX() const;
    void setRotationPointX(float value);
    float getRotationPointY() const;
    void setRotationPointY(float value);

private:
    Sprite* sprite() const;
    Sprite* colorTarget() const override;
};

using ScriptSpriteFactory = ScriptWrapperFactoryOf<ScriptSprite>;
