#include "platform/d3d9/DrawQueue.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

class DrawQueueTest : public testing::Test
{
protected:
    void TearDown() override { DrawQueue::setThreadCount(0); }
};

// A frame handed over to be drawn in the background and a next frame into the same pixels:
// the next one waits for it, so its commands come after the first frame's, on any number of
// threads.
TEST_F(DrawQueueTest, AFrameIntoThePixelsOfTheFrameBeingDrawnComesAfterIt)
{
    for (const int threads : {1, 2, 8}) {
        SCOPED_TRACE(threads);
        DrawQueue::setThreadCount(threads);
        QImage image(64, 256, QImage::Format_RGB32);
        DrawQueue queue(&image);
        for (int round = 0; round < 20; ++round) {
            for (int i = 0; i < 300; ++i)
                queue.addClear(QRect(0, i % 200, 64, 56), 0xFF000000u + DWORD(i));
            queue.runInBackground();
            queue.addClear(QRect(0, 0, 64, 256), 0xFF00FF00u);
            queue.run();
            ASSERT_FALSE(queue.drawingInBackground());
            for (const int y : {0, 100, 255})
                ASSERT_EQ(image.pixel(63, y), 0xFF00FF00u) << round << ", " << y;
        }
    }
}

// A frame handed over is drawn when the queue is told to finish it, and a second one hands
// the first over only once it is drawn.
TEST_F(DrawQueueTest, FramesHandedOverAreDrawnIntoTheirOwnPixels)
{
    DrawQueue::setThreadCount(4);
    QImage first(32, 128, QImage::Format_RGB32);
    QImage second(32, 128, QImage::Format_RGB32);
    QImage* target = &first;
    DrawQueue queue(target);
    queue.addClear(QRect(0, 0, 32, 128), 0xFF0000FFu);
    queue.runInBackground();
    EXPECT_TRUE(queue.drawingInBackground());
    std::swap(first, second); // the target now holds the other pixels, as after Present
    queue.addClear(QRect(0, 0, 32, 128), 0xFFFF0000u);
    queue.runInBackground();
    EXPECT_TRUE(queue.drawingInBackground());
    queue.finishBackground();
    EXPECT_FALSE(queue.drawingInBackground());
    EXPECT_EQ(second.pixel(5, 120), 0xFF0000FFu);
    EXPECT_EQ(first.pixel(5, 120), 0xFFFF0000u);
}

} // namespace
