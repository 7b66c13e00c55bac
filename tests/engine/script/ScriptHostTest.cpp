// The script host: loading from disk and pack, the init/update/isDone protocol, globals,
// errors that do not stop the next call, a missing file and a call that never returns.

#include "ScriptFixture.h"

#include "support/MountedPack.h"
#include "support/StandardError.h"
#include "support/ThreadCpuClock.h"

#include <QCoreApplication>

TEST_F(ScriptTest, TextAfterANulByteIsNotEvaluated)
{
    const QByteArray text = QByteArray("var before = 1;\n") + '\0' + "var after = 2; this is ( not code";
    const MountedPack pack(QMap<QString, QByteArray>{{"scripts/nul.js", text}});
    ASSERT_TRUE(pack.isMounted());
    for (bool fromPack : {true, false}) {
        Script script(fromPack ? QString("scripts/nul.js") : writeScript(text), fromPack);
        EXPECT_FALSE(script.hasError()) << fromPack;
        EXPECT_EQ(1, script.getGlobal("before").toInt32()) << fromPack;
        EXPECT_FALSE(script.getGlobal("after").isValid() && script.getGlobal("after").isNumber());
    }
}

TEST_F(ScriptTest, IsDoneFollowsTheScriptLanguagesTruth)
{
    // A throw sets the error flag, and isDone converts the thrown value like any other.
    const struct
    {
        const char* body;
        bool done;
        bool error;
    } cases[] = {
        {"function isDone() { return 1; }", true, false},
        {"function isDone() { return 'x'; }", true, false},
        {"function isDone() { return {}; }", true, false},
        {"function isDone() { return 0; }", false, false},
        {"function isDone() { return ''; }", false, false},
        {"function isDone() { return null; }", false, false},
        {"function isDone() {}", false, false},
        {"var isDone = 5;", false, false},
        {"", false, false},
        {"function isDone() { throw new Error('broken'); }", true, true},
        {"function isDone() { throw 'x'; }", true, true},
        {"function isDone() { throw 0; }", false, true},
        {"function isDone() { throw ''; }", false, true},
    };
    for (const auto& c : cases) {
        auto script = load(c.body);
        EXPECT_EQ(c.done, script->isDone()) << c.body;
        EXPECT_EQ(c.error, script->hasError()) << c.body;
    }
}

TEST_F(ScriptTest, InitAndUpdateCallTheGlobalFunctions)
{
    auto script = load("var inits = 0, sum = 0;\n"
                       "function init() { ++inits; }\n"
                       "function update(dt) { sum += dt; }\n"
                       "function isDone() { return sum >= 0.99; }\n");
    script->init();
    for (int i = 0; i < 10; ++i) {
        EXPECT_FALSE(script->isDone());
        script->update(0.1f);
    }
    EXPECT_TRUE(script->isDone());
    EXPECT_NEAR(1.0, script->getGlobal("sum").toNumber(), 1e-5);
    EXPECT_EQ(1, script->getGlobal("inits").toInt32());
}

TEST_F(ScriptTest, EachCallFindsTheFunctionTheGlobalHoldsThen)
{
    // Functions replaced by the script itself and by code the owner evaluates later (which
    // declares globals), one that appears only later, and one that goes away: every call
    // takes what the global holds at that moment.
    auto script = load("var log = '';\n"
                       "function update(dt) { log += 'a'; update = function(dt) { log += 'b' + dt; }; }\n"
                       "function init() { isDone = function() { return log.length > 3; }; }\n");
    EXPECT_FALSE(script->isDone());
    script->update(1.0f);
    script->update(2.0f);
    EXPECT_EQ("ab2", script->getGlobal("log").toString());
    EXPECT_FALSE(script->isDone());
    script->init();
    script->update(3.0f);
    EXPECT_TRUE(script->isDone());
    QScriptEngine* engine = script->getGlobal("Log").engine();
    engine->evaluate("function update(dt) { log = 'c'; }");
    script->update(4.0f);
    EXPECT_EQ("c", script->getGlobal("log").toString());
    script->setGlobal(QScriptValue(5), "update");
    script->update(5.0f);
    EXPECT_EQ("c", script->getGlobal("log").toString());
    EXPECT_FALSE(script->hasError());
}

