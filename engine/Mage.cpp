/*
 * Builds, drives and tears down the engine around one singleton. create starts the services and
 * ties the render system's signals to the singleton. run arms a single-shot timer, and from then
 * on timedTick runs a frame through tick while scheduleNextTick arms the timer for the next. The
 * current cursor is drawn not by tick itself but when the render system signals postRender. A slot
 * of update() may destroy the singleton in mid-frame, so the code that follows it checks a
 * QPointer before touching a member.
 */
#include "engine/Mage.h"

#include "engine/ConfigXmlHandler.h"
#include "engine/Cursor.h"
#include "engine/audio/SoundManager.h"
#include "engine/core/LogDialog.h"
#include "engine/core/Logger.h"
#include "engine/core/PlatformManager.h"
#include "engine/core/ResourceTracker.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/WidgetTreePrinter.h"
#include "engine/particles/ParticleSystemRegistry.h"
#include "engine/render/RenderManager.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteManager.h"
#include "engine/render/TextManager.h"
#include "engine/render/TextureManager.h"
#include "engine/script/ScriptWrapperRegistry.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QPointer>
#include <QTimer>

Mage* Mage::singleton = nullptr;

Mage::Mage() = default;

Mage::~Mage() = default;

Mage* Mage::create(int& argc, char** argv, const QString& logFile, int renderType,
                   int soundEffectCount, int musicStreamCount, const QString& trackerFile,
                   bool fromPack)
{
    if (singleton)
        return singleton;
    if (logFile != "none")
        Logger::open(logFile, true);
    // Qt allows one application object per process, so one made elsewhere rules the engine out.
    // The log is open by now and stays open on this path.
    if (QCoreApplication::instance())
        return nullptr;

    singleton = new Mage();
    // QApplication keeps the reference to argc and the argv pointer, so the caller's variables
    // must outlive it.
    singleton->application = new QApplication(argc, argv);
    singleton->frameTimer = new QTimer();
    createServices(renderType, soundEffectCount, musicStreamCount, trackerFile, fromPack);
    singleton->connectRenderSystem();
    if (Logger::instance())
        singleton->logDialog = new LogDialog();
    return singleton;
}

void Mage::createServices(int renderType, int soundEffectCount, int musicStreamCount,
                          const QString& trackerFile, bool fromPack)
{
    PlatformManager::create();
    ResourceTracker::init(trackerFile);
    RenderManager::create(renderType);
    TextureManager::create(fromPack);
    TextManager::create();
    SpriteManager::create();
    GUIManager::create();
    ParticleSystemRegistry::init();
    ScriptWrapperRegistry::registerEngineWrappers();
    // Negative counts become 0 before the cast; -1 cast straight to unsigned would ask for
    // 4294967295 sources.
    SoundManager::init(false, unsigned(qMax(soundEffectCount, 0)),
                       unsigned(qMax(musicStreamCount, 0)), fromPack);
}

// Qt calls the slots of a signal in the order they were connected, which is why create does this
// before it returns. Without a render system the engine gets neither focus changes nor cursor
// drawing.
void Mage::connectRenderSystem()
{
    // Made before the game makes any connection of its own, so the engine's slots run first.
    RenderSystem* system = RenderManager::getRenderSystem();
    if (!system)
        return;
    connect(system, &RenderSystem::postRender, this, &Mage::postRender);
    connect(system, &RenderSystem::windowFocusChange, this, &Mage::focusChange);
}

Mage* Mage::instance()
{
    return singleton;
}

int Mage::run()
{
    if (!singleton)
        return 0;
    // The unique connection keeps a second run from calling timedTick twice for each timeout.
    connect(singleton->frameTimer, &QTimer::timeout, singleton, &Mage::timedTick,
            Qt::UniqueConnection);
    // Single shot, because scheduleNextTick works out a new wait after every tick.
    singleton->frameTimer->setSingleShot(true);
    singleton->frameTimer->setTimerType(Qt::PreciseTimer);
    singleton->frameClock.start();
    singleton->framePacer.reset();
    singleton->running = true;
    singleton->frameTimer->start(0);
    connect(singleton->application, &QCoreApplication::aboutToQuit, singleton, &Mage::quit,
            Qt::UniqueConnection);
    return QApplication::exec();
}

// Takes the engine down from the top: first the timer, so that no further tick is started, then
// the log window and the cursors, then the services, and the singleton last. Code that runs inside
// a tick notices the deletion through its QPointer.
void Mage::shutdown()
{
    if (!singleton)
        return;
    if (singleton->frameTimer)
        singleton->frameTimer->stop();
    delete singleton->frameTimer;
    singleton->frameTimer = nullptr;
    delete singleton->logDialog;
    singleton->logDialog = nullptr;
    singleton->current = nullptr;
    qDeleteAll(singleton->cursors);
    singleton->cursors.clear();
    destroyServices();
    QCoreApplication::exit(0);
    delete singleton;
    singleton = nullptr;
}

