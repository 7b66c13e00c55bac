// The scene tool's colour grade, tried on real pictures: clip art drawn in bright colours comes
// out nearer grey, tinted by the room's light, shaded toward the bottom, with its outline kept;
// and the layout list's grade line is read or refused.
#include "SceneGrade.h"
#include "SceneLayout.h"

#include <QTemporaryDir>
#include <QTextStream>
#include <gtest/gtest.h>

namespace {

// A picture of one colour with a transparent left column, as clip art's edge is.
QImage flatPicture(const QColor& colour, int size = 8)
{
    QImage picture(size, size, QImage::Format_ARGB32);
    picture.fill(colour);
    for (int y = 0; y < size; ++y)
        picture.setPixel(0, y, qRgba(0, 0, 0, 0));
    return picture;
}

// How far the colour's channels spread: 0 for grey.
int spread(QRgb c)
{
    return std::max({qRed(c), qGreen(c), qBlue(c)}) - std::min({qRed(c), qGreen(c), qBlue(c)});
}

bool readLayout(const QString& text, SceneLayout& layout)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath("level_9_9.txt");
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream(&file) << text;
    file.close();
    return layout.read(fileName);
}

} // namespace

TEST(SceneGradeTest, ABrightYellowTakesTheRoomsLightAndLosesMostOfItsColour)
{
    const QImage lemon = flatPicture(QColor(250, 230, 20));
    const SceneGrade courtyard(0.5, QColor(240, 220, 180), QColor(60, 40, 30), 0.0);
    const QImage graded = courtyard.apply(lemon);
    ASSERT_EQ(graded.size(), lemon.size());
    const QRgb before = lemon.pixel(4, 4);
    const QRgb after = graded.pixel(4, 4);
    EXPECT_LT(spread(after), spread(before) * 0.6);
    EXPECT_LT(qRed(after), qRed(before));
    // Still a yellow: red and green well above blue.
    EXPECT_GT(qGreen(after), qBlue(after) + 40);
    // White turns into the light's colour itself.
    const QRgb white = courtyard.apply(flatPicture(Qt::white)).pixel(4, 4);
    EXPECT_EQ(QColor(white), QColor(240, 220, 180));
}

TEST(SceneGradeTest, TheShadowDeepensTowardTheBottomOnly)
{
    const SceneGrade hall(1.0, Qt::white, QColor(40, 20, 60), 0.5);
    const QImage graded = hall.apply(flatPicture(QColor(200, 200, 200), 20));
    const QRgb top = graded.pixel(10, 0);
    const QRgb middle = graded.pixel(10, 10);
    const QRgb bottom = graded.pixel(10, 19);
    EXPECT_GE(qRed(top), 198);
    EXPECT_GT(qRed(top), qRed(middle));
    EXPECT_GT(qRed(middle), qRed(bottom));
    // Half the shadow's colour at the bottom row, less a little for the row's middle.
    EXPECT_NEAR(qRed(bottom), 200 * (0.5 + 0.5 * 40 / 255.0), 6);
    EXPECT_LT(qGreen(bottom), qBlue(bottom));
}

TEST(SceneGradeTest, TheOutlineAndTransparencyStayAsTheyAre)
{
    QImage picture = flatPicture(QColor(30, 160, 40));
    picture.setPixel(3, 3, qRgba(30, 160, 40, 100));
    const QImage graded = SceneGrade(0.3, QColor(200, 190, 170), QColor(0, 0, 0), 0.6).apply(picture);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            EXPECT_EQ(qAlpha(graded.pixel(x, y)), qAlpha(picture.pixel(x, y))) << x << "," << y;
}

TEST(SceneGradeTest, WithoutAGradeLineTheLayoutKeepsTheDrawingsColours)
{
    SceneLayout layout;
    ASSERT_TRUE(readLayout("clutter box 1 2\n", layout)) << qPrintable(layout.error());
    const QImage picture = flatPicture(QColor(250, 30, 160));
    EXPECT_EQ(layout.grade().apply(picture), picture);
}

TEST(SceneGradeTest, TheLayoutsGradeLineIsReadOrRefused)
{
    struct Case
    {
        const char* line;
        bool read;
    };
    const Case cases[] = {
        {"grade 0.5 f0dcb4 3c2c20 0.4", true},
        {"grade 0.5 f0dcb4 3c2c20 0.4 # a comment", true},
        {"grade 0.5 f0dcb4 3c2c20", false},
        {"grade 0.5 f0dcb4 3c2c20 0.4 1", false},
        {"grade 1.5 f0dcb4 3c2c20 0.4", false},
        {"grade 0.5 f0dcb4 3c2c20 -0.1", false},
        {"grade 0.5 orange 3c2c20 0.4", false},
        {"grade 0.5 f0dcb4 3c2c2 0.4", false},
        {"grade 0.5 f0dcb4 3c2c2g 0.4", false},
    };
    for (const Case& c : cases) {
        SceneLayout layout;
        EXPECT_EQ(readLayout(QString(c.line) + "\nclutter box 1 2\n", layout), c.read) << c.line;
        if (!c.read) {
            EXPECT_TRUE(layout.error().contains(":1: ")) << qPrintable(layout.error());
        }
    }
    SceneLayout layout;
    ASSERT_TRUE(readLayout("grade 0 ffffff 000000 0\n", layout));
    const QRgb grey = layout.grade().apply(flatPicture(QColor(250, 30, 160))).pixel(4, 4);
    EXPECT_LE(spread(grey), 1);
}

// A colour written as style sheets write it starts a comment; the refusal says so, as it does not
// for a line that is short without one.
TEST(SceneGradeTest, AGradeCutShortByAHashSaysThatTheHashStartsAComment)
{
    const QString hint = "\"#\" starts a comment";
    SceneLayout layout;
    EXPECT_FALSE(readLayout("grade 0.4 #f0dcb8 3a2e22 0.5\n", layout));
    EXPECT_TRUE(layout.error().contains(":1: a grade is ")) << qPrintable(layout.error());
    EXPECT_TRUE(layout.error().contains(hint)) << qPrintable(layout.error());
    EXPECT_FALSE(readLayout("grade 0.4 f0dcb8 3a2e22\n", layout));
    EXPECT_FALSE(layout.error().contains(hint)) << qPrintable(layout.error());
}
