#include "DeviceFixture.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>

#include <utility>

namespace {

TEST(D3D9DisplayTest, FrameFillsTheWidgetWithItsAspectKept)
{
    struct Case
    {
        QSize frame, widget;
        QRect target;
    };
    const Case cases[] = {
        {{1024, 768}, {1024, 768}, {0, 0, 1024, 768}},
        {{1024, 768}, {1280, 1024}, {0, 32, 1280, 960}},
        {{1024, 768}, {1920, 1080}, {240, 0, 1440, 1080}},
        {{1024, 768}, {800, 600}, {0, 0, 800, 600}},
        {{0, 0}, {300, 200}, {0, 0, 300, 200}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(d3d9FrameTargetRect(c.frame, c.widget), c.target) << c.widget.width();
}

class D3D9DisplayPaintTest : public DeviceFixture {};

TEST_F(D3D9DisplayPaintTest, PaintsTheScaledFrameWithBarsAndMapsPositionsBack)
{
    // A 32 x 32 frame, left half red, right half blue, on a 128 x 64 window.
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_DISABLE);
    clear(0xFF0000FF);
    drawQuad(QRectF(0, 0, 16, 32), QPointF(0, 1), QPointF(1, 0), 0xFFFF0000);
    ASSERT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    window.resize(128, 64);

    QImage shown(128, 64, QImage::Format_RGB32);
    shown.fill(Qt::white);
    QPainter painter(&shown);
    d3d9PaintPresentedFrame(&window, &painter);
    painter.end();
    EXPECT_EQ(shown.pixel(10, 30), 0xFF000000u) << "left bar";
    EXPECT_EQ(shown.pixel(120, 30), 0xFF000000u) << "right bar";
    EXPECT_EQ(shown.pixel(40, 30), 0xFFFF0000u);
    EXPECT_EQ(shown.pixel(90, 30), 0xFF0000FFu);

    const QPointF inFrame = d3d9WidgetToFrame(&window, QPointF(64, 32));
    EXPECT_DOUBLE_EQ(inFrame.x(), 16.0);
    EXPECT_DOUBLE_EQ(inFrame.y(), 16.0);
    EXPECT_DOUBLE_EQ(d3d9WidgetToFrame(&window, QPointF(32, 0)).x(), 0.0);
    QWidget other;
    EXPECT_EQ(d3d9WidgetToFrame(&other, QPointF(5, 6)), QPointF(5, 6)) << "nothing presented";
}

TEST(D3D9DisplayTest, FrameIsForgottenWithItsWindow)
{
    auto* window = new QWidget;
    d3d9StorePresentedFrame(window, QImage(4, 4, QImage::Format_RGB32));
    EXPECT_FALSE(d3d9PresentedFrame(window).isNull());
    const QWidget* gone = window;
    delete window;
    EXPECT_TRUE(d3d9PresentedFrame(const_cast<QWidget*>(gone)).isNull());
}

// A frame still being drawn is finished once, before it is first read, unless its drawer
// says it is complete; a drawer cannot forget another drawer's frame.
TEST(D3D9DisplayTest, AFrameStillBeingDrawnIsFinishedBeforeItIsRead)
{
    QWidget window;
    const QImage frame(4, 4, QImage::Format_RGB32);
    int finished = 0;
    const auto finish = [&finished] { ++finished; };
    const int first = 0;
    const int second = 0;
    d3d9StorePresentedFrame(&window, frame, &first, finish);
    d3d9PresentedFrame(&window);
    d3d9PresentedFrame(&window);
    EXPECT_EQ(finished, 1);
    d3d9StorePresentedFrame(&window, frame, &first, finish);
    d3d9PresentedFrameFinished(&window, &first);
    d3d9PresentedFrame(&window);
    EXPECT_EQ(finished, 1);
    d3d9StorePresentedFrame(&window, frame, &second, finish);
    d3d9PresentedFrameFinished(&window, &first);
    d3d9PresentedFrame(&window);
    EXPECT_EQ(finished, 2);
}

// The regions a window is asked to repaint, as its paint events receive them; each paints the
// presented frame as the engine's window does.
class PaintedRegions : public QObject
{
public:
    explicit PaintedRegions(QWidget* window)
        : window(window), image(window->size(), QImage::Format_RGB32)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window && event->type() == QEvent::Paint) {
            const QRegion region = static_cast<QPaintEvent*>(event)->region();
            QPainter painter(&image);
            painter.setClipRegion(region);
            d3d9PaintPresentedFrame(window, &painter);
            painted += region;
        }
        return false;
    }

    // What was painted since the last call.
    QRegion take()
    {
        QApplication::processEvents();
        return std::exchange(painted, QRegion());
    }

    QWidget* window;
    QImage image;
    QRegion painted;
};

// A visible 64 x 48 window whose repaints are recorded.
class D3D9DisplayWindowTest : public ::testing::Test
{
protected:
    D3D9DisplayWindowTest() : regions(shown(window)) {}