TEST_F(ScriptTest, GlobalsAreSetKeepingTheirFlagsAndRead)
{
    Script script;
    script.setGlobal(QScriptValue(7), "level");
    EXPECT_EQ(7, script.getGlobal("level").toInt32());
    EXPECT_TRUE(script.getGlobal("SoundManager").isQObject());
    EXPECT_TRUE(script.getGlobal("Log").isQObject());
    EXPECT_FALSE(script.getGlobal("nothing").isValid() && !script.getGlobal("nothing").isUndefined());
    script.setName("story_1");
    EXPECT_EQ("story_1", script.getName());
}

TEST_F(ScriptTest, AThrowSetsTheErrorFlagLogsItAndTheNextCallStillRuns)
{
    const QString path = writeScript("var calls = 0;\n"
                                     "function init() {}\n"
                                     "function update(dt) {\n"
                                     "  ++calls;\n"
                                     "  if (calls == 1) throw new Error('first update fails');\n"
                                     "}\n"
                                     "function isDone() { return calls >= 2; }\n");
    Script script(path, false);
    EXPECT_FALSE(script.hasError());
    // The game runs without a log: the error is said on standard error as well.
    const QString said = QString::fromLocal8Bit(standardErrorOf([&] { script.update(0.1f); }));
    EXPECT_TRUE(script.hasError());
    ASSERT_EQ(1, logLines.size());
    EXPECT_TRUE(logLines[0].contains(path + ":5")) << logLines[0].toStdString();
    EXPECT_TRUE(logLines[0].contains("first update fails")) << logLines[0].toStdString();
    EXPECT_TRUE(said.contains(path + ":5: Error: first update fails")) << said.toStdString();

    // The exception is cleared: the next calls run, and succeed.
    EXPECT_FALSE(script.isDone());
    script.update(0.1f);
    EXPECT_EQ(2, script.getGlobal("calls").toInt32());
    EXPECT_TRUE(script.isDone());
    EXPECT_TRUE(script.hasError()) << "only init clears the flag";
    EXPECT_EQ(1, logLines.size());
    script.init();
    EXPECT_FALSE(script.hasError());
}

TEST_F(ScriptTest, ErrorsWhileLoadingSetTheFlag)
{
    for (const char* text : {"function init( {", "throw 'at load';"}) {
        auto script = load(text);
        EXPECT_TRUE(script->hasError()) << text;
        EXPECT_FALSE(script->isDone()) << text;
    }
    EXPECT_EQ(2, logLines.size());
}

TEST_F(ScriptTest, AFileThatDoesNotOpenIsLoggedAndCountsAsDone)
{
    const MountedPack pack(QMap<QString, QByteArray>{{"scripts/other.js", "var x;"}});
    for (bool fromPack : {true, false}) {
        logLines.clear();
        Script script(fromPack ? "scripts/missing.js" : dir.filePath("missing.js"), fromPack);
        EXPECT_TRUE(script.hasError());
        EXPECT_TRUE(script.isGivenUp());
        ASSERT_EQ(1, logLines.size());
        EXPECT_TRUE(logLines[0].contains("missing.js")) << logLines[0].toStdString();
        script.init();
        script.update(0.1f);
        EXPECT_TRUE(script.hasError());
        EXPECT_TRUE(script.isDone());
    }
}

TEST_F(ScriptTest, ACallThatNeverReturnsIsAbortedAndTheScriptCountsAsDone)
{
    const char* loops[] = {
        "while (true) {}",
        "for (;;);",
        "var i = 0; while (true) { i++; }",
        "do {} while (1);",
    };
    for (const char* loop : loops) {
        logLines.clear();
        auto script = load(QByteArray("var updates = 0;\nfunction update(dt) { ++updates; ") + loop +
                           " }\nfunction isDone() { return false; }\n");
        script->setTimeLimit(100);
        // A timer due while the script runs waits until the call is over: the game's frame
        // timer must not run again inside a frame.
        FrameTimer frameTimer;

        const QString said = QString::fromLocal8Bit(standardErrorOf([&] { script->update(0.1f); }));
        EXPECT_FALSE(frameTimer.fired) << loop;
        EXPECT_TRUE(script->hasError()) << loop;
        EXPECT_TRUE(script->isDone()) << loop;
        ASSERT_EQ(1, logLines.size()) << loop;
        EXPECT_TRUE(logLines[0].contains("update")) << logLines[0].toStdString();
        EXPECT_TRUE(said.contains(script->getFileName() + "' was stopped in update"))
            << said.toStdString();

        // Given up: no further call runs it.
        script->update(0.1f);
        script->init();
        EXPECT_EQ(1, script->getGlobal("updates").toInt32()) << loop;
        QCoreApplication::processEvents();
        EXPECT_TRUE(frameTimer.fired) << loop;
    }
}

