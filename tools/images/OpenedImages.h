#pragma once

class ImageWriter;

// The looks that the scenes' containers take once the player has done with them: the study's
// safe standing open and the courtyard's chest open and empty. Each is as large as the closed
// one it is laid over and covers it fully.
void writeOpenedImages(ImageWriter& writer);
