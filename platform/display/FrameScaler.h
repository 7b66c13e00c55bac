#pragma once

#include <QImage>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <vector>

// Scales frames into a picture of a given size with bilinear filtering in fixed-point
// arithmetic. Every picture pixel is a function of its own coordinates and of the frame's
// pixels only: its source position comes from tables made once per pair of sizes (a left
// column and a weight for each picture column, a top row and a weight for each picture row),
// so rescaling a part of the picture gives exactly the pixels that scaling the whole gives.
// That lets a window scale only the parts of a frame that change, into a picture kept here or
// straight into its own image (scaleInto).
//
// A picture pixel at (x, y) samples the frame at ((x + 0.5) * frame / picture - 0.5) on each
// axis, clamped to the frame, and blends the two nearest columns and rows with weights in
// 1/256 steps. The same size on both axes is a plain copy. Frames are 32-bit images
// (Format_RGB32, or ARGB32 whose channels are all blended alike); others are converted. The
// loops run eight pixels a step with AVX2 where the processor has it, four with SSE2 elsewhere;
// both give the same pixels.
class FrameScaler
{
public:
    // Sets the size of the picture; a new size forgets the picture, so that the next scale
    // makes it whole.
    void setPictureSize(const QSize& size);

    // The size of the picture, as set.
    QSize pictureSize() const { return pictureSize_; }

    // The size of the frame the picture was scaled from; empty while it holds none.
    QSize frameSize() const { return hasPicture() ? frameSize_ : QSize(); }

    // True when the picture holds a whole frame scaled (scale has run since the picture size
    // was set and reset was not called since).
    bool hasPicture() const { return !picture_.isNull(); }

    // Forgets the picture: the next scale makes it whole.
    void reset();

    // Rescales the picture's pixels that depend on the frame's pixels inside framePart and
    // returns the rectangle of the picture rescaled. The rest of the picture is kept, so it
    // must hold a scaling of a frame that equals frame outside framePart. When the picture
    // holds none or was made from a frame of another size, the whole frame is scaled and the
    // whole picture returned. Nothing is done (an empty rectangle returned) for an empty
    // picture size, a null frame or a part outside the frame.
    QRect scale(const QImage& frame, const QRect& framePart);

    // Scales the whole frame; returns the whole picture's rectangle (empty when none).
    QRect scale(const QImage& frame);

    // Scales the frame into the rectangle area of the picture, writing the pixels into target
    // (a 32-bit image) with the picture's top-left corner at origin: exactly the pixels scale()
    // gives there, without keeping a picture. area is cut to the picture and, moved by origin,
    // to target. Returns the rectangle of the picture written (empty when none).
    QRect scaleInto(const QImage& frame, const QRect& area, QImage* target, const QPoint& origin);

    // Makes the tables for frames of frameSize (pictureRect then uses them), forgetting a
    // picture of another frame size.
    void prepare(const QSize& frameSize);

    // The picture scaled last: a Format_RGB32 image of the picture size; null while none.
    const QImage& picture() const { return picture_; }

    // The rectangle of the picture whose pixels depend on the frame's pixels inside framePart
    // when a frame of frameSize is scaled to this picture size: conservative (it may hold a
    // few pixels more) and clamped to the picture; empty when framePart misses the frame.
    QRect pictureRect(const QRect& framePart, const QSize& frameSize) const;

    // The same for any picture size.
    static QRect pictureRect(const QRect& framePart, const QSize& frameSize,
                             const QSize& pictureSize);

    // For tests: lets every scaler use AVX2 where the processor has it (allowed, the default)
    // or makes them use SSE2 alone; both give the same pixels. Returns whether AVX2 is in use.
    static bool setAvx2Allowed(bool allowed);

private:
    // Where each picture pixel along one axis samples the frame: the first of the two frame
    // pixels it blends and the second one's weight in 1/256 (0 to 255).
    struct Axis
    {
        std::vector<int> first;
        std::vector<std::uint16_t> weight;
        // The first picture pixel that takes the frame's last pixel alone (weight 0).
        int blendEnd = 0;

        // The sampling of frameLength pixels by pictureLength pixels.
        static Axis make(int frameLength, int pictureLength);

        // The picture pixels [begin, end) whose blended frame pixels meet [frameBegin, frameEnd).
        void affected(int frameBegin, int frameEnd, int frameLength, int& begin, int& end) const;
    };

    // The picture rectangle whose pixels blend frame pixels inside framePart, with the tables
    // given, or made here when null.
    static QRect affectedRect(const QRect& framePart, const QSize& frameSize,
                              const QSize& pictureSize, const Axis* columnAxis,
                              const Axis* rowAxis);
    void makeTables(const QSize& frameSize);
    // Scales (or copies, at the same size) the picture's area of frame into out, the picture's
    // pixel (x, y) at out's (x, y) + origin.
    void scaleRows(const QImage& frame, const QRect& area, QImage* out, const QPoint& origin);
    void copyRows(const QImage& frame, const QRect& area, QImage* out, const QPoint& origin);
    // A frame row scaled along the row over the area's columns (indexed by picture column):
    // kept from the area's rows before, else made in place of a row other than keptRow (with
    // the AVX2 loops when avx2).
    const std::uint32_t* scaledFrameRow(const QImage& frame, int frameRow, const QRect& area,
                                        int keptRow, bool avx2);

    // A frame row scaled along the row, for the picture's columns being rescaled.
    struct ScaledRow
    {
        int frameRow = -1;
        std::vector<std::uint32_t> pixels;
    };

    QSize pictureSize_;
    QSize frameSize_;
    QImage picture_;
    Axis columns;
    Axis rows;
    // Each picture column's weights for the SSE2 loop, as eight 16-bit lanes: four of the left
    // frame pixel's weight (256 - weight) and four of the right one's, one lane per channel.
    std::vector<std::uint16_t> columnWeights;
    // The last two frame rows scaled, each as long as the picture's rows.
    ScaledRow scaledRows[2];
};
