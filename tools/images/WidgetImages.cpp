#include "WidgetImages.h"

#include "ImageWriter.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

const int buttonWidth = 160;
const int buttonHeight = 40;
const int toggleSize = 32;

// Face colours of the button frames: normal, under the pointer, pressed, disabled.
const QColor buttonFaces[] = {QColor(52, 92, 150), QColor(78, 126, 196), QColor(34, 62, 108),
                              QColor(110, 110, 116)};

QImage transparentImage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// A rounded button face with a light rim, lit from above; a pressed face is lit from below.
QImage drawButton(const QColor& face, bool pressed)
{
    QImage image = transparentImage(buttonWidth, buttonHeight);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient shade(0, 0, 0, buttonHeight);
    shade.setColorAt(pressed ? 1.0 : 0.0, face.lighter(135));
    shade.setColorAt(pressed ? 0.0 : 1.0, face.darker(130));
    painter.setBrush(shade);
    painter.setPen(QPen(QColor(225, 215, 185), 2));
    painter.drawRoundedRect(QRectF(1, 1, buttonWidth - 2, buttonHeight - 2), 9, 9);
    return image;
}

// A check box: a light square, framed brighter under the pointer, with a green tick when on;
// the disabled frame is grey.
QImage drawToggle(bool on, bool hover, bool disabled)
{
    QImage image = transparentImage(toggleSize, toggleSize);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor frame = disabled ? QColor(120, 120, 120) : hover ? QColor(250, 210, 90)
                                                                  : QColor(200, 170, 110);
    painter.setPen(QPen(frame, 3));
    painter.setBrush(disabled ? QColor(170, 170, 170) : QColor(245, 238, 220));
    painter.drawRoundedRect(QRectF(2.5, 2.5, toggleSize - 5, toggleSize - 5), 5, 5);
    if (on) {
        painter.setPen(QPen(QColor(40, 140, 60), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(QPolygonF({QPointF(8, 16), QPointF(14, 23), QPointF(25, 9)}));
    }
    return image;
}

// A parchment-coloured box of the size with a dark frame and an inner line.
QImage drawDialogBox(const QSizeF& size)
{
    QImage image = transparentImage(int(size.width()), int(size.height()));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient paper(0, 0, 0, size.height());
    paper.setColorAt(0.0, QColor(236, 224, 196));
    paper.setColorAt(1.0, QColor(214, 196, 160));
    painter.setBrush(paper);
    painter.setPen(QPen(QColor(84, 58, 34), 4));
    painter.drawRoundedRect(QRectF(2, 2, size.width() - 4, size.height() - 4), 14, 14);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(150, 120, 80), 1));
    painter.drawRoundedRect(QRectF(10.5, 10.5, size.width() - 21, size.height() - 21), 9, 9);
    return image;
}

// A dark inset for typed text.
QImage drawTextFieldBack()
{
    QImage image = transparentImage(240, 32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(40, 34, 30));
    painter.setPen(QPen(QColor(120, 96, 64), 2));
    painter.drawRoundedRect(QRectF(1, 1, 238, 30), 5, 5);
    return image;
}

} // namespace

void writeWidgetImages(ImageWriter& writer)
{
    for (int frame = 0; frame < 4; ++frame)
        writer.write(QString("sprites/controls/button_%1.png").arg(frame),
                     drawButton(buttonFaces[frame], frame == 2));
    for (int frame = 0; frame < 5; ++frame)
        writer.write(QString("sprites/controls/toggle_%1.png").arg(frame),
                     drawToggle(frame == 2 || frame == 3, frame == 1 || frame == 3, frame == 4));
    writer.write("sprites/controls/dialog_box.png", drawDialogBox(QSizeF(400, 220)));
    writer.write("sprites/controls/journal_page.png", drawDialogBox(QSizeF(640, 480)));
    writer.write("sprites/controls/text_field.png", drawTextFieldBack());
}
