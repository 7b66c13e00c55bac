#pragma once

#include <QFile>
#include <QObject>
#include <QString>

// The engine's optional log. One process-wide Logger formats every message into a line
// "[level] [file:line] message", writes it to the log file, echoes it to the debug output and
// announces it with logMessage(). Every static operation does nothing while no Logger exists.
//
// Levels: 0 "Error", 1 "Warning", 2 "Info", 3 "Debug"; any other level is not logged.
class Logger : public QObject
{
    Q_OBJECT

public:
    enum Level
    {
        LEVEL_ERROR = 0,
        LEVEL_WARNING = 1,
        LEVEL_INFO = 2,
        LEVEL_DEBUG = 3
    };

    // Makes the Logger. An empty file name gives a log without a file; otherwise the file is
    // opened write-only and emptied. Returns false, changing nothing, when a Logger exists
    // already, and false when the file did not open (the Logger then exists without a file).
    static bool open(const QString& fileName, bool echo);

    // Flushes and closes the log file and deletes the Logger; nothing when none exists.
    static void close();

    // The Logger, or null; used to connect to logMessage().
    static Logger* instance();

    // Logs one message at a level (a Level value; any other number logs nothing), naming the
    // source file and line it comes from. Each line is on disk when the call returns.
    static void log(int level, const QString& file, int line, const QString& message);

    // Formats the message printf-style (at most 510 characters, a longer text is cut) and logs it.
    static void logPrintf(int level, const QString& file, int line, const char* format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 4, 5)))
#endif
        ;

signals:
    // Emitted once per logged line, without a trailing newline added by the logger.
    void logMessage(QString msg);

private:
    explicit Logger(bool echo);
    ~Logger() override;

    void write(Level level, const QString& file, int line, const QString& message);

    static Logger* logger;

    QFile logFile;
    bool echo;
};
