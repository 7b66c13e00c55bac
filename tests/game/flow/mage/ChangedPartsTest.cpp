// Only the changed parts of a presented frame reach the window, and what the window shows is
// pixel for pixel what repainting it whole shows: a recorded sequence of the sample game's
// frames (the title's twinkling stars, pointer moves, the fade into the courtyard, its parallax
// scroll with the edge glows' particles, a full-screen toggle) replayed into windows that show
// the frame 1:1, scaled up and scaled down.
#include "game/flow/mage/GameFlowFixture.h"
#include "support/PaintedCopy.h"

#include "platform/d3d9/D3D9Display.h"

#include <QMouseEvent>

#include <vector>

class ChangedPartsTest : public GameFlowTest
{
protected:
    // One tick of the engine after the milliseconds, keeping the frame it presented.
    void record(double milliseconds = 16)
    {
        tickAfter(milliseconds);
        frames.push_back(presentedFrame());
    }

    void movePointer(const QPoint& position)
    {
        QWidget* window = renderWindow();
        QMouseEvent move(QEvent::MouseMove, position, window->mapToGlobal(position), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(window, &move);
    }

    std::vector<QImage> frames;
};

TEST_F(ChangedPartsTest, TheWindowShowsEachFrameAsAFullRepaintWouldWithOnlyChangedPartsSent)
{
    useFakeClock();
    ASSERT_TRUE(Game::setState(Game::MenuState, "title"));
    for (int i = 0; i < 6; ++i)
        record(); // the title's stars
    record(0.5);  // no whole millisecond: the same frame again
    for (int i = 0; i < 5; ++i) {
        movePointer(QPoint(300 + 40 * i, 400 + 10 * i));
        record();
    }
    ASSERT_TRUE(Game::setState(Game::LevelState, "level_1_1"));
    for (int i = 0; i < 8; ++i)
        record(150); // the fade-in
    movePointer(QPoint(1022, 300));
    for (int i = 0; i < 6; ++i)
        record(); // scrolling right, the glows at the edges
    RenderManager::toggleFullscreen();
    for (int i = 0; i < 3; ++i) {
        movePointer(QPoint(200 + 30 * i, 200));
        record();
    }
    ASSERT_FALSE(Game::getScreenFade()->isActive());

    const QSize frameSize = frames.front().size();
    for (const QSize& size : {frameSize, QSize(1920, 1080), QSize(1280, 1024), QSize(800, 600)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        QWidget window;
        window.setAttribute(Qt::WA_OpaquePaintEvent);
        window.resize(size);
        window.show();
        QApplication::processEvents();
        PaintedCopy copy(&window);
        int unchanged = 0;
        qint64 smallest = qint64(size.width()) * size.height();
        for (std::size_t i = 0; i < frames.size(); ++i) {
            const int paintsBefore = copy.paints;
            const qint64 areaBefore = copy.area;
            d3d9StorePresentedFrame(&window, frames[i]);
            QApplication::processEvents();
            ASSERT_EQ(copy.image, PaintedCopy::fullRepaint(&window)) << "frame " << i;
            if (i > 0 && frames[i] == frames[i - 1]) {
                ++unchanged;
                EXPECT_EQ(copy.paints, paintsBefore) << "an unchanged frame is not sent: " << i;
            } else if (i > 0) {
                smallest = std::min(smallest, copy.area - areaBefore);
            }
        }
        EXPECT_GE(unchanged, 1);
        // A pointer move or a twinkling star repaints only the rectangles it changes, not
        // whole rows (5 % of the window or less in this replay).
        EXPECT_LT(smallest * 12, qint64(size.width()) * size.height());
    }
}
