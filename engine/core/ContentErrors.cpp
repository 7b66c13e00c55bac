#include "engine/core/ContentErrors.h"

#include "engine/core/Logger.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>

#include <cstdio>

namespace {

// The most different errors said in one run. A hostile pack may hold millions of mistakes
// (an unknown element on every line of a 64 MiB file): past this many, the rest are only
// logged, so that neither the terminal nor the record of what was said grows without end.
const int maxSaid = 1000;

void sayOnStandardError(const QString& message)
{
    const QString program =
        QCoreApplication::instance() ? QCoreApplication::applicationName() : QString();
    const QString line = program.isEmpty() ? message : program + QStringLiteral(": ") + message;
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
}

// Says the message unless it was said already or the limit is reached; the first message past
// the limit is replaced by a line that says so.
void sayOnce(const QString& message)
{
    static QMutex lock;
    static QSet<QString> said;
    static bool limitSaid = false;
    QMutexLocker locker(&lock);
    if (said.contains(message) || limitSaid)
        return;
    if (said.size() < maxSaid) {
        said.insert(message);
        sayOnStandardError(message);
        return;
    }
    limitSaid = true;
    sayOnStandardError(QStringLiteral("more than %1 mistakes in the content; the rest are not said")
                           .arg(maxSaid));
}

} // namespace

void reportContentError(const QString& sourceFile, int line, const QString& message)
{
    Logger::log(Logger::LEVEL_ERROR, sourceFile, line, message);
    sayOnce(message);
}