TEST_F(ScriptTest, EachProtocolCallThatRunsPastTheLimitIsStopped)
{
    // Also a function that the script put in place of its own after an earlier call. The log
    // names the script by its owner's name and its file, the call and the limit, so that a game
    // maker can tell which story step never finishes.
    const struct
    {
        const char* script;
        const char* call;
    } cases[] = {
        {"function init() { for (;;); }", "init"},
        {"function update(dt) { while (true) {} }", "update"},
        {"function isDone() { do {} while (1); }", "isDone"},
        {"function update(dt) { update = function(dt) { for (;;); }; }", "update"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        logLines.clear();
        auto script = load(c.script);
        script->setName("level_1_1_way_open");
        script->setTimeLimit(100);
        script->init();
        script->update(0.1f);
        script->update(0.1f);
        EXPECT_TRUE(script->isDone());
        EXPECT_TRUE(script->isGivenUp());
        ASSERT_EQ(1, logLines.size());
        for (const QString& part : {QString(" in %1 ").arg(c.call), QString("'level_1_1_way_open'"),
                                    script->getFileName(), QString("100 ms")})
            EXPECT_TRUE(logLines[0].contains(part)) << logLines[0].toStdString();
    }
}

TEST_F(ScriptTest, LongLoopsWithinTheLimitRunToTheirEnd)
{
    // Many pauses of the engine during the calls, none of them an abort; also after another
    // script was aborted.
    auto endless = load("function update() { for (;;); }");
    endless->setTimeLimit(50);
    endless->update(0.1f);
    ASSERT_TRUE(endless->isGivenUp());

    auto script = load("var sum;\n"
                       "function update() { sum = 0; for (var i = 0; i < 3000000; ++i) sum += 1; }\n");
    EXPECT_EQ(Script::DefaultTimeLimit, script->getTimeLimit());
    for (int i = 0; i < 3; ++i)
        script->update(0.1f);
    EXPECT_FALSE(script->hasError());
    EXPECT_EQ(3000000, script->getGlobal("sum").toInt32());
}

TEST_F(ScriptTest, AnEndlessLoopWhileLoadingIsAborted)
{
    const QString path = writeScript("for (;;) {}\nfunction isDone() { return false; }");
    Script script(path, false);
    // The default limit applies to the load: the script is stopped within a few seconds.
    EXPECT_TRUE(script.hasError());
    EXPECT_TRUE(script.isDone());
}

// A throw while loading whose text is the script's own endless code is stopped like the load.
TEST_F(ScriptTest, AThrowWhileLoadingWhoseTextNeverComesIsStopped)
{
    const QString path = writeScript("throw { toString: function() { for (;;) {} } };\n");
    ThreadCpuClock clock;
    Script script(path, false, 100);
    EXPECT_LT(clock.elapsed(), Script::DefaultTimeLimit / 2);
    EXPECT_TRUE(script.isGivenUp());
}

TEST_F(ScriptTest, TheTimeLimitGivenAtConstructionBoundsTheLoad)
{
    const QString path = writeScript("for (;;) {}\nfunction isDone() { return false; }");
    ThreadCpuClock clock;
    Script script(path, false, 100);
    // Well below the default limit: the load stops after the given one.
    EXPECT_LT(clock.elapsed(), Script::DefaultTimeLimit / 2);
    EXPECT_EQ(100, script.getTimeLimit());
    EXPECT_TRUE(script.isGivenUp());
}
