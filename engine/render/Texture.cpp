/*
 * Holds the values a back-end fills in and checks image sizes for it.
 */
#include "engine/render/Texture.h"

Texture::Texture(const QString& name)
    : name(name)
{
}

Texture::~Texture() = default;

QString Texture::getName() const
{
    return name;
}

bool Texture::isValid() const
{
    return valid;
}

int Texture::getWidth() const
{
    return width;
}

int Texture::getHeight() const
{
    return height;
}

int Texture::getMemory() const
{
    return memory;
}

bool Texture::fitsSizeLimits(int width, int height, int smallest, int largest)
{
    for (int side : {width, height}) {
        // A power of two has one bit set: 64 & 63 is 0, but 96 & 95 is 64. Zero would pass the bit
        // test, hence side > 0.
        const bool powerOfTwo = side > 0 && (side & (side - 1)) == 0;
        if (side > largest || side < smallest || !powerOfTwo)
            return false;
    }
    return true;
}
