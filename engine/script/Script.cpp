#include "engine/script/Script.h"

#include "engine/core/ContentErrors.h"
#include "engine/core/PackFileDevice.h"
#include "engine/script/ScriptLogger.h"
#include "engine/script/ScriptMouseEvent.h"
#include "engine/script/ScriptObject.h"
#include "engine/script/ScriptSignalRelay.h"
#include "engine/script/ScriptSoundManager.h"
#include "engine/script/ScriptWatchdog.h"
#include "engine/script/ScriptWrapperFactory.h"
#include "engine/script/ScriptWrapperRegistry.h"

#include <QFile>
#include <QScriptContext>

#include <memory>

Script::Script(const QString& fileName, bool fromPack, int timeLimitMs)
{
    createGlobals(timeLimitMs);
    load(fileName, fromPack);
    enterCallContext();
}

Script::Script()
{
    createGlobals(DefaultTimeLimit);
    enterCallContext();
}

// Deleting a wrapper emits its destroyed() signal, which the script may have connected to:
// giving the script up first keeps its handlers from running outside the call context.
Script::~Script()
{
    givenUp = true;
    engine.popContext();
    const QList<ScriptObject*> owned = wrappers.keys();
    for (ScriptObject* wrapper : owned)
        delete wrapper;
    wrappers.clear();
    wrappersByObject.clear();
    delete serviceObject;
    delete watchdog;
}

void Script::createGlobals(int timeLimitMs)
{
    watchdog = new ScriptWatchdog(&engine, timeLimitMs);
    initName = engine.toStringHandle("init");
    updateName = engine.toStringHandle("update");
    isDoneName = engine.toStringHandle("isDone");
    initCaller = makeCaller(QStringLiteral("init"), QString());
    updateCaller = makeCaller(QStringLiteral("update"), QStringLiteral("deltaTime"));
    isDoneCaller = makeCaller(QStringLiteral("isDone"), QString());
    updateArguments << QScriptValue();
    loadingName = engine.toStringHandle("loading");
    handlerName = engine.toStringHandle("a signal handler");
    globalAccessName = engine.toStringHandle("a global's setter or getter");
    signalRelay = std::make_unique<ScriptSignalRelay>(engine, this);
    registerScriptMouseEvent(engine);
    serviceObject = new QObject;
    exposeObject(new ScriptSoundManager(serviceObject, this), "SoundManager");
    exposeObject(new ScriptLogger(serviceObject, this), "Log");
}

void Script::load(const QString& file, bool fromPack)
{
    fileName = file;
    std::unique_ptr<QIODevice> device;
    if (fromPack)
        device = std::make_unique<PackFileDevice>(file);
    else
        device = std::make_unique<QFile>(file);
    if (!device->open(QIODevice::ReadOnly)) {
        reportContentError(__FILE__, __LINE__,
                           QString("Script file '%1' could not be opened").arg(file));
        errorFlag = true;
        givenUp = true;
        return;
    }
    QByteArray bytes = device->readAll();
    device->close();
    const int end = bytes.indexOf('\0');
    if (end >= 0)
        bytes.truncate(end);

    watchdog->arm();
    engine.evaluate(QString::fromLatin1(bytes), fileName, 1);
    endGuardedCall(loadingName);
}

// A function of the script's own looks the global up faster than the host can, and finds
// what the script assigned to it since the last call.
QScriptValue Script::makeCaller(const QString& function, const QString& parameters)
{
    const QString source = QStringLiteral("(function (%2) { return typeof %1 == 'function' ? "
                                          "%1(%2) : undefined; })")
                               .arg(function, parameters);
    return engine.evaluate(source);
}

// A call made from the global context is no evaluation of the engine, which the watchdog
// could abort; one made from a context pushed on it is. The context is pushed once, after the
// load, rather than around every call, which would cost each call as much again as a short
// function takes. Its activation object is the global object, so code evaluated in it later
// declares its variables and functions as globals, as in the global context.
void Script::enterCallContext()
{
    engine.pushContext()->setActivationObject(engine.globalObject());
}

