#pragma once

// Registers the references every render benchmark program compares with: "QPainter/<case>"
// (PainterSceneRenderer) and "pixman/<case>" (PixmanSceneRenderer) for each case of
// BenchScene.h, timed in wall-clock milliseconds with a frames-per-second counter.
void registerReferenceBenchmarks();
