// Script call costs, each against a reference run in the same process:
//   Call/Host       update(deltaTime) then isDone() through the script host, with its time
//                   limit guard and time accounts, exception clearing and error check on every
//                   call;
//   Call/Raw        the same two functions of the same script called as plain QScriptValues
//                   on a bare QScriptEngine;
//   Property/Host   update(deltaTime) of a script that reads and writes a wrapped widget's
//                   property (widget.x = widget.x + 1) through the host.
// The end of the run prints the host call's time over the raw call's (aim: 1.60 or less).
#include "engine/gui/Widget.h"
#include "engine/script/Script.h"
#include "engine/script/ScriptWrapperRegistry.h"
#include "RatioReporter.h"

#include <QCoreApplication>
#include <QFile>
#include <QScriptEngine>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>


namespace {

const char* protocolScript = "var elapsed = 0;\n"
                             "function update(deltaTime) { elapsed += deltaTime; }\n"
                             "function isDone() { return elapsed > 1e12; }\n";

const char* propertyScript = "function update(deltaTime) { widget.x = widget.x + 1; }\n";

QString writeScript(const QTemporaryDir& folder, const QString& name, const char* text)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
    return path;
}

// The host's scripts get an hour's limit: a run spends all its time in the script, which the
// host's account of the script's time would stop after a few seconds of a long run.
const int HourLimit = 3600 * 1000;

void callThroughHost(benchmark::State& state, QString path)
{
    Script script(path, false, HourLimit);
    for (auto _ : state) {
        script.update(0.016f);
        benchmark::DoNotOptimize(script.isDone());
    }
    if (script.isGivenUp())
        state.SkipWithError("the host gave the script up");
}

void callRaw(benchmark::State& state)
{
    QScriptEngine engine;
    engine.evaluate(protocolScript);
    QScriptValue update = engine.globalObject().property("update");
    QScriptValue isDone = engine.globalObject().property("isDone");
    for (auto _ : state) {
        update.call(QScriptValue(), QScriptValueList() << QScriptValue(double(0.016f)));
        benchmark::DoNotOptimize(isDone.call().toBool());
    }
}

void readAndWriteProperty(benchmark::State& state, QString path)
{
    Widget widget("bench_widget", 0, nullptr);
    Script script(path, false, HourLimit);
    script.exposeWidget(&widget, "widget");
    for (auto _ : state)
        script.update(0.016f);
    if (widget.getX() < 1.0f || script.isGivenUp())
        state.SkipWithError("the script did not move the widget, or was given up");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    ScriptWrapperRegistry::registerEngineWrappers();

    QTemporaryDir folder;
    const QString protocol = writeScript(folder, "protocol.js", protocolScript);
    const QString property = writeScript(folder, "property.js", propertyScript);
    benchmark::RegisterBenchmark("Call/Host", callThroughHost, protocol)
        ->Unit(benchmark::kMicrosecond)->UseRealTime();
    benchmark::RegisterBenchmark("Call/Raw", callRaw)->Unit(benchmark::kMicrosecond)->UseRealTime();
    benchmark::RegisterBenchmark("Property/Host", readAndWriteProperty, property)
        ->Unit(benchmark::kMicrosecond)->UseRealTime();

    RatioReporter reporter;
    reporter.compareTimes({"update + isDone", "Call/Host", "host", "Call/Raw", "raw", "us", 3, 2});
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    ScriptWrapperRegistry::shutdown();
    return 0;
}
