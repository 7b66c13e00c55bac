// A settings file read from disk (override files included) with the configuration of a build,
// then turned into the constants code, as the constants code generator does.
#include "FuzzEnvironment.h"
#include "FuzzTargetRegistry.h"

#include "engine/core/Settings.h"
#include "engine/core/SettingsReader.h"

#include <QBuffer>
#include <QMap>

OSTREL_FUZZ_TARGET(settings_file)
{
    Settings settings;
    QMap<QString, QString> macros;
    SettingsReader reader(&settings, &macros, QStringLiteral("debug"));
    reader.parse(FuzzEnvironment::diskFile(data), false, false);
    QBuffer header;
    QBuffer source;
    header.open(QIODevice::WriteOnly);
    source.open(QIODevice::WriteOnly);
    settings.writeCode(&header, &source, false);
}
