#pragma once

#include <QImage>

#include <initializer_list>

// Converts image to each of the formats in turn, with the pixels QImage::convertToFormat gives,
// all on the calling thread. The formats must be of 32 bits a pixel.
//
// Qt 5.15 hands the conversion of a large image to threads of its global pool, and the thread
// that waits for them waits on a semaphore on its own stack. A pool thread's release of that
// semaphore makes its token available first and then, when the waiter slept, clears a flag in
// the semaphore's word: held back by the scheduler between the two, as on a busy machine, it
// clears that bit after the waiter has returned, in whatever the waiter's stack holds by then,
// a stack protector's canary included ("stack smashing detected"). Here the image is converted
// a band of rows at a time, each band too small for Qt to share out.
QImage convertedImage(const QImage& image, std::initializer_list<QImage::Format> formats);
