#pragma once

class ImageWriter;

// The three scenes of the sample game: their rooms (stone, wood, plaster and cloth with light and
// shadow, shelves, and the popup items' objects and the doorways drawn in), the popup items'
// highlights, the hidden items that no clip-art drawing shows (the ring, the coin), take items,
// place items, barrels, doors, the lock's clue, popup backgrounds and the spot-the-difference
// picture, plus the use items' inventory pictures and the cursor sprites of held use items. The
// scenes' clutter and most hidden items are clip art (tools/art).
void writeLevelImages(ImageWriter& writer);
