// Functions that scripts connect to signals: they run under the script's time limit like the
// protocol's calls, their throws are recorded without stopping the next call, and connect()
// and disconnect() keep working as the script language defines them.

#include "ScriptFixture.h"

#include "engine/gui/Button.h"
#include "engine/script/ScriptSignalRelay.h"
#include "support/ThreadCpuClock.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QScriptEngine>

#include <functional>

namespace {

// An engine object that a script can also make emit, as a wrapper's call that reaches the
// engine does during update.
class Emitter : public QObject
{
    Q_OBJECT

public:
    Q_INVOKABLE void emitSignal(int id) { emit signalled(id); }

signals:
    void signalled(int id);
};

// How a case sets its handlers off.
enum class Trigger
{
    ClickButton,
    Update,
};

} // namespace

class ScriptSignalHandlerTest : public ScriptTest
{
protected:
    // A script of the text that sees button as "button" and emitter as "emitter", initialised.
    std::unique_ptr<Script> start(const QByteArray& text)
    {
        auto script = load(text);
        script->exposeWidget(&button, "button");
        QScriptEngine* engine = script->getGlobal("Log").engine();
        script->setGlobal(engine->newQObject(&emitter), "emitter");
        script->init();
        return script;
    }

    void fire(Script& script, Trigger trigger)
    {
        if (trigger == Trigger::ClickButton)
            emit button.clicked(button.getButtonId());
        else
            script.update(0.1f);
    }

    Button button{"button", 0, nullptr};
    Emitter emitter;
};

TEST_F(ScriptSignalHandlerTest, AHandlerThatNeverReturnsIsStoppedAndTheGameGoesOn)
{
    const int limit = 100;
    const struct
    {
        const char* name;
        const char* script;
        Trigger trigger;
    } cases[] = {
        {"a click outside any call",
         "var runs = 0;\n"
         "function init() { button['clicked(int)'].connect(function(id) { ++runs; while (true) {} }); }\n",
         Trigger::ClickButton},
        {"a signal emitted during update",
         "var runs = 0;\n"
         "function init() { emitter.signalled.connect(function(id) { ++runs; for (;;); }); }\n"
         "function update(dt) { emitter.emitSignal(1); }\n",
         Trigger::Update},
        {"a signal emitted by another handler",
         "var runs = 0;\n"
         "function init() {\n"
         "  button.clicked.connect(function(id) { emitter.emitSignal(id); });\n"
         "  emitter.signalled.connect(function(id) { ++runs; var i = 0; while (true) { i++; } });\n"
         "}\n",
         Trigger::ClickButton},
        // A handler that returns inside update leaves update guarded.
        {"update looping after a handler returned",
         "var runs = 0;\n"
         "function init() { emitter.signalled.connect(function(id) { ++runs; }); }\n"
         "function update(dt) { emitter.emitSignal(1); do {} while (1); }\n",
         Trigger::Update},
        // A handler that returns leaves the handler around it guarded.
        {"a handler looping after another returned",
         "var runs = 0;\n"
         "function init() {\n"
         "  emitter.signalled.connect(function(id) { ++runs; });\n"
         "  button.clicked.connect(function(id) { emitter.emitSignal(id); for (;;) {} });\n"
         "}\n",
         Trigger::ClickButton},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        logLines.clear();
        auto script = start(c.script);
        script->setTimeLimit(limit);
        // The frame timer is held back while the handler runs and fires once it is stopped.
        FrameTimer frameTimer;

        ThreadCpuClock clock;
        fire(*script, c.trigger);
        EXPECT_LT(clock.elapsed(), limit + 1000);
        EXPECT_FALSE(frameTimer.fired);
        EXPECT_TRUE(script->hasError());
        EXPECT_TRUE(script->isGivenUp());
        EXPECT_TRUE(script->isDone());
        ASSERT_EQ(1, logLines.size());
        EXPECT_TRUE(logLines[0].contains("stopped")) << logLines[0].toStdString();
        QCoreApplication::processEvents();
        EXPECT_TRUE(frameTimer.fired);

        // Given up: its handlers run no more either.
        clock.restart();
        fire(*script, Trigger::ClickButton);
        fire(*script, Trigger::Update);
        EXPECT_LT(clock.elapsed(), limit);
        EXPECT_EQ(1, script->getGlobal("runs").toInt32());
        EXPECT_EQ(1, logLines.size());
    }
}

