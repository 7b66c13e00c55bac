#pragma once

// Shared arithmetic of the widgets that build a frame from whole, repeated sprite pieces.

// The largest number of times one piece is repeated along a bar: with a 1-pixel piece it
// still covers far more than any screen, and it keeps a huge or infinite length from turning
// into an endless drawing loop.
constexpr unsigned int maxPieceRepeats = 10000;

// The largest number of times a panel repeats a piece along each side. Its centre is repeated
// across and down, so the bar's limit on both sides would still mean 10^8 draws a frame for a
// huge panel; this one keeps the centre at about a million draws, and with pieces of a few
// pixels still covers several screens.
constexpr unsigned int maxPanelPieceRepeats = 1024;

// How many pieces of pieceLength cover length: the quotient rounded up to a whole number, 0
// when length is not above 0 or the piece has no length, at most limit.
unsigned int piecesToCover(float length, int pieceLength, unsigned int limit = maxPieceRepeats);
