#pragma once

class ImageWriter;

// The textures of the particle effects: a spark, a soft glow, a star and a ring, white on
// transparent so that the effects tint them, each a power of two from 32 to 128 pixels square.
void writeParticleImages(ImageWriter& writer);
