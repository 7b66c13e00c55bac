#pragma once

// Shared arithmetic of the widgets that build a frame from whole, repeated sprite pieces.

// The largest number of times one piece is repeated along a side: with a 1-pixel piece it
// still covers far more than any screen, and it keeps a huge or infinite length from turning
// into an endless drawing loop.
constexpr unsigned int maxPieceRepeats = 10000;

// How many pieces of pieceLength cover length: the quotient rounded up to a whole number, 0
// when length is not above 0 or the piece has no length, at most maxPieceRepeats.
unsigned int piecesToCover(float length, int pieceLength);
