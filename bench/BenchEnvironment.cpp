#include "BenchEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

namespace bench {

void useHeadlessDefaults()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("ALSOFT_DRIVERS"))
        qputenv("ALSOFT_DRIVERS", "null");
    // Frames as fast as they are drawn: the benchmarks time frames, not the screen's refresh.
    if (qEnvironmentVariableIsEmpty("OSTREL_UNPACED"))
        qputenv("OSTREL_UNPACED", "1");
}

QString gamePack(const char* program)
{
    return QFileInfo(QFile::decodeName(program)).absoluteDir().filePath("../done.yay");
}

} // namespace bench
