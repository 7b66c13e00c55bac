#pragma once

class ImageWriter;

// The mouse cursors: a still arrow and the frames of a turning gear, 32 x 32 each.
void writeCursorImages(ImageWriter& writer);
