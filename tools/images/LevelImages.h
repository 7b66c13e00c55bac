#pragma once

class ImageWriter;

// The three scenes of the sample game: their backgrounds (with the popup items' objects and the
// doorways drawn in), the popup items' highlights, hidden items, take items, place items,
// barrels, doors, popup backgrounds and the spot-the-difference picture, plus the use items'
// inventory pictures and the cursor sprites of held use items. Flat shapes in clear colours, so
// that a player can find each item at a glance.
void writeLevelImages(ImageWriter& writer);
