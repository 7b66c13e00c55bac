#pragma once

#include "engine/core/Vectors.h"
#include "engine/particles/CommonInfo.h"

#include <QObject>
#include <QString>

class EmitterInfo;

// The description of one kind of particle of an emitter: its texture, start colour, scale and
// angle beside what CommonInfo holds. Its texture stays loaded in TextureManager under the
// image's file name, and is loaded again whenever TextureManager re-creates its textures.
class ParticleInfo : public QObject, public CommonInfo
{
    Q_OBJECT

public:
    // A particle description of emitter (not owned); follows TextureManager's reloadTextures()
    // when the texture manager exists.
    explicit ParticleInfo(EmitterInfo* emitter);
    // Deletes the affector descriptions; the texture stays with TextureManager.
    ~ParticleInfo() override;

    // The emitter description that holds this one.
    EmitterInfo* getEmitter() const { return emitter; }

    // The image file name, also the texture's name in TextureManager; empty for no texture.
    const QString& getTexture() const { return texture; }
    // Loads the image under its own file name, unsmoothed and clamped, unless TextureManager
    // holds that name already; the texture becomes fileName whatever the outcome. An empty
    // name loads nothing. False when the texture is not there afterwards.
    bool setTexture(const QString& fileName);

    // The start colour r, g, b, a; each component is clamped to 0..1. (1, 1, 1, 1) at first.
    Float4 getColour() const { return colour; }
    void setColour(const Float4& rgba);

    // The start scale of width and height; (1, 1) at first.
    Float2 getScale() const { return scale; }
    void setScale(const Float2& widthHeight) { scale = widthHeight; }

    // The start rotation in degrees; 0 at first.
    float getAngle() const { return angle; }
    void setAngle(float degrees) { angle = degrees; }

public slots:
    // Loads the texture again after TextureManager re-created its textures.
    void reloadTextures();

private:
    EmitterInfo* emitter;
    QString texture;
    Float4 colour{1.0f, 1.0f, 1.0f, 1.0f};
    Float2 scale{1.0f, 1.0f};
    float angle = 0.0f;
};
