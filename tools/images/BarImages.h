#pragma once

class ImageWriter;

// The pieces of the sample bars and frames: a stretch bar (start, middle, end), a nine-part
// frame, a scroll bar (track, slider pieces, two four-frame arrow buttons), a progress texture
// of power-of-two size, a five-step progress sprite and a twelve-step volume meter.
void writeBarImages(ImageWriter& writer);
