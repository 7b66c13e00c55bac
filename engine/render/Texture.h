#pragma once

#include <QString>

// A named texture of the render device, made by a render back-end from an image and owned by
// the texture manager. Its size equals the image's; memory is the byte count of the image data
// it was made from.
class Texture
{
public:
    // How texture coordinates outside 0 to 1 are addressed. The values are those of the int
    // wrapMode arguments, which keep taking plain numbers; any other value clamps.
    enum WrapMode : int {
        // The edge texels stretch outwards.
        Clamp = 0,
        // The texture repeats.
        Repeat = 1,
        // The texture repeats, every other copy mirrored.
        Mirror = 2
    };

    // Back-ends release their device texture here when the texture is valid.
    virtual ~Texture();

    // Makes this texture the one the next quads are drawn with.
    virtual void bind() = 0;

    // The name the texture manager files it under.
    QString getName() const;

    // Whether the device texture was made.
    bool isValid() const;

    // The size in texels, that of the image.
    int getWidth() const;
    int getHeight() const;

    // Bytes of image data the texture was made from.
    int getMemory() const;

protected:
    explicit Texture(const QString& name);

    // Whether an image of width x height can become a texture: each side a power of two
    // between smallest and largest, both included.
    static bool fitsSizeLimits(int width, int height, int smallest, int largest);

    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    QString name;
    bool valid = false;
    int width = 0;
    int height = 0;
    int memory = 0;
};
