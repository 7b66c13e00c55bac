// Runs the constants code generator at build time: reads a constants file from disk with the
// config id "global" and writes "constants.h" and "constants.cpp" into the current directory.
#include "engine/core/Settings.h"
#include "engine/core/SettingsReader.h"

#include <QMap>
#include <QString>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <constants file>\n", argv[0]);
        return 2;
    }
    Settings settings;
    QMap<QString, QString> macros;
    SettingsReader reader(&settings, &macros, QStringLiteral("global"));
    if (!reader.parse(QString::fromLocal8Bit(argv[1]), false, false)) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return 1;
    }
    if (!settings.generateCode()) {
        std::fprintf(stderr, "%s: cannot write constants.h and constants.cpp\n", argv[0]);
        return 1;
    }
    return 0;
}
