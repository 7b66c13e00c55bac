#pragma once

// Shared set-up of the GUI tests: a GUI manager without a render system, widget files written
// to a temporary folder, a widget that records what reaches it, and real Qt input events
// handed to the manager's queue.

#include "engine/gui/GUIManager.h"
#include "engine/gui/Widget.h"
#include "support/QtPrinters.h"

#include <QColor>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ostream>

// Solid colours of the widgets' test sprites.
constexpr QRgb red = qRgb(255, 0, 0);
constexpr QRgb green = qRgb(0, 255, 0);
constexpr QRgb blue = qRgb(0, 0, 255);
constexpr QRgb yellow = qRgb(255, 255, 0);

// A colour without its alpha, as frames are compared.
inline QRgb rgb(QRgb colour)
{
    return colour & 0xFFFFFF;
}

// Wraps widget elements in a document element.
inline QByteArray widgetFile(const QByteArray& widgets)
{
    return "<?xml version=\"1.0\"?>\n<widgets>\n" + widgets + "\n</widgets>\n";
}

// A widget that logs its handler calls and its signals as "id:what" (mouse handlers with the
// local position, "id:press(3,4)"), and optionally stops swallowing or runs code on a signal.
class RecordingWidget : public Widget
{
public:
    RecordingWidget(const QString& id, QStringList* log, Widget* parent, int layer = 0)
        : Widget(id, layer, parent)
        , log(log)
    {
        connect(this, &Widget::pressed, [this] { note("pressed"); });
        connect(this, &Widget::released, [this] { note("released"); });
        connect(this, &Widget::doubleClicked, [this] { note("doubleClicked"); });
        connect(this, &Widget::entered, [this] { note("entered"); });
        connect(this, &Widget::exited, [this] { note("exited"); });
    }

    // A shown, enabled widget of the given geometry.
    RecordingWidget* placed(float x, float y, float w, float h)
    {
        setPosition(x, y);
        setSize(Float2{w, h});
        setActive(true);
        return this;
    }

    void mousePressEvent(QMouseEvent* e) override { noteMouse("press", e); Widget::mousePressEvent(e); }
    void mouseReleaseEvent(QMouseEvent* e) override { noteMouse("release", e); Widget::mouseReleaseEvent(e); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { noteMouse("double", e); Widget::mouseDoubleClickEvent(e); }
    void mouseMoveEvent(QMouseEvent* e) override { noteMouse("move", e); Widget::mouseMoveEvent(e); }
    void mouseEnterEvent(QMouseEvent* e) override { noteMouse("enter", e); Widget::mouseEnterEvent(e); }
    void mouseExitEvent(QMouseEvent* e) override { noteMouse("exit", e); Widget::mouseExitEvent(e); }
    void keyPressEvent(QKeyEvent* e) override { note(QString("key+%1").arg(e->key())); Widget::keyPressEvent(e); }
    void keyReleaseEvent(QKeyEvent* e) override { note(QString("key-%1").arg(e->key())); Widget::keyReleaseEvent(e); }

    void note(const QString& what) { log->append(getId() + ":" + what); }

private:
    void noteMouse(const char* what, QMouseEvent* e)
    {
        note(QString("%1(%2,%3)").arg(what).arg(e->x()).arg(e->y()));
    }

    QStringList* log;
};

// Real Qt input events handed to the GUI manager's queue, as the render window reports them;
// the next GUIManager::update delivers them.
class QueuedInput
{
protected:
    static GUIManager* gui() { return qobject_cast<GUIManager*>(GUIManager::instance()); }

    // Queues a real mouse event at the screen position, as the render window reports it.
    static void mouse(QEvent::Type type, qreal x, qreal y, Qt::MouseButton button = Qt::LeftButton)
    {
        Qt::MouseButtons buttons = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
        if (type == QEvent::MouseMove)
            button = Qt::NoButton;
        const QMouseEvent e(type, QPointF(x, y), QPointF(x, y), button, buttons, Qt::NoModifier);
        gui()->addMouseEvent(&e);
    }

    static void moveTo(qreal x, qreal y) { mouse(QEvent::MouseMove, x, y); }
    static void press(qreal x, qreal y) { mouse(QEvent::MouseButtonPress, x, y); }
    static void release(qreal x, qreal y) { mouse(QEvent::MouseButtonRelease, x, y); }

    // A click: press and release at one position.
    static void click(qreal x, qreal y)
    {
        press(x, y);
        release(x, y);
    }

    static void key(QEvent::Type type, int code, bool autoRepeat = false)
    {
        const QKeyEvent e(type, code, Qt::NoModifier, QString(), autoRepeat);
        gui()->addKeyEvent(&e);
    }
};

// A GUI manager for each test, without a render system, and widget files on disk.
class GuiTest : public testing::Test, protected QueuedInput
{
protected:
    void SetUp() override { GUIManager::create(); }
    void TearDown() override { GUIManager::destroy(); }

    // Writes a widget file of the widget elements and loads it; returns its path.
    QString loadWidgets(const QByteArray& widgets)
    {
        const QString path = dir.filePath(QString("widgets%1.xml").arg(files++));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(widgetFile(widgets));
        file.close();
        GUIManager::loadWidgetFile(path, false);
        return path;
    }

    // The GUI's part of one engine tick: deliver the queued input and update the widgets.
    static void tick(float dt = 0.02f) { GUIManager::update(dt); }

    QTemporaryDir dir;
    int files = 0;
    QStringList log;
};
