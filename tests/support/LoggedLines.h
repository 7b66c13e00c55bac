#pragma once

// Every line logged while an object of it lives, for tests that check what a loader reports.

#include "engine/core/Logger.h"

#include <QObject>
#include <QStringList>
#include <gtest/gtest.h>

// Opens the logger for its lifetime and keeps every line logged meanwhile.
class LoggedLines
{
public:
    LoggedLines()
    {
        EXPECT_TRUE(Logger::open(QString(), false));
        QObject::connect(Logger::instance(), &Logger::logMessage,
                         [this](const QString& line) { lines << line; });
    }
    ~LoggedLines() { Logger::close(); }

    // The messages of the error lines logged, without the level and the engine's place that
    // the log puts before them ("[Error] [file:line] ").
    QStringList errorMessages() const
    {
        QStringList messages;
        for (const QString& line : lines.filter("[Error]"))
            messages << line.section("] ", 2);
        return messages;
    }
    LoggedLines(const LoggedLines&) = delete;
    LoggedLines& operator=(const LoggedLines&) = delete;

    QStringList lines;
};
