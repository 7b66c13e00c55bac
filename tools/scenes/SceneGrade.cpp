/*
 * Turns the four words of a grade into numbers and colours, then tints pictures with them. Parsing
 * works on a scratch grade that replaces the current one only after every word has passed.
 * Applying reads the grade without changing it and works on a converted copy, so one grade serves
 * many pictures.
 */
#include "SceneGrade.h"

#include <algorithm>

namespace {

int channel(double value)
{
    return std::clamp(int(value + 0.5), 0, 255);
}

// A "nan" fails both comparisons and is refused with the numbers out of range. The share is
// overwritten even on failure, so callers pass a scratch value.
bool readShare(const QString& word, double& share)
{
    bool ok = false;
    share = word.toDouble(&ok);
    return ok && share >= 0.0 && share <= 1.0;
}

bool readColour(const QString& word, QColor& colour)
{
    bool ok = false;
    const uint rgb = word.toUInt(&ok, 16);
    colour = QColor::fromRgb(rgb);
    // The length test refuses short forms: "fff" is a valid hexadecimal number, but not six
    // digits.
    return ok && word.size() == 6;
}

} // namespace

SceneGrade::SceneGrade(double saturation, const QColor& light, const QColor& shadow,
                       double shadowShare)
    : saturation(saturation)
    , light(light)
    , shadow(shadow)
    , shadowShare(shadowShare)
{
}

bool SceneGrade::parse(const QStringList& words, QString& error)
{
    if (words.size() != 4) {
        error = QStringLiteral("a grade is \"<saturation> <light> <shadow> <shadow share>\"");
        return false;
    }
    SceneGrade read;
    if (!readShare(words[0], read.saturation) || !readShare(words[3], read.shadowShare)) {
        error = QStringLiteral("a grade's saturation and shadow share lie from 0 to 1");
        return false;
    }
    if (!readColour(words[1], read.light) || !readColour(words[2], read.shadow)) {
        error = QStringLiteral("a grade's colours are written \"rrggbb\"");
        return false;
    }
    *this = read;
    return true;
}

QImage SceneGrade::apply(const QImage& picture) const
{
    if (picture.isNull())
        return picture;
    // This format keeps colours unmultiplied by alpha, so half-transparent edges grade like solid
    // pixels, and its 32-bit pixels allow the QRgb cast below.
    QImage graded = picture.convertToFormat(QImage::Format_ARGB32);
    const double lit[3] = {light.redF(), light.greenF(), light.blueF()};
    const double shade[3] = {shadow.redF(), shadow.greenF(), shadow.blueF()};
    const int height = graded.height();
    for (int y = 0; y < height; ++y) {
        // The shadow's weight grows with the square of the depth: a touch low down, none on top.
        const double depth = (y + 0.5) / height;
        // With 100 rows and a share of 0.4, the bottom row has depth 0.995 and weight about 0.396.
        const double weight = shadowShare * depth * depth;
        auto* line = reinterpret_cast<QRgb*>(graded.scanLine(y));
        for (int x = 0; x < graded.width(); ++x) {
            const QRgb pixel = line[x];
            const double colour[3] = {double(qRed(pixel)), double(qGreen(pixel)),
                                      double(qBlue(pixel))};
            const double grey = 0.299 * colour[0] + 0.587 * colour[1] + 0.114 * colour[2];
            int out[3];
            for (int c = 0; c < 3; ++c) {
                // For colour 200, grey 100, saturation 0.4 and light 0.5 this gives (100 + 40) *
                // 0.5 = 70; weight 0.4 and shade 0.25 then scale it by 0.7 to 49.
                const double toned = (grey + saturation * (colour[c] - grey)) * lit[c];
                out[c] = channel(toned * (1.0 - weight + weight * shade[c]));
            }
            line[x] = qRgba(out[0], out[1], out[2], qAlpha(pixel));
        }
    }
    return graded;
}
