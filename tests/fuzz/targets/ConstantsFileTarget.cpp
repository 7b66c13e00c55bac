// A constants file read from the pack into a settings store, as the game reads its run-time
// constants.
#include "FuzzEnvironment.h"
#include "FuzzTargetRegistry.h"

#include "engine/core/Settings.h"
#include "engine/core/SettingsReader.h"

#include <QMap>

OSTREL_FUZZ_TARGET(constants_file)
{
    Settings settings;
    QMap<QString, QString> macros;
    SettingsReader reader(&settings, &macros, QStringLiteral("global"));
    reader.parse(FuzzEnvironment::packFile(data), true, false);
}
