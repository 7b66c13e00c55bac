/*
 * Converts tuple text, or texts already separated, into vectors of float, int or unsigned
 * components. The one-text functions go through parseTuple, which cuts the text with splitTuple
 * and hands the parts to convertAll; the functions with several texts fill an array and call
 * convertAll directly. Each component is converted by the parseValue overload for its type, so
 * both forms accept the same numbers.
 */
#include "engine/core/TupleParsers.h"

#include "engine/core/ValueParsers.h"

#include <QStringList>

namespace {

// Converts texts[0..n) into the components of V in order; all zeros on the first failure.
template <typename V, typename T, int N>
V convertAll(const QString (&texts)[N], bool* ok)
{
    V result;
    for (int i = 0; i < N; ++i) {
        T value{};
        if (!parseValue(texts[i], &value)) {
            if (ok)
                *ok = false;
            // A fresh vector, not result, so components converted before the failure are dropped:
            // "(1, x)" gives (0, 0).
            return V();
        }
        // N must equal the component count of V: operator[] sends an index past the end to the
        // last component, so a larger N would overwrite it.
        result[i] = value;
    }
    if (ok)
        *ok = true;
    return result;
}

template <typename V, typename T, int N>
V parseTuple(const QString& text, bool* ok)
{
    QStringList parts;
    if (!splitTuple(text, N, &parts)) {
        if (ok)
            *ok = false;
        return V();
    }
    // splitTuple succeeded, so parts holds exactly N texts and at(i) stays in range.
    QString texts[N];
    for (int i = 0; i < N; ++i)
        texts[i] = parts.at(i);
    return convertAll<V, T, N>(texts, ok);
}

} // namespace

bool splitTuple(const QString& text, int count, QStringList* parts)
{
    parts->clear();
    if (!text.startsWith(QLatin1Char('(')) || !text.endsWith(QLatin1Char(')')) || text.size() < 2)
        return false;
    // Empty parts are kept so that they count: "(1,,2)" gives three parts and fails for a count of
    // 2 instead of reading as (1, 2). Spaces stay in the parts, "(1, 2)" giving "1" and " 2".
    const QStringList split = text.mid(1, text.size() - 2).split(QLatin1Char(','), Qt::KeepEmptyParts);
    // parts is filled only after this check, so a caller finds either count texts or none.
    if (split.size() != count)
        return false;
    *parts = split;
    return true;
}

Float4 parseFloat4(QString text, bool* ok) { return parseTuple<Float4, float, 4>(text, ok); }
UInt4 parseUInt4(QString text, bool* ok) { return parseTuple<UInt4, unsigned int, 4>(text, ok); }
Int4 parseInt4(QString text, bool* ok) { return parseTuple<Int4, int, 4>(text, ok); }
Float3 parseFloat3(QString text, bool* ok) { return parseTuple<Float3, float, 3>(text, ok); }
UInt3 parseUInt3(QString text, bool* ok) { return parseTuple<UInt3, unsigned int, 3>(text, ok); }
Int3 parseInt3(QString text, bool* ok) { return parseTuple<Int3, int, 3>(text, ok); }
Float2 parseFloat2(QString text, bool* ok) { return parseTuple<Float2, float, 2>(text, ok); }
UInt2 parseUInt2(QString text, bool* ok) { return parseTuple<UInt2, unsigned int, 2>(text, ok); }
Int2 parseInt2(QString text, bool* ok) { return parseTuple<Int2, int, 2>(text, ok); }

Float4 parseFloat4(QString a, QString b, QString c, QString d, bool* ok)
{
    const QString texts[4] = {a, b, c, d};
    return convertAll<Float4, float, 4>(texts, ok);
}

UInt4 parseUInt4(QString a, QString b, QString c, QString d, bool* ok)
{
    const QString texts[4] = {a, b, c, d};
    return convertAll<UInt4, unsigned int, 4>(texts, ok);
}

Int4 parseInt4(QString a, QString b, QString c, QString d, bool* ok)
{
    const QString texts[4] = {a, b, c, d};
    return convertAll<Int4, int, 4>(texts, ok);
}

Float3 parseFloat3(QString a, QString b, QString c, bool* ok)
{
    const QString texts[3] = {a, b, c};
    return convertAll<Float3, float, 3>(texts, ok);
}

UInt3 parseUInt3(QString a, QString b, QString c, bool* ok)
{
    const QString texts[3] = {a, b, c};
    return convertAll<UInt3, unsigned int, 3>(texts, ok);
}

Int3 parseInt3(QString a, QString b, QString c, bool* ok)
{
    const QString texts[3] = {a, b, c};
    return convertAll<Int3, int, 3>(texts, ok);
}

Float2 parseFloat2(QString a, QString b, bool* ok)
{
    const QString texts[2] = {a, b};
    return convertAll<Float2, float, 2>(texts, ok);
}

UInt2 parseUInt2(QString a, QString b, bool* ok)
{
    const QString texts[2] = {a, b};
    return convertAll<UInt2, unsigned int, 2>(texts, ok);
}

Int2 parseInt2(QString a, QString b, bool* ok)
{
    const QString texts[2] = {a, b};
    return convertAll<Int2, int, 2>(texts, ok);
}