// Users go before what they use: GUI, sprites and text before textures, and textures before
// rendering. The tracker outlasts the services that hold resources, and the log closes last so
// that the others can still write to it.
void Mage::destroyServices()
{
    ScriptWrapperRegistry::shutdown();
    ParticleSystemRegistry::shutdown();
    SoundManager::shutdown();
    GUIManager::destroy();
    SpriteManager::destroy();
    TextManager::destroy();
    TextureManager::destroy();
    RenderManager::destroy();
    PlatformManager::destroy();
    ResourceTracker::shutdown();
    Logger::close();
}

void Mage::setPauseWhenUnfocused(bool pause)
{
    if (singleton)
        singleton->pauseUnfocused = pause;
}

bool Mage::pauseWhenUnfocused()
{
    return singleton && singleton->pauseUnfocused;
}

void Mage::setPauseSoundWhenUnfocused(bool pause)
{
    if (singleton)
        singleton->pauseSoundUnfocused = pause;
}

bool Mage::pauseSoundWhenUnfocused()
{
    return singleton && singleton->pauseSoundUnfocused;
}

void Mage::setAltEnterTogglesFullscreen(bool toggles)
{
    if (singleton)
        singleton->altEnterToggles = toggles;
}

bool Mage::altEnterTogglesFullscreen()
{
    return singleton && singleton->altEnterToggles;
}

void Mage::dumpWidgetTree(Widget* root)
{
    WidgetTreePrinter printer;
    if (root)
        printer.printTree(root);
    else
        printer.printWidgets(GUIManager::getTopLevelWidgets());
}

void Mage::quit()
{
    if (!singleton)
        return;
    RenderManager::showMinimized();
    // Cleared so that a timedTick still on the call stack does not arm the timer again when it
    // gets control back.
    running = false;
    if (frameTimer)
        frameTimer->stop();
    QCoreApplication::exit(0);
}

void Mage::focusChange(bool focus)
{
    if (pauseSoundUnfocused) {
        if (focus)
            SoundManager::resumeAll();
        else
            SoundManager::pauseAll();
    }
    haveFocus = focus;
    if (focus)
        GUIManager::resetInputState();
    // Back from a rest at the next refresh. Losing focus keeps the tick due: the game may
    // draw once more (its pause screen) before the ticks rest.
    if (running && focus)
        scheduleNextTick();
}

// A timer that fires before the tick is due skips the frame and is only armed again for the time
// left.
void Mage::timedTick()
{
    if (framePacer.timeUntilDue() == 0) {
        framePacer.ticked();
        // A slot of update() may quit or shut the engine down.
        const QPointer<Mage> alive(this);
        tick();
        // The singleton is gone here, so even reading running would touch freed memory.
        if (!alive)
            return;
    }
    if (running)
        scheduleNextTick();
}

// Starting a QTimer that is already active replaces its wait, so a call from focusChange cuts a
// long rest short. Resting wins over unpaced: a hidden window ticks slowly even when the render
// system asks for no pacing. Without a render system the window counts as shown and the default
// refresh rate applies.
void Mage::scheduleNextTick()
{
    RenderSystem* system = RenderManager::getRenderSystem();
    const bool resting =
        (pauseUnfocused && !haveFocus) || (system && !system->isWindowShown());
    const bool unpaced = FramePacer::unpacedByEnvironment() || (system && !system->isPaced());
    framePacer.setMode(resting    ? FramePacer::Mode::Resting
                       : unpaced ? FramePacer::Mode::Unpaced
                                 : FramePacer::Mode::Paced);
    framePacer.setRefreshRate(system ? system->refreshRate() : FramePacer::defaultRefreshRate);
    // Whole milliseconds, rounded up: a timer that fired early would only be set again.
    const qint64 wait = framePacer.timeUntilDue();
    // At 60 Hz a full wait of 16666667 ns gives 17666666 / 1000000 = 17 ms, while a wait of 0
    // stays 0 and ticks at once.
    frameTimer->start(int((wait + 999999) / 1000000));
}

