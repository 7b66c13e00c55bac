#pragma once

// How text lines sit within their width. The values are those of the string files' align
// attribute and of the int align arguments of TextManager, which keep taking plain numbers.
enum TextAlign : int {
    // Lines start at the left edge.
    AlignLeft = 0,
    // Lines end at the right edge.
    AlignRight = 1,
    // Lines are centred.
    AlignCenter = 2
};
