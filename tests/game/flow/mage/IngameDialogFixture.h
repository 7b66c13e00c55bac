#pragma once

// Shared set-up of the tests of the level's dialogs: the game flow's engine, content and player,
// a fake frame clock, clicks made of real mouse events on the render window, and screenshots of
// the presented frame into the folder that OSTREL_SCREENSHOT_DIR names.

#include "game/flow/mage/GameFlowFixture.h"

#include "engine/gui/Widget.h"
#include "platform/d3d9/D3D9Display.h"

#include <QDir>
#include <QTemporaryDir>

class IngameDialogTest : public GameFlowTest
{
protected:
    void SetUp() override
    {
        GameFlowTest::SetUp();
        useFakeClock();
        tickAfter(0); // starts the frame clock
    }

    // Presses and releases the left button on the middle of the widget, one tick each.
    static void click(Widget* widget)
    {
        ASSERT_NE(widget, nullptr);
        const QPointF centre = frameToWindow(widget->getAbsoluteRect().center());
        send(QEvent::MouseMove, centre);
        tickAfter(20);
        send(QEvent::MouseButtonPress, centre);
        tickAfter(20);
        send(QEvent::MouseButtonRelease, centre);
        tickAfter(20);
    }

    // Clicks the widget of the id below the root.
    static void click(Widget* root, const QString& id)
    {
        ASSERT_NE(root, nullptr);
        click(root->findWidget(id));
    }

    // Draws a frame and saves it as <name>.png when a screenshot folder is set.
    static void screenshot(const QString& name)
    {
        tickAfter(20);
        const QByteArray dir = qgetenv("OSTREL_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            presentedFrame().save(QDir(QString::fromLocal8Bit(dir)).filePath(name + ".png"));
    }

    // Adds the widget definitions of the XML text, read from a file on disk.
    void loadTestWidgets(const char* xml)
    {
        QFile file(widgetFolder.filePath("widgets.xml"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(xml);
        file.close();
        GUIManager::loadWidgetFile(file.fileName(), false);
    }

private:
    QTemporaryDir widgetFolder;

    // The window position that shows the frame position (the window may scale the frame).
    static QPointF frameToWindow(const QPointF& framePosition)
    {
        QWidget* window = renderWindow();
        const QPointF origin = d3d9WidgetToFrame(window, QPointF(0, 0));
        const QPointF unit = d3d9WidgetToFrame(window, QPointF(1000, 1000)) - origin;
        return QPointF((framePosition.x() - origin.x()) * 1000 / unit.x(),
                       (framePosition.y() - origin.y()) * 1000 / unit.y());
    }

    static void send(QEvent::Type type, const QPointF& at)
    {
        QWidget* window = renderWindow();
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons buttons =
            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent event(type, at, QPointF(window->mapToGlobal(at.toPoint())), button, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(window, &event);
    }
};
