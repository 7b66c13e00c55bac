#include "engine/core/Logger.h"

#include <QDebug>

#include <cstdarg>
#include <cstdio>

Logger* Logger::s_instance = nullptr;

namespace {

// The longest message logPrintf keeps, in characters; its buffer holds one byte more.
const int MaxPrintfLength = 510;

QString levelName(int level)
{
    switch (level) {
    case Logger::LEVEL_ERROR: return QStringLiteral("Error");
    case Logger::LEVEL_WARNING: return QStringLiteral("Warning");
    case Logger::LEVEL_INFO: return QStringLiteral("Info");
    case Logger::LEVEL_DEBUG: return QStringLiteral("Debug");
    default: return QString();
    }
}

} // namespace

Logger::Logger(bool echo)
    : m_echo(echo)
{
}

Logger::~Logger() = default;

bool Logger::open(const QString& fileName, bool echo)
{
    if (s_instance)
        return false;
    s_instance = new Logger(echo);
    if (fileName.isEmpty())
        return true;
    s_instance->m_file.setFileName(fileName);
    return s_instance->m_file.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

void Logger::close()
{
    if (!s_instance)
        return;
    if (s_instance->m_file.isOpen()) {
        s_instance->m_file.flush();
        s_instance->m_file.close();
    }
    delete s_instance;
    s_instance = nullptr;
}

Logger* Logger::instance()
{
    return s_instance;
}

void Logger::log(int level, const QString& file, int line, const QString& message)
{
    if (s_instance)
        s_instance->write(level, file, line, message);
}

void Logger::logPrintf(int level, const QString& file, int line, const char* format, ...)
{
    if (!s_instance)
        return;
    char buffer[MaxPrintfLength + 1];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    buffer[MaxPrintfLength] = '\0';
    log(level, file, line, QString::fromLatin1(buffer));
}

void Logger::write(int level, const QString& file, int line, const QString& message)
{
    const QString name = levelName(level);
    if (name.isEmpty())
        return;
    // One pass over the placeholders, so a "%" in the file name or message is kept as written.
    const QString text =
        QString("[%1] [%2:%3] %4").arg(name, file, QString::number(line), message);
    if (m_echo)
        qDebug().noquote() << text;
    emit logMessage(text);
    if (m_file.isOpen()) {
        QByteArray bytes = text.toLatin1();
        if (!bytes.endsWith('\n'))
            bytes.append('\n');
        m_file.write(bytes);
        m_file.flush();
    }
}
