#include "engine/core/ContentErrors.h"

#include "engine/core/Logger.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>

#include <cstdio>

namespace {

// Whether the text comes for the first time in this process; records it.
bool isNew(const QString& message)
{
    static QMutex lock;
    static QSet<QString> said;
    QMutexLocker locker(&lock);
    if (said.contains(message))
        return false;
    said.insert(message);
    return true;
}

void sayOnStandardError(const QString& message)
{
    const QString program =
        QCoreApplication::instance() ? QCoreApplication::applicationName() : QString();
    const QString line = program.isEmpty() ? message : program + QStringLiteral(": ") + message;
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
}

} // namespace

void reportContentError(const QString& sourceFile, int line, const QString& message)
{
    Logger::log(Logger::LEVEL_ERROR, sourceFile, line, message);
    if (isNew(message))
        sayOnStandardError(message);
}