// Every way a script might find to have a function called outside its time limit: a forged or
// borrowed relay, connections with a receiver, the language's own call and apply, a thrown
// object whose text is the script's code, globals whose setters and getters the host sets off,
// and handlers of a wrapper's destruction. Each case's looping function counts its runs in
// "runs"; the game goes on within the limit plus a second, and a script whose loop ran is
// given up.
TEST_F(ScriptSignalHandlerTest, NoWayOfCallingAFunctionEscapesTheTimeLimit)
{
    const int limit = 100;
    const QByteArray loop = "var runs = 0;\nvar evil = function(id) { ++runs; while (true) {} };\n";
    using Action = std::function<void(std::unique_ptr<Script>&)>;
    const Action click = [this](auto&) { emit button.clicked(1); };
    const struct
    {
        const char* name;
        const char* script;
        Action trigger;
    } cases[] = {
        {"a relay forged on the handler",
         "function init() { evil.__signalRelay__ = evil; button['clicked(int)'].connect(evil); }\n",
         click},
        {"the relay of another function",
         "function good(id) {}\n"
         "function init() { button.clicked.connect(good);\n"
         "  evil.__signalRelay__ = good.__signalRelay__ || evil; emitter.signalled.connect(evil); }\n",
         [this](auto&) { emitter.emitSignal(1); }},
        {"a receiver and a forged member function",
         "var receiver = { handle: evil };\n"
         "function init() { evil.__signalRelay__ = evil; button.clicked.connect(receiver, receiver.handle); }\n",
         click},
        {"a receiver and the name of a forged member function",
         "var receiver = { handle: evil };\n"
         "function init() { evil.__signalRelay__ = evil; button.clicked.connect(receiver, 'handle'); }\n",
         click},
        {"the handler's call, forged, with the handler as receiver",
         "function init() { evil.call.__signalRelay__ = evil.call; button.clicked.connect(evil, evil.call); }\n",
         click},
        {"a relay forged on every function",
         "function init() { Function.prototype.__signalRelay__ = evil; button.clicked.connect(evil); }\n",
         click},
        {"call and apply replaced by loops",
         "function init() { Function.prototype.call = evil; Function.prototype.apply = evil;\n"
         "  button.clicked.connect(function(id) {}); }\n",
         click},
        {"a thrown object whose text never comes",
         "function init() { button.clicked.connect(function(id) { throw { toString: evil }; }); }\n",
         click},
        {"a thrown error whose class's text never comes",
         "function init() { Error.prototype.toString = evil; }\n"
         "function update(dt) { throw new Error('no text'); }\n",
         [](auto& script) { script->update(0.1f); }},
        {"a setter of every object for a global the host sets",
         "Object.prototype.__defineSetter__('scriptIsRerun', evil);\n",
         [](auto& script) { script->setGlobal(QScriptValue(true), "scriptIsRerun"); }},
        {"a getter of a global the host reads",
         "this.__defineGetter__('levelDone', evil);\n",
         [](auto& script) { script->getGlobal("levelDone"); }},
        {"a handler of a wrapper's destruction",
         "function init() { Log.destroyed.connect(evil); button.destroyed.connect(evil); }\n",
         [](auto& script) { script.reset(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto script = start(loop + c.script);
        script->setTimeLimit(limit);
        FrameTimer frameTimer;

        ThreadCpuClock clock;
        c.trigger(script);
        EXPECT_LT(clock.elapsed(), limit + 1000);
        QCoreApplication::processEvents();
        EXPECT_TRUE(frameTimer.fired);
        if (script && script->getGlobal("runs").toInt32() > 0) {
            EXPECT_TRUE(script->isGivenUp());
            EXPECT_TRUE(logLines.join('\n').contains("stopped")) << logLines.join('\n').toStdString();
        }
        logLines.clear();
    }
}

// Handlers each well under the limit, many of them on one click or one hover, or on two
// signals of one frame, stop the script once their times together pass the limit. Each handler
// waits 40 ms by the clock, so that once five have run the frame's handlers have used the whole
// limit of 200 ms: a sixth is the last one that may start.
TEST_F(ScriptSignalHandlerTest, TheHandlersOfOneFrameShareTheTimeLimit)
{
    const int limit = 200;
    const int handlerMs = 40;
    const QByteArray handlers = "var runs = 0;\n"
                                "function busy(id) { ++runs; var end = Date.now() + 40; while (Date.now() < end) {} }\n"
                                "function connectBusy(signal, count) { for (var i = 0; i < count; ++i) signal.connect(busy); }\n";
    const struct
    {
        const char* name;
        const char* script;
        std::function<void()> trigger;
        int handlers;
    } cases[] = {
        {"thirty handlers of one click",
         "function init() { connectBusy(button['clicked(int)'], 30); }\n",
         [this] { emit button.clicked(1); }, 30},
        {"ten handlers of one hover",
         "function init() { connectBusy(button['entered(int)'], 10); }\n",
         [this] { emit button.entered(1); }, 10},
        {"four handlers on each of two signals of one frame",
         "function init() { connectBusy(button['pressed()'], 4); connectBusy(button['released()'], 4); }\n",
         [this] { emit button.Widget::pressed(); emit button.Widget::released(); }, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        logLines.clear();
        auto script = start(handlers + c.script);
        script->setTimeLimit(limit);
        QCoreApplication::processEvents();

        ThreadCpuClock clock;
        c.trigger();
        EXPECT_LT(clock.elapsed(), limit + 1000);
        const int runs = script->getGlobal("runs").toInt32();
        EXPECT_LE(runs, limit / handlerMs + 1);
        EXPECT_LT(runs, c.handlers);
        EXPECT_TRUE(script->isGivenUp());
        ASSERT_EQ(1, logLines.size());
        EXPECT_TRUE(logLines[0].contains("ran longer than 200 ms together in one frame"))
            << logLines[0].toStdString();

        // Given up: the next frame runs none of them.
        QCoreApplication::processEvents();
        c.trigger();
        EXPECT_EQ(runs, script->getGlobal("runs").toInt32());
    }
}

// The event loop's turn between two frames starts the sum again: four handlers of 50 ms on a
// click and the four that update sets off use 400 ms of the 1000 ms limit every frame, more than
// the limit over four frames, and none is stopped.
TEST_F(ScriptSignalHandlerTest, EachFrameHasTheWholeLimitForItsHandlers)
{
    auto script = start("var runs = 0;\n"
                        "function busy(id) { ++runs; var end = Date.now() + 50; while (Date.now() < end) {} }\n"
                        "function init() {\n"
                        "  for (var i = 0; i < 4; ++i) button.clicked.connect(busy);\n"
                        "  emitter.signalled.connect(busy);\n"
                        "}\n"
                        "function update(dt) { for (var i = 0; i < 4; ++i) emitter.emitSignal(1); }\n");
    script->setTimeLimit(1000);
    for (int frame = 0; frame < 4; ++frame) {
        QCoreApplication::processEvents();
        script->update(0.1f);
        emit button.clicked(1);
    }
    EXPECT_EQ(32, script->getGlobal("runs").toInt32());
    EXPECT_FALSE(script->isGivenUp());
    EXPECT_EQ(QStringList(), logLines);
}

// One step of the engine's own (a join of a large array here) runs to its end whatever the
// clock says. A call that returns after its limit has passed gives the script up as a stopped
// one does, so that such a step freezes the game once rather than at every frame or click.
TEST_F(ScriptSignalHandlerTest, ACallThatReturnsPastTheLimitGivesTheScriptUp)
{
    const int limit = 10;
    const QByteArray step = "var steps = 0;\n"
                            "function step() { ++steps; return new Array(200000).join('abcdefgh').length; }\n";
    const struct
    {
        const char* name;
        const char* script;
        Trigger trigger;
    } cases[] = {
        {"loading", "step();\n", Trigger::Update},
        {"update", "function update(dt) { step(); }\n", Trigger::Update},
        {"a signal handler", "function init() { button.clicked.connect(step); }\n", Trigger::ClickButton},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        logLines.clear();
        auto script = std::make_unique<Script>(writeScript(step + c.script), false, limit);
        script->exposeWidget(&button, "button");
        script->init();
        fire(*script, c.trigger);
        EXPECT_EQ(1, script->getGlobal("steps").toInt32());
        EXPECT_TRUE(script->isGivenUp());
        ASSERT_EQ(1, logLines.size());
        EXPECT_TRUE(logLines[0].contains(QString("returned late from %1 after running longer than 10 ms")
                                             .arg(c.name)))
            << logLines[0].toStdString();

        fire(*script, Trigger::ClickButton);
        fire(*script, Trigger::Update);
        EXPECT_EQ(1, script->getGlobal("steps").toInt32());
    }
}

// The script engine numbers every connection made to one object's signals anew, and the
// 65,536th breaks: a script makes at most ScriptSignalRelay::ConnectionLimit connections in its
// life, after which connect() throws and the game goes on. Connections that were ended count
// too.
TEST_F(ScriptSignalHandlerTest, AScriptMakesConnectionsUpToTheBoundAndNoMore)
{
    const int bound = ScriptSignalRelay::ConnectionLimit;
    const struct
    {
        const char* name;
        bool disconnecting;
        int kept;
    } cases[] = {
        {"connections kept", false, bound},
        {"connections ended in turn", true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        logLines.clear();
        auto script = start("var runs = 0, refused = 0, error = '';\n"
                            "function count(id) { ++runs; }\n"
                            "function connectMany(n, disconnecting) {\n"
                            "  for (var i = 0; i < n; ++i) {\n"
                            "    try {\n"
                            "      button['clicked(int)'].connect(count);\n"
                            "      if (disconnecting) button['clicked(int)'].disconnect(count);\n"
                            "    } catch (e) { ++refused; error = String(e); }\n"
                            "  }\n"
                            "}\n");
        // The bound is under test here, not the time that ten thousand handlers take.
        script->setTimeLimit(600000);
        eval(*script, QString("connectMany(%1, %2)").arg(bound).arg(c.disconnecting));
        EXPECT_EQ(0, script->getGlobal("refused").toInt32());
        emit button.clicked(1);
        EXPECT_EQ(c.kept, script->getGlobal("runs").toInt32());
        EXPECT_EQ(QStringList(), logLines);

        // Past the bound, to where the engine's numbering would have wrapped.
        eval(*script, "connectMany(66000 - " + QString::number(bound) + ", false)");
        emit button.clicked(1);
        EXPECT_EQ(2 * c.kept, script->getGlobal("runs").toInt32());
        EXPECT_FALSE(script->isGivenUp());
        EXPECT_EQ(66000 - bound, script->getGlobal("refused").toInt32());
        EXPECT_TRUE(script->getGlobal("error").toString().startsWith("RangeError: "));
        EXPECT_TRUE(script->getGlobal("error").toString().contains(QString::number(bound)));
        ASSERT_EQ(1, logLines.size());
        EXPECT_TRUE(logLines[0].contains(script->getFileName())) << logLines[0].toStdString();

        // An uncaught refusal is the script's error, logged with its line.
        eval(*script, "function init() { button['released()'].connect(count); }");
        script->init();
        EXPECT_TRUE(script->hasError());
        ASSERT_EQ(2, logLines.size());
        EXPECT_TRUE(logLines[1].contains("RangeError")) << logLines[1].toStdString();
    }
}

// The host's value replaces a setter or getter that the script defined on the global itself.
TEST_F(ScriptSignalHandlerTest, TheHostsValueReplacesAGlobalsOwnSetter)
{
    auto script = start("var set = 0;\n"
                        "this.__defineSetter__('scriptIsRerun', function(v) { ++set; });\n"
                        "this.__defineGetter__('scriptIsRerun', function() { return 'getter'; });\n");
    script->setGlobal(QScriptValue(true), "scriptIsRerun");
    EXPECT_TRUE(script->getGlobal("scriptIsRerun").toBool());
    EXPECT_TRUE(script->getGlobal("scriptIsRerun").isBool());
    EXPECT_EQ(0, script->getGlobal("set").toInt32());
    EXPECT_FALSE(script->hasError());
}

// A handler connected and disconnected again leaves nothing behind, so a script that connects
// new functions frame after frame does not grow.
TEST_F(ScriptSignalHandlerTest, RelaysOfDisconnectedHandlersAreForgotten)
{
    auto script = start("var runs = 0;\n"
                        "function update(dt) {\n"
                        "  for (var i = 0; i < 50; ++i) {\n"
                        "    var h = function(id) { ++runs; };\n"
                        "    button.clicked.connect(h); button.clicked.disconnect(h);\n"
                        "    try { h.connect(h); } catch (e) {}\n"
                        "  }\n"
                        "  button.clicked.connect(kept); button.clicked.connect(kept2);\n"
                        "}\n"
                        "function kept(id) { ++runs; }\n"
                        "function kept2(id) { ++runs; }\n");
    script->update(0.1f);
    EXPECT_EQ(2, script->relayCount());
    emit button.clicked(1);
    EXPECT_EQ(2, script->getGlobal("runs").toInt32());
}

namespace {

QStringList messages;

void keepMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    messages << message;
}

} // namespace

// A handler of a widget's move() gets the pointer's position in the widget, and nothing is
// said on the console for each move.
TEST_F(ScriptSignalHandlerTest, AMoveReachesItsHandlerAsThePointersPosition)
{
    auto script = start("var seen = [];\n"
                        "function init() { button.move.connect(function(e) { seen.push(e ? e.x + ':' + e.y : e); }); }\n");
    messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(&keepMessage);
    QMouseEvent event(QEvent::MouseMove, QPointF(3, 4.5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    emit button.move(&event);
    emit button.move(nullptr);
    qInstallMessageHandler(previous);
    EXPECT_EQ("3:4.5,", script->getGlobal("seen").toString());
    EXPECT_TRUE(script->getGlobal("seen").property(1).isNull());
    EXPECT_FALSE(script->hasError());
    EXPECT_EQ(QStringList(), messages);
}

TEST_F(ScriptSignalHandlerTest, AThrowingHandlerIsRecordedAndTheNextCallProceeds)
{
    // Each case fires its trigger twice, then calls update: the handler throws the first time.
    const struct
    {
        const char* name;
        const char* script;
        Trigger trigger;
        int runs;
        int updates;
    } cases[] = {
        {"a click outside any call",
         "var runs = 0, updates = 0;\n"
         "function init() { button.clicked.connect(function(id) {\n"
         "  if (++runs == 1) throw new Error('handler fails'); }); }\n"
         "function update(dt) { ++updates; }\n",
         Trigger::ClickButton, 2, 1},
        // The throw ends the first update, as a throw of a function that update called would.
        {"a signal emitted during update",
         "var runs = 0, updates = 0;\n"
         "function init() { emitter.signalled.connect(function(id) {\n"
         "  if (++runs == 1) throw new Error('handler fails'); }); }\n"
         "function update(dt) { emitter.emitSignal(1); ++updates; }\n",
         Trigger::Update, 3, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        logLines.clear();
        auto script = start(c.script);
        fire(*script, c.trigger);
        EXPECT_TRUE(script->hasError());
        ASSERT_EQ(1, logLines.size());
        EXPECT_TRUE(logLines[0].contains(script->getFileName() + ":3")) << logLines[0].toStdString();
        EXPECT_TRUE(logLines[0].contains("handler fails")) << logLines[0].toStdString();

        // The next calls, of the handler and of the protocol, run as usual.
        fire(*script, c.trigger);
        script->update(0.1f);
        EXPECT_EQ(c.runs, script->getGlobal("runs").toInt32());
        EXPECT_EQ(c.updates, script->getGlobal("updates").toInt32());
        EXPECT_FALSE(script->isGivenUp());
        EXPECT_FALSE(script->isDone());
        EXPECT_EQ(1, logLines.size());
    }
}

TEST_F(ScriptSignalHandlerTest, ConnectAndDisconnectKeepTheirForms)
{
    // Each form connects a handler that counts with the receiver as this, then disconnects it.
    const char* forms[] = {
        "function connectIt() { button.clicked.connect(receiver.count); }\n"
        "function disconnectIt() { button.clicked.disconnect(receiver.count); }\n",
        "function connectIt() { button.clicked.connect(receiver, receiver.count); }\n"
        "function disconnectIt() { button.clicked.disconnect(receiver, receiver.count); }\n",
        "function connectIt() { button.clicked.connect(receiver, 'count'); }\n"
        "function disconnectIt() { button.clicked.disconnect(receiver, 'count'); }\n",
    };
    for (const char* form : forms) {
        SCOPED_TRACE(form);
        auto script = start(QByteArray("var receiver = { ids: [], count: function(id) { "
                                       "(this === receiver ? receiver.ids : wrongThis).push(id); } };\n"
                                       "var wrongThis = [];\n")
                            + form);
        button.setButtonId(4);
        eval(*script, "connectIt()");
        emit button.clicked(button.getButtonId());
        eval(*script, "disconnectIt()");
        emit button.clicked(button.getButtonId());
        const bool bound = QByteArray(form).contains("receiver,");
        EXPECT_EQ(bound ? "4" : "", script->getGlobal("receiver").property("ids").toString());
        EXPECT_EQ(bound ? "" : "4", script->getGlobal("wrongThis").toString());
        EXPECT_FALSE(script->hasError());
    }
    // Disconnecting what was never connected, and connecting a non-signal, still throw.
    auto script = start("function plain() {}\n");
    EXPECT_TRUE(eval(*script, "button.clicked.disconnect(plain)").isError());
    EXPECT_TRUE(eval(*script, "plain.connect(plain)").isError());
}

#include "ScriptSignalHandlerTest.moc"
