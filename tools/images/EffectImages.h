#pragma once

class ImageWriter;

// The frames of a sparkle that flares up and fades, 64 x 64 each.
void writeEffectImages(ImageWriter& writer);
