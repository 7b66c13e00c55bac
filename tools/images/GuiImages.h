#pragma once

class ImageWriter;

// The heads-up panel of the levels: its plate, the scroll bar's track, the locked and unvisited
// badges of the level thumbnail and the frame of the use-item strip's slots.
void writeGuiImages(ImageWriter& writer);
