/*
 * Formats log messages and sends each one to the debug output, the logMessage() signal and a file,
 * as far as these are in use. open() creates the single instance and close() deletes it; in
 * between, log() and logPrintf() lead to write().
 */
#include "engine/core/Logger.h"

#include <QDebug>

#include <cstdarg>
#include <cstdio>

Logger* Logger::logger = nullptr;

namespace {

// The longest message logPrintf keeps, in characters; its buffer holds one byte more.
const int MaxPrintfLength = 510;

// Guards the cast to Level in log(). It relies on the error level being the lowest and the debug
// level the highest.
bool isLevel(int level)
{
    return level >= Logger::LEVEL_ERROR && level <= Logger::LEVEL_DEBUG;
}

QString levelName(Logger::Level level)
{
    switch (level) {
    case Logger::LEVEL_ERROR: return QStringLiteral("Error");
    case Logger::LEVEL_WARNING: return QStringLiteral("Warning");
    case Logger::LEVEL_INFO: return QStringLiteral("Info");
    case Logger::LEVEL_DEBUG: return QStringLiteral("Debug");
    }
    return QString();
}

} // namespace

Logger::Logger(bool echo)
    : echo(echo)
{
}

Logger::~Logger() = default;

bool Logger::open(const QString& fileName, bool echo)
{
    if (logger)
        return false;
    // Made before the file is opened, so after a failed open the log still emits its signal, and
    // close() is still needed to delete it.
    logger = new Logger(echo);
    if (fileName.isEmpty())
        return true;
    logger->logFile.setFileName(fileName);
    return logger->logFile.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

void Logger::close()
{
    if (!logger)
        return;
    if (logger->logFile.isOpen()) {
        logger->logFile.flush();
        logger->logFile.close();
    }
    delete logger;
    // Lets the static calls do nothing again and a later open() succeed.
    logger = nullptr;
}

Logger* Logger::instance()
{
    return logger;
}

void Logger::log(int level, const QString& file, int line, const QString& message)
{
    if (logger && isLevel(level))
        logger->write(Level(level), file, line, message);
}

void Logger::logPrintf(int level, const QString& file, int line, const char* format, ...)
{
    if (!logger)
        return;
    char buffer[MaxPrintfLength + 1];
    va_list args;
    va_start(args, format);
    // Cuts at the buffer size, terminator included: a text of 600 bytes keeps its first 510.
    std::vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    buffer[MaxPrintfLength] = '\0';
    log(level, file, line, QString::fromLatin1(buffer));
}

void Logger::write(Level level, const QString& file, int line, const QString& message)
{
    // One pass over the placeholders, so a "%" in the file name or message is kept as written.
    const QString text =
        QString("[%1] [%2:%3] %4").arg(levelName(level), file, QString::number(line), message);
    if (echo)
        qDebug().noquote() << text;
    // Comes before the file write, so a directly connected slot runs before the line is in the
    // file.
    emit logMessage(text);
    if (logFile.isOpen()) {
        QByteArray bytes = text.toLatin1();
        // A message that already ends in a newline gets no second one, which would leave a blank
        // line in the file.
        if (!bytes.endsWith('\n'))
            bytes.append('\n');
        logFile.write(bytes);
        logFile.flush();
    }
}
