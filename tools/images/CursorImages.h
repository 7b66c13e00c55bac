#pragma once

class ImageWriter;

// The mouse cursors: a still arrow and the frames of a turning gear, 32 x 32 each; the door's
// arrow, the popup's magnifying glass, the locked forms of gear, arrow and glass, and an empty
// picture for the blank cursor.
void writeCursorImages(ImageWriter& writer);
