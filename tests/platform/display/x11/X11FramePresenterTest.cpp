// A picture put on a real X server (Xvfb) through shared memory: what the server shows is the
// picture's pixels in the parts put, and nothing else; windows that are not the process's own
// are refused, and a window gone ends the presenter without a hang.
#include "platform/display/X11FramePresenter.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <gtest/gtest.h>

#include <xcb/xcb.h>

namespace {

// Processes events until window is exposed, for at most thirty seconds.
bool waitUntilExposed(QWindow& window)
{
    QElapsedTimer clock;
    clock.start();
    while (!window.isExposed() && clock.elapsed() < 30000)
        QGuiApplication::processEvents(QEventLoop::AllEvents, 20);
    return window.isExposed();
}

// What the server shows of window.
QImage shownOn(QWindow& window)
{
    return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(
        QImage::Format_RGB32);
}

QImage filled(const QSize& size, QRgb colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A window of 160 x 120 shown on the server, painted by nobody.
struct ShownWindow
{
    QWindow window;

    ShownWindow()
    {
        window.setSurfaceType(QSurface::RasterSurface);
        window.resize(160, 120);
        window.show();
    }
};

} // namespace

TEST(X11FramePresenterTest, TheServerShowsThePartsPutAndOnlyThose)
{
    ShownWindow shown;
    ASSERT_TRUE(waitUntilExposed(shown.window));
    const auto presenter = X11FramePresenter::create(qgetenv("DISPLAY"),
                                                     std::uint32_t(shown.window.winId()));
    ASSERT_NE(presenter, nullptr);
    ASSERT_TRUE(presenter->setSize(QSize(160, 120)));
    QImage* picture = presenter->picture();
    ASSERT_NE(picture, nullptr);

    picture->fill(0xff2040a0u);
    ASSERT_TRUE(presenter->put(QRegion(picture->rect())));
    ASSERT_TRUE(presenter->waitUntilRead());
    EXPECT_EQ(shownOn(shown.window), filled(QSize(160, 120), 0xff2040a0u));

    // Two parts changed and put, a third changed and not put.
    QImage expected = filled(QSize(160, 120), 0xff2040a0u);
    const QRegion put = QRegion(10, 10, 30, 20) + QRegion(100, 70, 50, 40);
    {
        QPainter painter(picture);
        painter.fillRect(QRect(0, 0, 160, 120), QColor(0x30, 0xc0, 0x60));
    }
    {
        QPainter painter(&expected);
        for (const QRect& rect : put)
            painter.fillRect(rect, QColor(0x30, 0xc0, 0x60));
    }
    ASSERT_TRUE(presenter->put(put));
    ASSERT_TRUE(presenter->waitUntilRead());
    EXPECT_EQ(shownOn(shown.window), expected);

    // The same size keeps the picture; another makes a new one.
    ASSERT_TRUE(presenter->setSize(QSize(160, 120)));
    EXPECT_EQ(presenter->picture()->pixel(0, 0), 0xff30c060u);
    ASSERT_TRUE(presenter->setSize(QSize(80, 60)));
    EXPECT_EQ(presenter->picture()->size(), QSize(80, 60));
}

TEST(X11FramePresenterTest, RefusesWindowsThatAreNotThisProcesssOwn)
{
    ShownWindow shown;
    ASSERT_TRUE(waitUntilExposed(shown.window));
    const std::uint32_t id = std::uint32_t(shown.window.winId());
    EXPECT_EQ(X11FramePresenter::create(":9876", id), nullptr); // no such display
    EXPECT_EQ(X11FramePresenter::create(qgetenv("DISPLAY"), 0), nullptr);

    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    ASSERT_EQ(xcb_connection_has_error(connection), 0);
    const std::uint32_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_disconnect(connection);
    EXPECT_EQ(X11FramePresenter::create(qgetenv("DISPLAY"), root), nullptr);
}

TEST(X11FramePresenterTest, AWindowGoneEndsThePresenterWithoutAHang)
{
    auto shown = std::make_unique<ShownWindow>();
    ASSERT_TRUE(waitUntilExposed(shown->window));
    const auto presenter = X11FramePresenter::create(qgetenv("DISPLAY"),
                                                     std::uint32_t(shown->window.winId()));
    ASSERT_NE(presenter, nullptr);
    ASSERT_TRUE(presenter->setSize(QSize(160, 120)));
    shown.reset();
    // The window is gone once Qt's request to destroy it has reached the server.
    QElapsedTimer clock;
    clock.start();
    bool read = true;
    while (read && clock.elapsed() < 30000) {
        QGuiApplication::processEvents(QEventLoop::AllEvents, 20);
        presenter->put(QRegion(0, 0, 160, 120));
        read = presenter->waitUntilRead();
    }
    EXPECT_FALSE(read);
    EXPECT_FALSE(presenter->isUsable());
    EXPECT_FALSE(presenter->put(QRegion(0, 0, 10, 10)));
}
