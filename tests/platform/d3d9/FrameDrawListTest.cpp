#include "platform/d3d9/FrameDrawList.h"

#include <QRegion>
#include <QSize>

#include <gtest/gtest.h>

namespace {

const QSize frameSize(1024, 768);

// Records a frame: a fill of the whole buffer, then a quad over each rectangle.
FrameDrawList::Change endFrame(FrameDrawList& list, const std::vector<QRectF>& quads)
{
    list.addClear(QRect(QPoint(0, 0), frameSize), 0xFF000000u, true);
    const RasterState state;
    for (const QRectF& quad : quads) {
        std::vector<RasterVertex> corners(4);
        corners[0].x = quad.left();
        corners[0].y = quad.top();
        corners[1].x = quad.right();
        corners[1].y = quad.top();
        corners[2].x = quad.left();
        corners[2].y = quad.bottom();
        corners[3].x = quad.right();
        corners[3].y = quad.bottom();
        list.addDraw(D3DPT_TRIANGLESTRIP, 2, D3DCULL_NONE, QRect(QPoint(0, 0), frameSize), state,
                     0, corners, std::vector<char>(4, 1));
    }
    return list.endFrame(frameSize);
}

QRegion partsOf(const FrameDrawList& list)
{
    QRegion region;
    for (const QRect& part : list.changedParts())
        region += part;
    return region;
}

qint64 areaOf(const QRegion& region)
{
    qint64 area = 0;
    for (const QRect& rect : region)
        area += qint64(rect.width()) * rect.height();
    return area;
}

} // namespace

// The changed parts hold every pixel that a changed draw reaches in either frame, and little
// more: a small quad moving changes two small parts, not its rows; forty scattered quads give
// few parts that still leave most of the frame alone; a draw added or gone (a caret, a
// particle) changes its own part, not the frame.
TEST(FrameDrawListTest, ChangedPartsHoldWhatTheChangedDrawsReachAndLittleMore)
{
    const QRectF still(10, 10, 40, 20);
    const QRectF other(500, 600, 40, 20);
    const QRectF moving(100.5, 250.25, 30, 30);
    const QRectF moved(600.5, 250.25, 30, 30);
    const QRectF caret(300, 400, 2, 16);
    std::vector<QRectF> scattered{still};
    std::vector<QRectF> shifted{still};
    for (int i = 0; i < 40; ++i) {
        scattered.emplace_back(20 + i * 23, 100 + (i * 37) % 600, 6, 6);
        shifted.push_back(scattered.back().translated(0.5, 0));
    }
    std::vector<QRectF> changedBetween(scattered.begin() + 1, scattered.end());
    std::vector<QRectF> withScattered = scattered;
    withScattered.push_back(other);
    std::vector<QRectF> changedScattered = changedBetween;
    changedScattered.insert(changedScattered.end(), shifted.begin() + 1, shifted.end());
    struct Case
    {
        const char* name;
        std::vector<QRectF> before;
        std::vector<QRectF> after;
        std::vector<QRectF> changed; // inside the parts
        std::vector<QRectF> same;    // apart from them
        qint64 mostArea;
    };
    const std::vector<Case> cases = {
        {"moved along its rows", {still, moving, other}, {still, moved, other}, {moving, moved},
         {still, other}, 2 * 4 * 32 * 32},
        {"scattered quads", scattered, shifted, changedScattered, {still},
         qint64(frameSize.width()) * frameSize.height() / 2},
        {"a draw added between others", {still, other}, {still, caret, other}, {caret},
         {still, other}, 2 * 32 * 32},
        {"the last draw gone", {still, other, caret}, {still, other}, {caret}, {still, other},
         2 * 32 * 32},
        {"one draw more, the first moved", {moving, still, other}, {moved, still, other, caret},
         {moving, moved, caret}, {still, other}, 2 * 4 * 32 * 32 + 2 * 32 * 32},
        {"forty draws gone between others", withScattered, {still, other}, changedBetween,
         {still}, qint64(frameSize.width()) * frameSize.height() / 2},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        FrameDrawList list;
        endFrame(list, test.before);
        ASSERT_EQ(endFrame(list, test.after), FrameDrawList::Change::Parts);
        const QRegion parts = partsOf(list);
        EXPECT_LE(list.changedParts().size(), 32u);
        EXPECT_LE(areaOf(parts), test.mostArea);
        for (const QRectF& quad : test.same)
            EXPECT_FALSE(parts.intersects(quad.toAlignedRect())) << quad.x();
        for (const QRectF& quad : test.changed)
            EXPECT_EQ(parts.intersected(quad.toAlignedRect()), QRegion(quad.toAlignedRect()))
                << quad.x();
    }
}

// Frames that draw the same are the same frame; one after no frame, or with no fill of the
// whole buffer first, must be drawn whole.
TEST(FrameDrawListTest, EqualListsAreTheSameFrameAndOthersAreDrawnWhole)
{
    FrameDrawList list;
    const std::vector<QRectF> one{QRectF(5, 5, 10, 10)};
    EXPECT_EQ(endFrame(list, one), FrameDrawList::Change::All); // nothing before it
    EXPECT_EQ(endFrame(list, one), FrameDrawList::Change::None);
    list.addClear(QRect(0, 0, 10, 10), 0xFF000000u, false);
    EXPECT_EQ(list.endFrame(frameSize), FrameDrawList::Change::All);
}
