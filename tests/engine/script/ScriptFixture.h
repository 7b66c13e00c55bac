#pragma once

// Shared set-up of the script tests: the wrapper registry, a GUI manager, a logger whose lines
// the test collects, and script files written to a temporary folder.

#include "engine/core/Logger.h"
#include "engine/gui/GUIManager.h"
#include "engine/script/Script.h"
#include "engine/script/ScriptWrapperRegistry.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

// A timer due at once, standing for the game's frame timer: whether it fired shows whether
// the event loop ran timers while a script was stopped (it must not) and after (it must).
class FrameTimer
{
public:
    FrameTimer()
    {
        timer.setInterval(0);
        QObject::connect(&timer, &QTimer::timeout, [this] { fired = true; });
        timer.start();
    }

    bool fired = false;

private:
    QTimer timer;
};

class ScriptTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ScriptWrapperRegistry::registerEngineWrappers();
        GUIManager::create();
        Logger::open(QString(), false);
        QObject::connect(Logger::instance(), &Logger::logMessage,
                         [this](const QString& line) { logLines.append(line); });
    }

    void TearDown() override
    {
        Logger::close();
        GUIManager::destroy();
        ScriptWrapperRegistry::shutdown();
    }

    // Writes a script file of the text and returns its path.
    QString writeScript(const QByteArray& text)
    {
        const QString path = dir.filePath(QString("script%1.js").arg(files++));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(text);
        return path;
    }

    // A script loaded from a file of the text on disk.
    std::unique_ptr<Script> load(const QByteArray& text)
    {
        return std::make_unique<Script>(writeScript(text), false);
    }

    // Evaluates an expression in the script's global scope through a helper function.
    static QScriptValue eval(Script& script, const QString& expression)
    {
        script.setGlobal(QScriptValue(expression), "__expression");
        return script.getGlobal("eval").call(QScriptValue(), QScriptValueList()
                                             << script.getGlobal("__expression"));
    }

    QTemporaryDir dir;
    int files = 0;
    QStringList logLines;
};