void Script::init()
{
    if (givenUp)
        return;
    errorFlag = false;
    callGlobal(initCaller, initName, QScriptValueList());
}

void Script::update(float deltaTime)
{
    if (givenUp)
        return;
    // A number made in the engine costs less than a free one, which the call would convert.
    updateArguments[0] = QScriptValue(&engine, double(deltaTime));
    watchdog->updateBegins();
    callGlobal(updateCaller, updateName, updateArguments);
}

bool Script::isDone()
{
    if (givenUp)
        return true;
    const QScriptValue result = callGlobal(isDoneCaller, isDoneName, QScriptValueList());
    return givenUp || result.toBool();
}

// The result is returned as the named value, which is not copied: a copy of a script value
// costs two calls into the script library.
QScriptValue Script::callGlobal(QScriptValue& caller, const QScriptString& function,
                                const QScriptValueList& arguments)
{
    engine.clearExceptions();
    watchdog->arm();
    QScriptValue result = caller.call(QScriptValue(), arguments);
    if (!endGuardedCall(function))
        result = QScriptValue();
    return result;
}

// A handler is called from a native function, whose frame makes it an evaluation that the
// watchdog can abort.
QScriptValue Script::callHandler(QScriptValue handler, const QScriptValue& thisObject,
                                 const QScriptValue& arguments)
{
    if (givenUp)
        return QScriptValue();
    watchdog->arm();
    QScriptValue result = handler.call(thisObject, arguments);
    if (!endGuardedCall(handlerName))
        result = QScriptValue();
    return result;
}

bool Script::endGuardedCall(const QScriptString& what)
{
    const bool aborted = watchdog->disarm();
    if (watchdog->isArmed())
        return !aborted;
    if (aborted)
        recordAbort(what.toString());
    else if (engine.hasUncaughtException())
        recordException(what.toString());
    return !aborted;
}

// The text of a thrown object comes from its toString(), which may be the script's own: it is
// read under the time limit like any other call, from a context of its own, so that the load's
// throw, which comes before the call context is entered, can be stopped too.
void Script::recordException(const QString& what)
{
    errorFlag = true;
    const QScriptValue exception = engine.uncaughtException();
    const int line = engine.uncaughtExceptionLineNumber();
    engine.clearExceptions();
    engine.pushContext();
    watchdog->arm();
    const QString text = exception.toString();
    const bool aborted = watchdog->disarm();
    engine.popContext();
    engine.clearExceptions();
    if (aborted)
        recordAbort(what);
    else
        reportContentError(__FILE__, __LINE__,
                           QString("%1:%2: %3").arg(fileName, QString::number(line), text));
}

void Script::recordAbort(const QString& what)
{
    errorFlag = true;
    givenUp = true;
    engine.clearExceptions();
    const QString script = name.isEmpty() ? QString("'%1'").arg(fileName)
                                          : QString("'%1' (%2)").arg(name, fileName);
    const QString ending = watchdog->wasAborted() ? QString("was stopped in %1").arg(what)
                                                  : QString("returned late from %1").arg(what);
    reportContentError(
        __FILE__, __LINE__,
        QString("Script %1 %2 after %3; it is given up: its calls and handlers run no more")
            .arg(script, ending, passedBound()));
}

QString Script::passedBound() const
{
    const int limit = watchdog->getTimeLimit();
    switch (watchdog->passedBound()) {
    case ScriptWatchdog::Bound::Frame:
        return QString("the calls of the game's scripts ran longer than %1 ms together in one "
                       "frame")
            .arg(limit);
    case ScriptWatchdog::Bound::Share:
        static_assert(ScriptWatchdog::ShareDivisor == 4, "the line names the share");
        return QString("its calls took more than a quarter of the time plus %1 ms")
            .arg(watchdog->getReserve());
    case ScriptWatchdog::Bound::Call:
        break;
    }
    return QString("running longer than %1 ms").arg(limit);
}