    static QWidget* shown(QWidget& window)
    {
        window.setAttribute(Qt::WA_OpaquePaintEvent);
        window.resize(64, 48);
        window.show();
        QApplication::processEvents();
        return &window;
    }

    // A grey frame of the window's size.
    static QImage grayFrame()
    {
        QImage frame(64, 48, QImage::Format_RGB32);
        frame.fill(Qt::gray);
        return frame;
    }

    QWidget window;
    PaintedRegions regions;
};

// A drawer that says where its frame may differ from its last one spares the comparison
// everywhere else: a change outside the hint is not sent, an empty hint sends nothing. The
// hint counts only from the drawer of the frame before, at the same size.
TEST_F(D3D9DisplayWindowTest, AHintFromTheSameDrawerLimitsWhatIsCompared)
{
    const int drawer = 0;
    const int other = 0;
    QImage frame = grayFrame();
    d3d9StorePresentedFrame(&window, frame, &drawer);
    EXPECT_EQ(regions.take(), QRegion(window.rect()));

    d3d9StorePresentedFrame(&window, frame, &drawer);
    EXPECT_TRUE(regions.take().isEmpty()) << "the very same image";

    const auto changedAt = [&frame](const QPoint& position) {
        frame = frame.copy();
        frame.setPixel(position, qRgb(255, 0, 0));
    };
    const QRegion hint(QRect(40, 30, 8, 8));
    changedAt({5, 5});
    d3d9StorePresentedFrame(&window, frame, &drawer, {}, &hint);
    EXPECT_TRUE(regions.take().isEmpty()) << "a change outside the hint";

    changedAt({42, 32});
    d3d9StorePresentedFrame(&window, frame, &drawer, {}, &hint);
    const QRegion inHint = regions.take();
    EXPECT_TRUE(inHint.contains(QPoint(42, 32)));
    EXPECT_FALSE(inHint.contains(QPoint(5, 5)));

    const QRegion nothing;
    changedAt({44, 34});
    d3d9StorePresentedFrame(&window, frame, &drawer, {}, &nothing);
    EXPECT_TRUE(regions.take().isEmpty()) << "an empty hint";

    changedAt({10, 40});
    d3d9StorePresentedFrame(&window, frame, &other, {}, &nothing);
    const QRegion otherDrawer = regions.take();
    for (const QPoint& changed : {QPoint(5, 5), QPoint(44, 34), QPoint(10, 40)})
        EXPECT_TRUE(otherDrawer.contains(changed)) << "another drawer: " << changed.x();

    d3d9StorePresentedFrame(&window, frame, &other, {}, &nothing);
    EXPECT_TRUE(regions.take().isEmpty()) << "the same drawer again";
    frame = QImage(32, 24, QImage::Format_RGB32);
    frame.fill(Qt::gray);
    d3d9StorePresentedFrame(&window, frame, &other, {}, &nothing);
    EXPECT_EQ(regions.take(), QRegion(window.rect())) << "a new size";
}

// A drawer that keeps its frame before spares the window a copy: the window compares with that
// frame while it is the very image shown last, and with nothing it cannot trust otherwise.
TEST_F(D3D9DisplayWindowTest, TheDrawersFrameBeforeServesOnlyWhileItIsTheFrameShown)
{
    const int drawer = 0;
    QImage shown = grayFrame();
    d3d9StorePresentedFrame(&window, shown, &drawer);
    EXPECT_EQ(regions.take(), QRegion(window.rect()));

    const auto changedFrom = [](const QImage& before, const QPoint& position) {
        QImage frame = before.copy();
        frame.setPixel(position, qRgb(255, 0, 0));
        return frame;
    };
    QImage next = changedFrom(shown, {42, 32});
    d3d9StorePresentedFrame(&window, next, &drawer, {}, nullptr, &shown);
    QRegion sent = regions.take();
    EXPECT_TRUE(sent.contains(QPoint(42, 32)));
    EXPECT_FALSE(sent.contains(QPoint(5, 5))) << "compared with the frame before";

    // Not the frame shown last: the window kept no copy while the drawer's frames served, so
    // it sends all of it.
    shown = next;
    next = changedFrom(next, {5, 5});
    const QImage older = changedFrom(next, {20, 20});
    d3d9StorePresentedFrame(&window, next, &drawer, {}, nullptr, &older);
    EXPECT_EQ(regions.take(), QRegion(window.rect()));

    // The frame shown last, but written since: the window's own copy serves.
    shown = next;
    shown.setPixel(20, 20, qRgb(0, 0, 255));
    next = changedFrom(shown, {10, 40});
    d3d9StorePresentedFrame(&window, next, &drawer, {}, nullptr, &shown);
    sent = regions.take();
    for (const QPoint& changed : {QPoint(20, 20), QPoint(10, 40)})
        EXPECT_TRUE(sent.contains(changed)) << changed.x();
    EXPECT_FALSE(sent.contains(QPoint(42, 32)));
}

} // namespace
