// Writes the widget and sprite-cache files of the sample game's scenes from their layout lists.
// Usage: generate_scenes <output folder> <clip-art folder> <layout list>...
// The clip-art folder holds the rendered drawings ("sprites/art/<art>.png"), which each scene
// takes graded into its own pictures. Layouts that break the scenes' rules (SceneRules) are
// refused, each broken rule named, and nothing is written.
// Usage: generate_scenes --measure <clip-art folder> <art>...
// prints, a line each, what the rules read of the drawings: size, foot and middle.
#include "SceneLayout.h"
#include "SceneRules.h"
#include "SceneWriter.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc >= 3 && qstrcmp(argv[1], "--measure") == 0) {
        SceneRules rules(QString::fromLocal8Bit(argv[2]));
        int unread = 0;
        for (int i = 3; i < argc; ++i) {
            const QString line = rules.measure(QString::fromLocal8Bit(argv[i]));
            unread += line.endsWith(QLatin1String(": cannot be read"));
            std::printf("%s\n", qPrintable(line));
        }
        return unread ? 1 : 0;
    }
    if (argc < 4) {
        std::fprintf(stderr,
                     "usage: generate_scenes <output folder> <clip-art folder> <layout list>...\n"
                     "       generate_scenes --measure <clip-art folder> <art>...\n");
        return 2;
    }
    QList<SceneLayout> layouts;
    for (int i = 3; i < argc; ++i) {
        SceneLayout layout;
        if (!layout.read(QString::fromLocal8Bit(argv[i]))) {
            std::fprintf(stderr, "generate_scenes: %s\n", qPrintable(layout.error()));
            return 1;
        }
        layouts.append(layout);
    }
    SceneRules rules(QString::fromLocal8Bit(argv[2]));
    if (!rules.check(layouts)) {
        std::fprintf(stderr, "generate_scenes: the layouts break the scenes' rules:\n%s",
                     qPrintable(rules.error()));
        return 1;
    }
    SceneWriter writer(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    if (!writer.write(layouts)) {
        std::fprintf(stderr, "generate_scenes: %s\n", qPrintable(writer.error()));
        return 1;
    }
    return 0;
}
