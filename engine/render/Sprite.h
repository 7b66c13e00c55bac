#pragma once

#include "engine/core/Vectors.h"

#include <QObject>
#include <QString>
#include <QVarLengthArray>

class SpriteInfo;
class Texture;

// One drawable, animated use of a sprite description. The sprite keeps only the description's
// name and looks it up in the sprite manager whenever it needs it, so it survives the unloading
// of its cache: while no description of the name is registered it draws nothing, does not
// animate and reports a size of 0, and it goes on when the description is back. It keeps the
// answers of its last look-ups (the description, and what its current frame's delay, tiles and
// textures are) for as long as the sprite and texture managers report no change, since it is
// updated and drawn every frame.
//
// Its own state is where and how it is drawn and where its animation stands. Positions and
// the scale and rotation points are in pixels, the points relative to the sprite's top-left
// corner; the rotation angle is in degrees, positive turning counter-clockwise on the screen.
class Sprite : public QObject
{
    Q_OBJECT

public:
    // A hidden sprite at (0, 0) showing frame 0, with the description's starting scale,
    // rotation and colour. Without a description of the name it starts unscaled, unrotated
    // and opaque white, and its frame 0 lasts its full delay once the description exists.
    explicit Sprite(const QString& name);
    ~Sprite() override;

    // The name of the sprite description it shows.
    QString getName() const { return name; }

    // The registered description of the name, or null.
    SpriteInfo* getSpriteInfo() const;

    // Where the top-left corner of the sprite is drawn.
    const Float2* getPosition() const { return &position; }
    void setPosition(const Float2& value) { position = value; }

    // The frame shown (frame 0 when this lies beyond the description's frames).
    uint getCurrentFrame() const { return currentFrame; }

    // Shows frame n from its start; ignored without a description or when n is not below its
    // frame count.
    void setFrame(uint n);

    // Colour components are stored as given, without clamping.
    const Float4* getColor() const { return &color; }
    void setColor(const Float4& value) { color = value; }
    float getRed() const { return color.x; }
    void setRed(float value) { color.x = value; }
    float getGreen() const { return color.y; }
    void setGreen(float value) { color.y = value; }
    float getBlue() const { return color.z; }
    void setBlue(float value) { color.z = value; }
    float getAlpha() const { return color.w; }
    void setAlpha(float value) { color.w = value; }

    // The scale about the scale point and the rotation in degrees about the rotation point.
    const Float2* getScale() const { return &scale; }
    void setScale(const Float2& value) { scale = value; }
    const Float2* getScalePoint() const { return &scalePoint; }
    void setScalePoint(const Float2& value) { scalePoint = value; }
    float getRotationAngle() const { return rotationAngle; }
    void setRotationAngle(float degrees) { rotationAngle = degrees; }
    const Float2* getRotationPoint() const { return &rotationPoint; }
    void setRotationPoint(const Float2& value) { rotationPoint = value; }

    // Whether draw shows the sprite (hidden at start).
    bool isVisible() const { return visible; }
    void setVisible(bool value) { visible = value; }

    // The description's image size in pixels; 0 without a description.
    int getWidth() const;
    int getHeight() const;
    Float2 getSize() const;

    // Advances the animation by the frame time in seconds, by at most one frame per call,
    // visible or not.
    void update(float deltaTime);

    // Draws the current frame at the current transform when visible: scaled about the scale
    // point, rotated about the rotation point, its top-left corner at the position.
    void draw();

private:
    Q_DISABLE_COPY(Sprite)

    // Applies the scale and the rotation about the sprite's own points.
    void applyTransform() const;

    // A tile of a frame, column by column, cut to the image's edges: its texture (null where
    // the tile's texture is not registered) and the quad it is drawn on.
    struct Tile
    {
        Texture* texture;
        Float2 at;
        Float2 size;
        Float2 texel;
    };
    // What update and draw need of the description for the current frame, so that a sprite
    // whose description, textures and frame stay as they are reads only itself each frame.
    struct FrameCache
    {
        bool known = false;
        uint frame = 0; // the current frame it was made for
        quint64 spriteChanges = 0;
        quint64 textureChanges = 0;
        uint frameCount = 0; // 0 without a description
        float delay = 0.0f; // the current frame's delay
        bool drawable = false; // a description with tiles, and the frame shown not blank
        QVarLengthArray<Tile, 4> tiles;
    };

    // The cache for the current frame, made again after a change in either manager or of
    // the frame, and on every call while the description is missing.
    const FrameCache& frameCache() const;
    // Fills the cache's tiles with the frame shown (frame) of info.
    void cacheTiles(const SpriteInfo* info, uint frame) const;

    // Draws the bound texture from texture coordinates (0, 1) to texel, size pixels large, with
    // its top-left corner at (at.x, at.y) of the current transform.
    static void drawTile(Float2 at, Float2 size, Float2 texel);

    QString name;
    bool visible = false;
    Float2 position{0.0f, 0.0f};
    Float2 scale{1.0f, 1.0f};
    Float2 scalePoint{0.0f, 0.0f};
    float rotationAngle = 0.0f;
    Float2 rotationPoint{0.0f, 0.0f};
    uint currentFrame = 0;
    float timeLeft = 0.0f;
    // Whether timeLeft was taken from a description; not yet when none existed at construction.
    bool timed = false;
    Float4 color{1.0f, 1.0f, 1.0f, 1.0f};

    // The last look-up of the description and the change count it was made at.
    mutable SpriteInfo* cachedInfo = nullptr;
    mutable quint64 infoChanges = 0;
    mutable FrameCache cache;
};
