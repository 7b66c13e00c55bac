/*
 * Reads a layout list line by line into entries, surfaces and one grade. Each line loses its
 * comment, is split into words and goes to the branch or helper for its first word. Helpers leave
 * a bare reason in the shared failure text, and the reading loop puts file name and line number
 * before it. The first bad line ends the read.
 */
#include "SceneLayout.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

bool SceneLayout::read(const QString& fileName)
{
    level = QFileInfo(fileName).completeBaseName();
    // Results of an earlier read are dropped first, so a reused object does not mix two lists.
    list.clear();
    surfaceList.clear();
    colourGrade = SceneGrade();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        failure = fileName + ": cannot be read";
        return false;
    }
    QTextStream in(&file);
    for (int number = 1; !in.atEnd(); ++number) {
        if (!parseLine(in.readLine())) {
            failure = QStringLiteral("%1:%2: %3").arg(fileName).arg(number).arg(failure);
            return false;
        }
    }
    return true;
}

bool SceneLayout::parseLine(const QString& line)
{
    const QString text = line.section(QLatin1Char('#'), 0, 0).trimmed();
    if (text.isEmpty())
        return true;
    const QStringList words = text.split(QRegularExpression(QStringLiteral("\\s+")));
    // The text is trimmed and not empty, so there is a first word and no word is empty.
    const QString& kind = words.first();
    // The '#' is looked for in the uncut line, since the words no longer show whether a comment
    // was removed.
    if (kind == QLatin1String("grade"))
        return parseGrade(words, line.contains(QLatin1Char('#')));
    if (kind == QLatin1String("surface"))
        return parseSurface(words);
    Entry entry;
    // Both flags start true so that an object, which has no position, passes the check below.
    bool xOk = true;
    bool yOk = true;
    if (kind == QLatin1String("clutter") && words.size() == 4) {
        entry.kind = Entry::Clutter;
        entry.art = words[1];
        entry.x = words[2].toInt(&xOk);
        entry.y = words[3].toInt(&yOk);
    } else if (kind == QLatin1String("item") && words.size() == 6) {
        entry.kind = Entry::Item;
        entry.id = words[1];
        entry.art = words[2];
        entry.x = words[3].toInt(&xOk);
        entry.y = words[4].toInt(&yOk);
        entry.category = words[5];
    } else if (kind == QLatin1String("object") && words.size() == 2) {
        entry.kind = Entry::Object;
        entry.id = words[1];
    } else {
        failure = QStringLiteral("malformed line \"%1\"").arg(text);
        return false;
    }
    if (!xOk || !yOk) {
        failure = QStringLiteral("malformed position in \"%1\"").arg(text);
        return false;
    }
    list.append(entry);
    return true;
}

// A full grade line has five words, its kind included. "grade 0.6 #f0dcb4 3c2c20 0.4" is cut to
// two, so the hint is added; with five words left, the comment is not to blame.
bool SceneLayout::parseGrade(const QStringList& words, bool commentCut)
{
    if (colourGrade.parse(words.mid(1), failure))
        return true;
    // A colour written "#f0dcb8", as style sheets write it, starts a comment: the words from it
    // on are gone, and only a hint at the '#' tells the maker why the line is short.
    if (commentCut && words.size() < 5)
        failure += QStringLiteral(" (\"#\" starts a comment, so nothing after it is read: write "
                                  "the colours without \"#\")");
    return false;
}

bool SceneLayout::parseSurface(const QStringList& words)
{
    bool ok = words.size() == 5 || words.size() == 6;
    int numbers[4] = {};
    // A wrong word count makes ok false before the loop, so a long line cannot run past the four
    // numbers. The first word that is no integer ends the loop too.
    for (int i = 2; ok && i < words.size(); ++i)
        numbers[i - 2] = words[i].toInt(&ok);
    if (!ok || numbers[1] < numbers[0]) {
        failure = QStringLiteral("a surface is \"<name> <left> <right> <top> [<bottom>]\"");
        return false;
    }
    // A board is a band without height: "surface shelf 10 90 200" gets top and bottom 200, so
    // users of a surface need no special case.
    const int bottom = words.size() == 6 ? numbers[3] : numbers[2];
    if (bottom < numbers[2]) {
        failure = QStringLiteral("a surface's bottom lies below its top");
        return false;
    }
    surfaceList.append({words[1], numbers[0], numbers[1], numbers[2], bottom});
    return true;
}
