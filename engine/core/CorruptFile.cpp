/*
 * Wraps a parse from disk so that a failure leaves a copy of the file behind. read() runs the
 * handler first, and only after a failed parse does keepAside() copy the file to the name from
 * keptName() and log the outcome.
 */
#include "engine/core/CorruptFile.h"

#include "engine/core/Logger.h"
#include "engine/core/XmlHandler.h"

#include <QFile>

QString CorruptFile::keptName(const QString& fileName)
{
    return fileName + QStringLiteral(".corrupt");
}

bool CorruptFile::keepAside(const QString& fileName)
{
    const QString kept = keptName(fileName);
    // QFile::copy does not write over an existing file.
    QFile::remove(kept);
    if (!QFile::copy(fileName, kept)) {
        Logger::log(Logger::LEVEL_ERROR, __FILE__, __LINE__,
                    QString("%1 could not be read whole, and keeping it aside as %2 failed")
                        .arg(fileName, kept));
        return false;
    }
    Logger::log(Logger::LEVEL_WARNING, __FILE__, __LINE__,
                QString("%1 could not be read whole; it is kept aside as %2").arg(fileName, kept));
    return true;
}

bool CorruptFile::read(XmlHandler* handler, const QString& fileName, bool scrambled)
{
    if (handler->parse(fileName, false, scrambled))
        return true;
    // A missing file fails to parse too, but there is nothing to copy, and trying would log a
    // misleading error.
    if (QFile::exists(fileName))
        keepAside(fileName);
    return false;
}
