#pragma once

class ImageWriter;

// The title screen's background, as large as the window (1024 x 768): drawn in flat colours so
// that the file stays small.
void writeBackgroundImages(ImageWriter& writer);