// The value replaces a getter or setter that the script defined on the global object itself;
// one that the global inherits still runs, as any assignment of the script would run it.
void Script::setGlobal(const QScriptValue& value, const QString& name)
{
    QScriptValue global = engine.globalObject();
    QScriptValue::PropertyFlags flags = global.propertyFlags(name, QScriptValue::ResolveLocal);
    const QScriptValue::PropertyFlags accessor = QScriptValue::PropertyGetter | QScriptValue::PropertySetter;
    if (flags & accessor) {
        global.setProperty(name, QScriptValue());
        flags &= ~accessor;
    }
    watchdog->arm();
    global.setProperty(name, value, flags);
    endGuardedCall(globalAccessName);
}

QScriptValue Script::getGlobal(const QString& name)
{
    watchdog->arm();
    const QScriptValue value = engine.globalObject().property(name);
    return endGuardedCall(globalAccessName) ? value : QScriptValue();
}

void Script::exposeObject(ScriptObject* wrapper, const QString& globalName)
{
    if (!wrapper)
        return;
    setGlobal(valueOf(wrapper), globalName);
}

void Script::exposeWidget(QObject* engineObject, const QString& globalName)
{
    if (ScriptObject* wrapper = findOrCreateWrapper(engineObject))
        exposeObject(wrapper, globalName);
}

QScriptValue Script::wrapObject(QObject* engineObject)
{
    ScriptObject* wrapper = findOrCreateWrapper(engineObject);
    return wrapper ? valueOf(wrapper) : QScriptValue();
}

ScriptObject* Script::findOrCreateWrapper(QObject* engineObject)
{
    if (!engineObject)
        return nullptr;
    if (ScriptObject* cached = wrappersByObject.value(engineObject, nullptr))
        return cached;
    ScriptWrapperFactory* factory =
        ScriptWrapperRegistry::find(QString::fromLatin1(engineObject->metaObject()->className()));
    return factory ? factory->create(engineObject, this) : nullptr;
}

QScriptValue Script::valueOf(ScriptObject* wrapper)
{
    auto found = wrappers.constFind(wrapper);
    if (found != wrappers.constEnd())
        return found.value();
    const QScriptValue value = engine.newQObject(wrapper, QScriptEngine::QtOwnership);
    wrappers.insert(wrapper, value);
    QObject* object = wrapper->getObject();
    if (object && object != serviceObject && !wrappersByObject.contains(object))
        wrappersByObject.insert(object, wrapper);
    return value;
}

void Script::removeWrapper(ScriptObject* wrapper)
{
    wrappers.remove(wrapper);
    // A wrapper whose object is gone has left the cache already (forgetObject).
    if (QObject* object = wrapper->getObject())
        forgetObject(object, wrapper);
}

void Script::forgetObject(QObject* object, ScriptObject* wrapper)
{
    if (wrappersByObject.value(object, nullptr) == wrapper)
        wrappersByObject.remove(object);
}

QScriptContext* Script::currentContext()
{
    return engine.currentContext();
}

void Script::setName(const QString& newName)
{
    name = newName;
}

QString Script::getName() const
{
    return name;
}

QString Script::getFileName() const
{
    return fileName;
}

bool Script::hasError() const
{
    return errorFlag;
}

bool Script::isGivenUp() const
{
    return givenUp;
}

int Script::getTimeLimit() const
{
    return watchdog->getTimeLimit();
}

void Script::setTimeLimit(int milliseconds)
{
    watchdog->setTimeLimit(milliseconds);
}

int Script::wrapperCount() const
{
    return wrappers.size();
}

int Script::relayCount() const
{
    return signalRelay->relayCount();
}
