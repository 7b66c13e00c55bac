#include "DeviceFixture.h"

#include <QPainter>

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

} // namespace
