#include "FuzzTargetRegistry.h"

FuzzTargetRegistry::FuzzTargetRegistry(const char* name, Target target)
{
    table().insert(QString::fromLatin1(name), target);
}

const QMap<QString, FuzzTargetRegistry::Target>& FuzzTargetRegistry::targets()
{
    return table();
}

// A function-local table, so that registrations from other files' static initialisers find it
// made whatever the order of initialisation.
QMap<QString, FuzzTargetRegistry::Target>& FuzzTargetRegistry::table()
{
    static QMap<QString, Target> targets;
    return targets;
}