// The clock is read before the pause check, so resting ticks use up the time that passes. After a
// long pause the game gets a step reaching back to the last resting tick, not one as long as the
// pause.
void Mage::tick()
{
    if (!singleton)
        return;
    // Whole milliseconds on a monotonic clock; the fraction left over counts in the next tick.
    const int milliseconds = frameClock.takeMilliseconds();
    const float deltaTime = float(milliseconds) / 1000.0f;
    if (pauseUnfocused && !haveFocus)
        return;
    // False means that this object has been deleted, so the rest of the frame must not run. With
    // no whole millisecond passed the update is skipped and the frame is still drawn.
    if (milliseconds > 0 && !updateFrame(deltaTime))
        return;
    RenderManager::render(deltaTime);
    SoundManager::checkError();
    checkFullscreenToggle();
    // Comes after everything in the tick that asks about input; stored earlier, it would overwrite
    // the previous state that the toggle check still needs.
    GUIManager::storePreviousInputState();
}

bool Mage::updateFrame(float deltaTime)
{
    GUIManager::update(deltaTime);
    SpriteManager::update(deltaTime);
    SoundManager::update(deltaTime);
    // A slot of update() may shut the engine down; the rest of the tick is then skipped.
    const QPointer<Mage> alive(this);
    emit update(deltaTime);
    if (!alive)
        return false;
    // The cursor follows the slots, so one selected by a slot of update() is already advanced in
    // this frame.
    if (current)
        current->update(deltaTime);
    return true;
}

// Qt::Key_Return is the main Return key; the keypad's Enter has a code of its own and does not
// toggle.
void Mage::checkFullscreenToggle()
{
    if (altEnterToggles && GUIManager::isKeyDown(Qt::Key_Alt)
        && GUIManager::wasKeyPressed(Qt::Key_Return))
        RenderManager::toggleFullscreen();
}

void Mage::postRender()
{
    if (current)
        current->draw();
}

// The duplicate check compares pointers, as the same cursor listed twice would be deleted twice in
// shutdown. Two cursors may share a name; lookups then find the one added first.
void Mage::addCursor(Cursor* cursor)
{
    if (singleton && cursor && !singleton->cursors.contains(cursor))
        singleton->cursors.append(cursor);
}

int Mage::indexOfCursor(const QString& name) const
{
    for (int i = 0; i < cursors.size(); ++i)
        if (cursors.at(i)->name() == name)
            return i;
    return -1;
}

Cursor* Mage::findCursor(const QString& name)
{
    if (!singleton)
        return nullptr;
    const int index = singleton->indexOfCursor(name);
    return index < 0 ? nullptr : singleton->cursors.at(index);
}

Cursor* Mage::currentCursor()
{
    return singleton ? singleton->current : nullptr;
}

void Mage::setCursor(const QString& name)
{
    if (!singleton)
        return;
    // A reference to the member, so the assignments below change the current cursor itself.
    Cursor*& selected = singleton->current;
    if (selected && selected->name() == name)
        return;
    // Hidden before the lookup. For an unknown name selected stays as it was, and the code below
    // shows the same cursor again.
    if (selected)
        selected->setVisible(false);
    // Only a null string deselects; an empty but non-null one is looked up like any other name.
    if (name.isNull())
        selected = nullptr;
    else if (Cursor* found = findCursor(name))
        selected = found;
    if (selected) {
        RenderManager::setCursor(QCursor(Qt::BlankCursor));
        selected->setVisible(true);
    } else {
        RenderManager::setCursor(QCursor(Qt::ArrowCursor));
    }
}

void Mage::removeCursor(const QString& name)
{
    if (!singleton)
        return;
    const int index = singleton->indexOfCursor(name);
    if (index < 0)
        return;
    Cursor* cursor = singleton->cursors.at(index);
    // Deselecting calls setVisible on the old cursor, so it has to happen before the delete.
    if (cursor == singleton->current)
        setCursor(QString());
    singleton->cursors.remove(index);
    delete cursor;
}

// Points into the singleton, so the pointer must not be kept beyond shutdown.
EngineConfig* Mage::config()
{
    return singleton ? &singleton->engineConfig : nullptr;
}

void Mage::setConfig(const EngineConfig& config)
{
    if (singleton)
        singleton->engineConfig.assignSettings(config);
}

// Parsing into a fresh record means that settings the file leaves out take their defaults, not the
// values of an earlier config, and that a failed read leaves the stored record untouched.
bool Mage::loadConfig(const QString& fileName)
{
    EngineConfig fresh;
    ConfigXmlHandler reader(&fresh);
    if (!reader.parse(fileName, false, false))
        return false;
    setConfig(fresh);
    return true;
}

bool Mage::loadResources(bool fromPack)
{
    if (!singleton)
        return false;
    // Has to be read before load, which changes the working directory to the data path.
    singleton->savedDirectory = QDir(QDir::currentPath());
    return singleton->engineConfig.load(fromPack);
}

void Mage::unloadResources()
{
    if (!singleton)
        return;
    singleton->engineConfig.unload();
    // If loadResources was never called, the saved path is "." and the working directory stays
    // where it is.
    QDir::setCurrent(singleton->savedDirectory.path());
}
