// Scripts whose calls each stay under the time limit and still stop the game: a call every frame
// that takes most of the limit, many scripts whose calls of one frame together pass it, many
// handlers of one hover. Each script waits by the clock, as the watchdog measures: a busy machine
// makes a wait longer, never shorter, so the scripts are given up no later than the test says.

#include "ScriptFixture.h"

#include "engine/gui/Button.h"

#include <QCoreApplication>
#include <QThread>

#include <vector>

namespace {

const int Limit = 200;

// Waits ms milliseconds by the clock in the script.
const QByteArray busy = "function busy(ms) { var end = Date.now() + ms; while (Date.now() < end) {} }\n";

// What the log lines say of the two bounds under the limit of 200 ms.
const QString FrameBound = "ran longer than 200 ms together in one frame";
const QString ShareBound = "its calls took more than a quarter of the time plus 400 ms";

} // namespace

class ScriptTimeBudgetTest : public ScriptTest
{
protected:
    // Scripts of the text under the time limit, each seeing the button as "button".
    std::vector<std::unique_ptr<Script>> start(int count, const QByteArray& text, int limit = Limit)
    {
        std::vector<std::unique_ptr<Script>> scripts;
        for (int i = 0; i < count; ++i) {
            scripts.push_back(std::make_unique<Script>(writeScript(busy + text), false, limit));
            scripts.back()->setName(QString("script_%1").arg(i));
            scripts.back()->exposeWidget(&button, "button");
            scripts.back()->init();
        }
        return scripts;
    }

    // One frame as the game's story runs one: the event loop turns, then each script's update
    // and isDone.
    static void frame(const std::vector<std::unique_ptr<Script>>& scripts)
    {
        QCoreApplication::processEvents();
        for (const auto& script : scripts) {
            script->update(0.1f);
            script->isDone();
        }
    }

    static int givenUp(const std::vector<std::unique_ptr<Script>>& scripts)
    {
        int count = 0;
        for (const auto& script : scripts)
            count += script->isGivenUp() ? 1 : 0;
        return count;
    }

    // The number of log lines that contain text.
    int linesWith(const QString& text) const
    {
        int count = 0;
        for (const QString& line : logLines)
            count += line.contains(text) ? 1 : 0;
        return count;
    }

    Button button{"button", 0, nullptr};
};

// A script's calls may take a quarter of the time plus twice the limit (400 ms): a call of
// 120 ms each frame adds 90 ms beyond the quarter, and is given up in the fifth frame (a little
// later when the time of the other scripts of the frame takes off its account). The
// frame's calls of all scripts together may take the limit: the second script of 120 ms is
// stopped in the first frame, and so is every later one; a script that takes its 240 ms
// in update and isDone stops itself. A light script after them runs on: a script given up takes
// its time out of the frame's sum.
TEST_F(ScriptTimeBudgetTest, ScriptsThatTakeMostOfEveryFrameAreGivenUpWithinAFewFrames)
{
    const struct
    {
        const char* name;
        int count;
        const char* script;
        int runningAfterFirstFrame;
        int stoppedInTheFrame;
    } cases[] = {
        {"an update of 120 ms", 1, "function update(dt) { busy(120); }\n", 1, 0},
        {"five updates of 120 ms", 5, "function update(dt) { busy(120); }\n", 1, 4},
        {"five updates and isDones of 120 ms", 5,
         "function update(dt) { busy(120); }\n"
         "function isDone() { busy(120); return false; }\n",
         0, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        logLines.clear();
        auto scripts = start(c.count, c.script);
        auto light = start(1, "var frames = 0;\nfunction update(dt) { ++frames; }\n");
        scripts.push_back(std::move(light.front()));

        frame(scripts);
        EXPECT_EQ(c.count - c.runningAfterFirstFrame, givenUp(scripts));
        int frames = 1;
        while (givenUp(scripts) < c.count && frames < 8) {
            frame(scripts);
            ++frames;
        }
        EXPECT_EQ(c.count, givenUp(scripts));
        EXPECT_FALSE(scripts.back()->isGivenUp());
        EXPECT_EQ(frames, scripts.back()->getGlobal("frames").toInt32());
        EXPECT_EQ(c.count, logLines.size()) << logLines.join('\n').toStdString();
        EXPECT_EQ(c.stoppedInTheFrame, linesWith(FrameBound)) << logLines.join('\n').toStdString();
        EXPECT_EQ(c.count - c.stoppedInTheFrame, linesWith(ShareBound))
            << logLines.join('\n').toStdString();
    }
}

// Ten hover handlers of 60 ms each take 600 ms of a 1000 ms limit each time the pointer enters
// the button: within the frame's bound, but a quarter of the time plus 2000 ms is passed in the
// fifth entry.
TEST_F(ScriptTimeBudgetTest, TenHandlersOfOneHoverGiveTheScriptUpWithinAFewEntries)
{
    auto scripts = start(1,
                         "var runs = 0;\n"
                         "function onEnter(id) { ++runs; busy(60); }\n"
                         "function init() {\n"
                         "  for (var i = 0; i < 10; ++i) button['entered(int)'].connect(onEnter);\n"
                         "}\n",
                         1000);
    Script& script = *scripts.front();
    int entries = 0;
    while (!script.isGivenUp() && entries < 8) {
        QCoreApplication::processEvents();
        emit button.entered(1);
        ++entries;
    }
    EXPECT_TRUE(script.isGivenUp());
    ASSERT_EQ(1, logLines.size());
    for (const QString& part : {QString("'script_0' (%1)").arg(script.getFileName()),
                                QString("a signal handler after"),
                                QString("its calls took more than a quarter of the time plus 2000 ms")})
        EXPECT_TRUE(logLines[0].contains(part)) << logLines[0].toStdString();

    const int runs = script.getGlobal("runs").toInt32();
    EXPECT_GE(runs, 30);
    QCoreApplication::processEvents();
    emit button.entered(1);
    EXPECT_EQ(runs, script.getGlobal("runs").toInt32());
}

// A script whose calls take a fifth of the time keeps running: the time between its calls
// takes off its account. Twelve calls of 50 ms would add 450 ms without it.
TEST_F(ScriptTimeBudgetTest, AScriptWithinItsShareOfTheTimeRunsOn)
{
    auto scripts = start(1, "var frames = 0;\nfunction update(dt) { ++frames; busy(50); }\n");
    for (int i = 0; i < 12; ++i) {
        frame(scripts);
        QThread::msleep(200);
    }
    EXPECT_EQ(12, scripts.front()->getGlobal("frames").toInt32());
    EXPECT_FALSE(scripts.front()->isGivenUp());
    EXPECT_EQ(QStringList(), logLines);
}
