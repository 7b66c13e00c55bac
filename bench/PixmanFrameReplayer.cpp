/*
 * Replays a recorded frame through pixman. The constructor turns each recorded quad into a source
 * image, a clipped target area and a source offset, leaving out quads that show nothing, so that
 * draw() is one composite per quad after an optional clear. The wrapped pixman images point into
 * QImage pixels, which have to stay in place while the replayer lives.
 */
#include "PixmanFrameReplayer.h"

#include <QTransform>

#include <pixman.h>


using namespace bench;

namespace {

// A pixman image over the pixels of the rectangle of image, which must outlive it.
pixman_image_t* wrap(const QImage& image, const QRect& rect)
{
    const bool hasAlpha = image.format() != QImage::Format_RGB32;
    // The pointer starts at the rectangle's first pixel but the stride stays that of the whole
    // image, so a step to the next row skips the pixels beside the rectangle.
    auto* bits = reinterpret_cast<const uint32_t*>(image.constScanLine(rect.y())) + rect.x();
    return pixman_image_create_bits(hasAlpha ? PIXMAN_a8r8g8b8 : PIXMAN_x8r8g8b8, rect.width(),
                                    rect.height(), const_cast<uint32_t*>(bits),
                                    int(image.bytesPerLine()));
}

} // namespace

PixmanFrameReplayer::PixmanFrameReplayer(const RecordedFrame& frame, QSize size)
    : sources(frame), target(size, QImage::Format_RGB32)
{
    targetImage = wrap(target, target.rect());
    clears = !sources.hideFrame(frame, target.rect());
    for (const RecordedQuad& recorded : frame.quads) {
        Quad quad;
        if (prepare(recorded, &quad))
            quads.push_back(quad);
    }
}

PixmanFrameReplayer::~PixmanFrameReplayer()
{
    for (const Quad& quad : quads)
        pixman_image_unref(quad.source);
    pixman_image_unref(targetImage);
}

bool PixmanFrameReplayer::prepare(const RecordedQuad& recorded, Quad* quad)
{
    quad->area = recorded.screenRect().intersected(target.rect());
    if (quad->area.isEmpty())
        return false;
    if (recorded.texture < 0) {
        const QRgb premultiplied = qPremultiply(recorded.colour);
        // Times 257 widens 8 bits to 16 exactly: 255 becomes 65535 and 128 becomes 32896.
        const pixman_color_t colour = {quint16(qRed(premultiplied) * 257),
                                       quint16(qGreen(premultiplied) * 257),
                                       quint16(qBlue(premultiplied) * 257),
                                       quint16(qAlpha(premultiplied) * 257)};
        quad->source = pixman_image_create_solid_fill(&colour);
        return true;
    }
    const QImage& image = sources.imageOf(recorded);
    QRect source;
    QPoint at;
    if (recorded.isPlainCopy(image.size(), &source, &at)) {
        quad->source = wrap(image, source);
        quad->area = QRect(at, source.size()).intersected(target.rect());
        // Clipping at the left or top moves the start inside the source: a 32-wide copy at x = -10
        // gets an area 22 wide at x = 0 and reads from source column 10.
        quad->sourceOrigin = quad->area.topLeft() - at;
        return !quad->area.isEmpty();
    }
    source = recorded.sourceRect(image.size());
    QTransform toScreen;
    if (source.isEmpty() || !recorded.texelToScreen(&toScreen))
        return false;
    quad->source = wrap(image, source);
    // Texel space with the source rectangle's corner at the origin, as the sub-image sees it.
    const QTransform fromSubImage = QTransform::fromTranslate(source.x(), source.y()) * toScreen;
    // pixman maps target pixels back to the source, hence the inverse. QTransform multiplies row
    // vectors and pixman column vectors, so m21 goes to row 0, column 1 and m12 to row 1, column
    // 0.
    const QTransform back = fromSubImage.inverted();
    pixman_f_transform inverse;
    inverse.m[0][0] = back.m11();
    inverse.m[0][1] = back.m21();
    inverse.m[0][2] = back.dx();
    inverse.m[1][0] = back.m12();
    inverse.m[1][1] = back.m22();
    inverse.m[1][2] = back.dy();
    inverse.m[2][0] = inverse.m[2][1] = 0.0;
    inverse.m[2][2] = 1.0;
    pixman_transform transform;
    pixman_transform_from_pixman_f_transform(&transform, &inverse);
    pixman_image_set_transform(quad->source, &transform);
    pixman_image_set_filter(quad->source, recorded.smooth ? PIXMAN_FILTER_BILINEAR : PIXMAN_FILTER_NEAREST,
                            nullptr, 0);
    // The area is a bounding box: its pixels outside a turned quad sample beyond the source, read
    // as transparent and leave the target unchanged.
    pixman_image_set_repeat(quad->source, PIXMAN_REPEAT_NONE);
    quad->transformed = true;
    // The transform expects frame coordinates, so the offset is the area's own position.
    quad->sourceOrigin = quad->area.topLeft();
    return true;
}

void PixmanFrameReplayer::draw()
{
    // pixman_fill takes its stride in 32-bit words, whereas wrap passes bytes.
    if (clears)
        pixman_fill(reinterpret_cast<uint32_t*>(target.bits()), int(target.bytesPerLine() / 4), 32,
                    0, 0, target.width(), target.height(), 0xFF000000);
    for (const Quad& quad : quads)
        pixman_image_composite32(PIXMAN_OP_OVER, quad.source, nullptr, targetImage,
                                 quad.sourceOrigin.x(), quad.sourceOrigin.y(), 0, 0, quad.area.x(),
                                 quad.area.y(), quad.area.width(), quad.area.height());
}
