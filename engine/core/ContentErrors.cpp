#include "engine/core/ContentErrors.h"

#include "engine/core/Logger.h"
#include "engine/core/TerminalText.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>

#include <cstdio>

namespace {

// The most different errors said in one run. A hostile pack may hold millions of mistakes
// (an unknown element on every line of a 64 MiB file): past this many, the rest are only
// logged, so that neither the terminal nor the record of what was said grows without end.
const int maxSaid = 1000;

void sayOnStandardError(const QString& line)
{
    const QString program =
        QCoreApplication::instance() ? QCoreApplication::applicationName() : QString();
    const QString said = program.isEmpty() ? line : program + QStringLiteral(": ") + line;
    std::fprintf(stderr, "%s\n", terminalBytes(said).constData());
    std::fflush(stderr);
}

// Says the line unless it was said already or the limit is reached; the first line past the
// limit is replaced by one that says so. What was said is remembered by a hash of each line.
void sayOnce(const QString& line)
{
    static QMutex lock;
    static QSet<QByteArray> said;
    static bool limitSaid = false;
    const QByteArray hash =
        QCryptographicHash::hash(line.toUtf8(), QCryptographicHash::Sha256);
    QMutexLocker locker(&lock);
    if (said.contains(hash) || limitSaid)
        return;
    if (said.size() < maxSaid) {
        said.insert(hash);
        sayOnStandardError(line);
        return;
    }
    limitSaid = true;
    sayOnStandardError(QStringLiteral("more than %1 mistakes in the content; the rest are not said")
                           .arg(maxSaid));
}

} // namespace

void reportContentError(const QString& sourceFile, int line, const QString& message)
{
    const QString text = oneLine(message, maxContentErrorLength);
    Logger::log(Logger::LEVEL_ERROR, sourceFile, line, text);
    sayOnce(text);
}
