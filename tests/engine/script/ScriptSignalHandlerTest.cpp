// Functions that scripts connect to signals: they run under the script's time limit like the
// protocol's calls, their throws are recorded without stopping the next call, and connect()
// and disconnect() keep working as the script language defines them.

#include "ScriptFixture.h"

#include "engine/gui/Button.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScriptEngine>
#include <QTimer>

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
        bool frameRan = false;
        QTimer frameTimer;
        frameTimer.setInterval(0);
        QObject::connect(&frameTimer, &QTimer::timeout, [&] { frameRan = true; });
        frameTimer.start();

        QElapsedTimer clock;
        clock.start();
        fire(*script, c.trigger);
        EXPECT_LT(clock.elapsed(), limit + 1000);
        EXPECT_FALSE(frameRan);
        EXPECT_TRUE(script->hasError());
        EXPECT_TRUE(script->isGivenUp());
        EXPECT_TRUE(script->isDone());
        ASSERT_EQ(1, logLines.size());
        EXPECT_TRUE(logLines[0].contains("stopped")) << logLines[0].toStdString();
        QCoreApplication::processEvents();
        EXPECT_TRUE(frameRan);

        // Given up: its handlers run no more either.
        clock.restart();
        fire(*script, Trigger::ClickButton);
        fire(*script, Trigger::Update);
        EXPECT_LT(clock.elapsed(), limit);
        EXPECT_EQ(1, script->getGlobal("runs").toInt32());
        EXPECT_EQ(1, logLines.size());
    }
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
