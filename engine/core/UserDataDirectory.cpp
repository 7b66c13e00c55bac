#include "engine/core/UserDataDirectory.h"

#include <QStandardPaths>

namespace {

const char* const defaultFolderName = "ostrel";

QString& folderName()
{
    static QString name = QString::fromLatin1(defaultFolderName);
    return name;
}

} // namespace

QString userDataDirectory()
{
    // The generic location is the XDG data directory itself; the organisation and program
    // names are added here so that the folder does not depend on what the application object
    // was told.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
           + "/Marrowlight/" + folderName();
}

void setUserDataFolderName(const QString& name)
{
    folderName() = name.isEmpty() ? QString::fromLatin1(defaultFolderName) : name;
}
