#include "engine/core/UserDataDirectory.h"

#include <QStandardPaths>

QString userDataDirectory()
{
    // The generic location is the XDG data directory itself; the organisation and program
    // names are added here so that the folder does not depend on what the application object
    // was told.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
           + "/Marrowlight/ostrel";
}
