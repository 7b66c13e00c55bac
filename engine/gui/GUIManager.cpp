/*
 * Runs the widget system through one shared manager: it builds widget trees from definitions,
 * draws them, updates them and feeds them input. Events from the render system are copied into a
 * queue as they arrive; update delivers the queue before it updates the widgets, and render draws
 * the top-level widgets and then the tool tips. Both mark the manager busy, so deletions asked for
 * through deleteWidget wait until the outermost one ends. The modal stack, the key focus and the
 * mouse capture decide which widget may handle an event. create must run before widgets can be
 * built.
 */
#include "engine/gui/GUIManager.h"

#include "engine/core/ListedFiles.h"
#include "engine/core/ContentErrors.h"
#include "engine/gui/ButtonLoader.h"
#include "engine/gui/ColorPanelLoader.h"
#include "engine/gui/DynamicLabelLoader.h"
#include "engine/gui/GuardedWidgets.h"
#include "engine/gui/PanelLoader.h"
#include "engine/gui/ScrollBarLoader.h"
#include "engine/gui/SpriteLayerLoader.h"
#include "engine/gui/SpriteProgressBarLoader.h"
#include "engine/gui/StaticLabelLoader.h"
#include "engine/gui/StretchBarLoader.h"
#include "engine/gui/StretchPanelLoader.h"
#include "engine/gui/TextFieldLoader.h"
#include "engine/gui/TextureProgressBarLoader.h"
#include "engine/gui/ToggleButtonLoader.h"
#include "engine/gui/ToolTipLoader.h"
#include "engine/gui/Widget.h"
#include "engine/gui/WidgetDefinition.h"
#include "engine/gui/WidgetLoader.h"
#include "engine/gui/WidgetXmlHandler.h"
#include "engine/render/RenderManager.h"
#include "engine/render/RenderSystem.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QSet>

#include <cmath>
#include <memory>

// Null before create and after destroy, which is why the static methods test it before they touch
// any state.
GUIManager* GUIManager::manager = nullptr;

namespace {

bool isMouseEvent(const QEvent* event)
{
    // Callers cast the event to QMouseEvent when this returns true, so a type added here must be
    // one that Qt delivers as a QMouseEvent.
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return true;
    default:
        return false;
    }
}

bool isKeyEvent(const QEvent* event)
{
    return event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
}

// A move to position (in screen pixels) with the given buttons and modifiers.
QMouseEvent* syntheticMove(const QPointF& position, Qt::MouseButton button,
                           Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    // The same point serves as local and screen position, because dispatch starts in screen pixels
    // and shifts the local one on its way down the tree.
    return new QMouseEvent(QEvent::MouseMove, position, position, button, buttons, modifiers);
}

// Adds the tool tips of the widget's subtree to found: those of its widgets and, in turn, those
// of the widgets in each of these tool tips.
void collectToolTips(Widget* widget, QSet<Widget*>& found)
{
    Widget* toolTip = widget->getToolTip();
    // The set also ends the recursion: a tool tip reached a second time, even from within itself,
    // is not walked again.
    if (toolTip && !found.contains(toolTip)) {
        found.insert(toolTip);
        collectToolTips(toolTip, found);
    }
    for (Widget* child : widget->getChildren())
        collectToolTips(child, found);
}

// Down now and up (or unknown) at the end of the previous tick.
bool wentDown(const QHash<int, bool>& states, const QHash<int, bool>& previous, int key)
{
    // A key that was never recorded counts as up in both tables, so its first press is seen as
    // going down.
    return states.value(key, false) && !previous.value(key, false);
}

// Every entry of states becomes the entry of previous.
void copyStates(const QHash<int, bool>& states, QHash<int, bool>* previous)
{
    for (auto it = states.constBegin(); it != states.constEnd(); ++it)
        previous->insert(it.key(), it.value());
}

} // namespace

GUIManager::GUIManager() = default;

GUIManager::~GUIManager() = default;

void GUIManager::create()
{
    if (manager)
        return;
    manager = new GUIManager();
    // Without a render system the manager still works, but nothing draws it or queues events
    // unless a caller does so.
    if (RenderSystem* system = RenderManager::getRenderSystem()) {
        connect(system, &RenderSystem::preRender, manager, &GUIManager::render);
        connect(system, &RenderSystem::mouseEvent, manager, &GUIManager::addMouseEvent);
        connect(system, &RenderSystem::keyEvent, manager, &GUIManager::addKeyEvent);
    }
    // Comes after the pointer is set, because registerLoader refuses loaders while there is no
    // manager.
    manager->registerEngineLoaders();
}

// The engine's loaders, in registration order; the loaders of the widget set take their
// places in this list as they are built.
void GUIManager::registerEngineLoaders()
{
    // This one has a second use: createWidget falls back on it for definitions of an unknown type.
    registerLoader(new WidgetLoader(QStringLiteral("Widget")));
    registerLoader(new ButtonLoader());
    registerLoader(new PanelLoader(QStringLiteral("Panel")));
    registerLoader(new StaticLabelLoader());
    registerLoader(new DynamicLabelLoader());
    registerLoader(new SpriteProgressBarLoader());
    registerLoader(new ToggleButtonLoader());
    registerLoader(new TextFieldLoader());
    registerLoader(new ColorPanelLoader());
    registerLoader(new SpriteLayerLoader());
    registerLoader(new StretchPanelLoader());
    registerLoader(new StretchBarLoader());
    registerLoader(new ScrollBarLoader());
    registerLoader(new TextureProgressBarLoader());
    registerLoader(new ToolTipLoader());
}

void GUIManager::destroy()
{
    if (!manager)
        return;
    // An entry whose widget is already gone reads null, and deleting null does nothing.
    for (const QPointer<Widget>& widget : manager->pendingDeletions)
        delete widget.data();
    manager->pendingDeletions.clear();
    // The list is read afresh on each turn because deleting one widget may take others off it. The
    // manager still exists here, so destructors can reach it to remove their entries.
    while (!manager->topLevelWidgets.isEmpty()) {
        Widget* widget = manager->topLevelWidgets.first().widget;
        delete widget;
        // The destructor takes the widget off the list; make sure of it all the same.
        if (!manager->topLevelWidgets.isEmpty() && manager->topLevelWidgets.first().widget == widget)
            manager->topLevelWidgets.removeFirst();
    }
    qDeleteAll(manager->definitions);
    manager->definitions.clear();
    manager->definitionIds.clear();
    qDeleteAll(manager->loaders);
    manager->loaders.clear();
    qDeleteAll(manager->inputQueue);
    manager->inputQueue.clear();
    delete manager;
    manager = nullptr;
}

QObject* GUIManager::instance()
{
    return manager;
}

void GUIManager::registerLoader(WidgetLoader* loader)
{
    // The first loader of a type name keeps its place. A loader that is taken in belongs to the
    // manager until destroy; one that is refused is not taken over.
    if (!manager || !loader || manager->loaders.contains(loader->getTypeName()))
        return;
    manager->loaders.insert(loader->getTypeName(), loader);
}

bool GUIManager::hasLoader(const QString& typeName)
{
    return manager && manager->loaders.contains(typeName);
}

QStringList GUIManager::getLoaderTypeNames()
{
    if (!manager)
        return QStringList();
    QStringList names = manager->loaders.keys();
    names.sort();
    return names;
}

Widget* GUIManager::createWidget(const QString& id, Widget* parent, int layer)
{
    if (!manager)
        return nullptr;
    // An unknown id gives null here and ends the call before anything is put on the build stack.
    const WidgetDefinition* definition = manager->definitions.value(id);
    // A parentless widget made while a tree is being built is the tool tip of a widget in it.
    const bool toolTip = !parent && !manager->buildStack.isEmpty();
    if (!definition || !manager->mayBuild(id, toolTip))
        return nullptr;
    WidgetLoader* loader = manager->loaders.value(definition->getType());
    if (loader) {
        manager->reportUnknownDataNames(definition, loader);
    } else {
        reportUnknownType(definition);
        loader = manager->loaders.value(QStringLiteral("Widget"));
    }
    if (!loader)
        return nullptr;
    // The stack holds the ids under construction from the root down, and nested calls made by the
    // loader see it. Each call removes its own entry afterwards, so mayBuild can recognise a cycle
    // and measure the depth.
    manager->buildStack.append(id);
    // The flag adds 1 for a tool tip and 0 otherwise; the same amount is taken off after the
    // build.
    manager->toolTipDepth += toolTip;
    Widget* widget = loader->create(definition, layer, parent);
    // Tested again because the manager may have been destroyed while the loader ran.
    if (manager) {
        manager->buildStack.removeLast();
        manager->toolTipDepth -= toolTip;
    }
    // A tool tip made for a parent takes itself out of it: tool tips belong to a widget only
    // through its "tool_tip" setting. Kept, it would have no owner and outlive every tree.
    if (widget && parent && widget->getParent() != parent) {
        delete widget;
        return nullptr;
    }
    return widget;
}

// A definition already being built further up this tree would make the tree endless; one nested
// too deeply would recurse until the stack runs out, children named again and again would make
// the tree grow with every level, and tool tips nested too deeply would make every showing and
// hiding of the tree take exponential time.
bool GUIManager::mayBuild(const QString& id, bool toolTip)
{
    // With A and B on the stack, asking for A again ends here, so that branch is left out and the
    // rest of the tree goes on building.
    if (buildStack.contains(id))
        return false;
    // The first id on the stack is the root of the tree being built; with an empty stack the
    // requested widget is itself the root.
    const QString root = buildStack.value(0, id);
    // An empty stack means a new tree, so the widget count starts over with each root.
    if (buildStack.isEmpty())
        buildCount = 0;
    // The stack does not hold the new widget yet, hence the 1: with two ids on the stack it would
    // stand at depth 3.
    if (!WidgetDefinition::fitsTreeDepth(buildStack.size() + 1, id, root))
        return false;
    if (toolTip && toolTipDepth >= MaxToolTipDepth) {
        reportContentError(
            __FILE__, __LINE__,
            QString("tool tip \"%1\" would nest deeper than %2 tool tips in the tree of "
                    "\"%3\"; it is left out").arg(id, QString::number(MaxToolTipDepth), root));
        return false;
    }
    // Comes last because it is given the counter itself: a widget refused by a check above does
    // not reach it.
    return WidgetDefinition::fitsTreeSize(&buildCount, id, root);
}

void GUIManager::reportUnknownType(const WidgetDefinition* definition)
{
    reportContentError(__FILE__, __LINE__,
                       QStringLiteral("%1: widget \"%2\" has the unknown type \"%3\"; it is made "
                                      "as a plain Widget")
                           .arg(definition->getSourceFile(), definition->getId(),
                                definition->getType()));
}

// A name of a definition of an unknown type is not judged: it may be right for the type meant.
void GUIManager::reportUnknownDataNames(const WidgetDefinition* definition,
                                        const WidgetLoader* loader) const
{
    const QStringList known = loader->dataNames();
    // Each definition in the chain is checked for its own names, so a report gives the file and id
    // where the name was written, not those of the definition that inherits it.
    for (const WidgetDefinition* holder : definition->inheritanceChain()) {
        for (const QString& name : holder->getOwnDataNames()) {
            // Names announced through registerDataNames count as known for widgets of all types.
            if (known.contains(name) || otherDataNames.contains(name))
                continue;
            reportContentError(__FILE__, __LINE__,
                               QStringLiteral("%1: widget \"%2\" has the unknown data name "
                                              "\"%3\"; it is passed over")
                                   .arg(holder->getSourceFile(), holder->getId(), name));
        }
    }
}

void GUIManager::registerDataNames(const QStringList& names)
{
    if (!manager)
        return;
    for (const QString& name : names)
        if (!manager->otherDataNames.contains(name))
            manager->otherDataNames.append(name);
}

WidgetDefinition* GUIManager::getDefinition(const QString& id)
{
    // The definition stays the manager's property: the pointer ends with removeDefinition or
    // destroy.
    return manager ? manager->definitions.value(id) : nullptr;
}

QStringList GUIManager::getDefinitionIds()
{
    return manager ? manager->definitionIds : QStringList();
}

bool GUIManager::removeDefinition(const QString& id)
{
    if (!manager || !manager->definitions.contains(id))
        return false;
    // A definition is kept while a top-level tree still holds a widget of its id; the caller
    // learns of the refusal from the false result.
    for (const TopLevelEntry& entry : manager->topLevelWidgets)
        if (entry.widget->findWidget(id))
            return false;
    // The table and the id list describe the same definitions, so an entry must leave both.
    delete manager->definitions.take(id);
    manager->definitionIds.removeOne(id);
    return true;
}

bool GUIManager::isTopLevelDefinition(const QString& id)
{
    if (!manager || !manager->definitions.contains(id))
        return false;
    // Goes through the child ids of all definitions on each call, so the cost grows with their
    // number; an id named as a child anywhere is not top level.
    for (const WidgetDefinition* definition : qAsConst(manager->definitions))
        if (definition->getChildIds().contains(id))
            return false;
    return true;
}

void GUIManager::loadWidgetFiles(const QString& listFile, bool fromPack)
{
    if (!manager)
        return;
    loadListedFiles(listFile, fromPack,
                    [fromPack](const QString& file) { loadWidgetFile(file, fromPack); });
}

void GUIManager::loadWidgetFile(const QString& path, bool fromPack)
{
    if (!manager)
        return;
    // The reader works directly on the manager's table and id list, so files loaded one after
    // another add to the same set.
    WidgetXmlHandler reader(&manager->definitions, &manager->definitionIds);
    reader.parse(path, fromPack, false);
}

void GUIManager::addTopLevel(Widget* widget, int layer)
{
    if (!manager || !widget || widget->getParent())
        return;
    QVector<TopLevelEntry>& list = manager->topLevelWidgets;
    int index = list.size();
    // Stops behind entries of an equal layer: adding layer 1 to 0, 1, 1, 5 puts it just before the
    // 5. Among equals the newest is therefore drawn last and offered input first.
    while (index > 0 && list.at(index - 1).layer > layer)
        --index;
    list.insert(index, TopLevelEntry{widget, layer});
}

void GUIManager::removeTopLevel(Widget* widget)
{
    if (!manager)
        return;
    QVector<TopLevelEntry>& list = manager->topLevelWidgets;
    for (int i = 0; i < list.size(); ++i) {
        if (list.at(i).widget == widget) {
            list.remove(i);
            return;
        }
    }
}

void GUIManager::forgetWidget(Widget* widget)
{
    // Clears the places that hold a widget by plain pointer, which would dangle after its
    // deletion. The pending deletions need no step here, since their guarded pointers become null
    // by themselves.
    if (!manager || !widget)
        return;
    if (manager->keyFocusWidget == widget)
        manager->keyFocusWidget = nullptr;
    if (manager->mouseCaptureWidget == widget)
        manager->mouseCaptureWidget = nullptr;
    removeModal(widget);
    removeToolTip(widget);
    removeTopLevel(widget);
}

QList<Widget*> GUIManager::getTopLevelWidgets()
{
    QList<Widget*> widgets;
    if (manager)
        for (const TopLevelEntry& entry : manager->topLevelWidgets)
            widgets.append(entry.widget);
    return widgets;
}

void GUIManager::addToolTip(Widget* toolTip)
{
    // A second entry would be drawn and updated twice, and removeToolTip, which takes out one
    // entry, would leave the other behind.
    if (manager && toolTip && !manager->toolTips.contains(toolTip))
        manager->toolTips.append(toolTip);
}

void GUIManager::removeToolTip(Widget* toolTip)
{
    if (manager)
        manager->toolTips.removeOne(toolTip);
}

void GUIManager::renderWidget(Widget* widget)
{
    // The children are drawn inside the same translation, so their positions are relative to this
    // widget.
    RenderManager::pushMatrix();
    RenderManager::translate(widget->getX(), widget->getY(), 0.0f);
    // render may delete the widget. The guard then keeps its children from being touched, while
    // popMatrix still runs and balances the push.
    const WidgetGuard guard(widget);
    widget->render();
    if (guard)
        widget->renderChildren();
    RenderManager::popMatrix();
}

void GUIManager::render()
{
    beginBusy();
    // Works on a guarded copy, so a render call may add or remove top-level widgets; an entry
    // deleted meanwhile reads null and is passed over. The list runs from the lowest layer to the
    // highest, so higher layers cover lower ones.
    for (Widget* widget : guardedCopy(getTopLevelWidgets()))
        if (widget && widget->isVisible())
            renderWidget(widget);
    // While a modal widget is up, only the tool tips of its own widgets are drawn: what lies
    // behind it shows none, whether its owner keeps it active (a door under the pointer) or it
    // was active when the modal widget came.
    QSet<Widget*> modalToolTips;
    // Read after the widgets have been drawn, so a modal widget pushed by one of them already
    // counts for the tool tips of this frame.
    const bool modal = !modalStack.isEmpty();
    if (modal)
        collectToolTips(modalStack.last().widget, modalToolTips);
    for (Widget* toolTip : guardedCopy(toolTips))
        if (toolTip && toolTip->isVisible() && (!modal || modalToolTips.contains(toolTip)))
            renderWidget(toolTip);
    endBusy();
}

void GUIManager::updateWidget(Widget* widget, float dt)
{
    // A disabled widget, or one waiting for deletion, holds back its whole subtree, because its
    // children are updated from here.
    if (!widget || !widget->isEnabled() || isDeletionPending(widget))
        return;
    const WidgetGuard guard(widget);
    widget->update(dt);
    if (guard)
        widget->updateChildren(dt);
}

void GUIManager::update(float dt)
{
    if (!manager)
        return;
    manager->beginBusy();
    // One copy serves both input and updating, so a widget that becomes top level during this call
    // waits for the next one. The tool tips are copied later and include those added meanwhile.
    const GuardedWidgetList topLevel = guardedCopy(getTopLevelWidgets());
    manager->deliverInput(topLevel);
    for (Widget* widget : topLevel)
        updateWidget(widget, dt);
    for (Widget* toolTip : guardedCopy(manager->toolTips))
        updateWidget(toolTip, dt);
    manager->endBusy();
}

void GUIManager::beginBusy()
{
    // A counter, not a flag, because busy sections can nest; the deletions run when the outermost
    // one ends.
    ++busyDepth;
}

void GUIManager::endBusy()
{
    if (--busyDepth > 0)
        return;
    // No longer busy: a deletion asked for by a destructor below happens at once, and an entry
    // whose widget went with an earlier one (a child of it) reads null.
    while (!pendingDeletions.isEmpty()) {
        // Taken off the list before the delete, so the list may change safely for this loop while
        // destructors run.
        QPointer<Widget> widget = pendingDeletions.takeFirst();
        delete widget.data();
    }
}

void GUIManager::deleteWidget(Widget* widget)
{
    if (!widget)
        return;
    // Outside a busy section no loop of the manager is walking the widgets, so the deletion need
    // not wait.
    if (!manager || manager->busyDepth == 0) {
        delete widget;
        return;
    }
    // Until it is deleted, a queued widget gets no further updates or events, since updateWidget
    // and dispatchEvent both ask isDeletionPending.
    if (!isDeletionPending(widget))
        manager->pendingDeletions.append(widget);
}

bool GUIManager::isDeletionPending(Widget* widget)
{
    if (!manager || !widget)
        return false;
    for (const QPointer<Widget>& pending : manager->pendingDeletions)
        if (pending == widget)
            return true;
    return false;
}

// ---- Input ----------------------------------------------------------------------------------

void GUIManager::addMouseEvent(const QMouseEvent* e)
{
    // The sender's event may be gone by the time update delivers it, so the queue keeps its own
    // copy.
    if (e)
        inputQueue.append(new QMouseEvent(*e));
}

void GUIManager::addKeyEvent(const QKeyEvent* e)
{
    if (e)
        inputQueue.append(new QKeyEvent(*e));
}

void GUIManager::deliverInput(const GuardedWidgetList& topLevel)
{
    while (!inputQueue.isEmpty()) {
        // Decided anew for each event, since a handler may open or close a modal widget. With one
        // open this starts false, and dispatchEvent turns it true at the top modal widget.
        const bool permitted = modalStack.isEmpty();
        std::unique_ptr<QEvent> event(inputQueue.takeFirst());
        // Recorded before the test below, so isKeyDown also knows of keys pressed while no widget
        // has the focus.
        updateInputState(event.get());
        if (isKeyEvent(event.get()) && !keyFocusWidget)
            continue;

        // Kept in screen pixels, because dispatchEvent sees positions already shifted into widget
        // coordinates when it has to note where a press took place.
        if (isMouseEvent(event.get()))
            dispatchPosition = static_cast<QMouseEvent*>(event.get())->localPos();
        // Runs against the drawing order, so the topmost widget is asked first; the first one to
        // handle the event ends the search.
        for (int i = topLevel.size() - 1; i >= 0; --i) {
            Widget* widget = topLevel.at(i);
            if (widget && dispatchEvent(widget, event.get(), permitted))
                break;
        }

        const bool captureEnded =
            mouseCaptureWidget && event->type() == QEvent::MouseButtonRelease;
        if (captureEnded)
            endCapture(static_cast<QMouseEvent*>(event.get()));
        // Updated after the dispatch: while a move is being handled, getMousePosition still gives
        // the previous position and the event gives the new one.
        if (event->type() == QEvent::MouseMove) {
            const QPointF p = static_cast<QMouseEvent*>(event.get())->localPos();
            pointerPosition = Float2{float(p.x()), float(p.y())};
        }
        // Both replays set pointerPosition and put a move at the front of the queue, so a pending
        // restore waits until the move that ends a capture has been delivered.
        if (!captureEnded && pendingRestore)
            replayPointerRestore();
    }
}

void GUIManager::updateInputState(QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease) {
        const int button = static_cast<QMouseEvent*>(event)->button();
        buttonStates.insert(button, type == QEvent::MouseButtonPress);
    } else if (isKeyEvent(event)) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Repeats of a held key are left out, since a repeated release would mark the key as up
        // while it is still down.
        if (!key->isAutoRepeat())
            keyStates.insert(key->key(), type == QEvent::KeyPress);
    }
}

// The capture ends with the release: the widgets, which saw no move while it lasted, are shown
// a move from the press position to the release position.
void GUIManager::endCapture(QMouseEvent* release)
{
    mouseCaptureWidget = nullptr;
    // After a press at (50, 50) and a release at (80, 60), the widgets get a move to (80, 60)
    // while getMousePosition still says (50, 50). deliverInput then stores (80, 60).
    pointerPosition = pressPosition;
    inputQueue.prepend(syntheticMove(release->localPos(), release->button(), release->buttons(),
                                     release->modifiers()));
}

// After a modal widget left the stack, the widgets outside it are shown a move from where the
// pointer was when it was pushed to where it is now.
void GUIManager::replayPointerRestore()
{
    // The present position must be read before the next lines overwrite it with the saved one;
    // delivering the queued move brings it back.
    const QPointF now(std::trunc(pointerPosition.x), std::trunc(pointerPosition.y));
    inputQueue.prepend(syntheticMove(now, Qt::NoButton, Qt::NoButton, Qt::NoModifier));
    pointerPosition = Float2{pendingRestore->x, pendingRestore->y};
    pendingRestore.reset();
}

bool GUIManager::mayHandle(Widget* widget, QEvent* event)
{
    // A key event has to pass both tests, so during a mouse capture it is handled only if the
    // focus widget also holds the capture.
    if (isKeyEvent(event) && widget != manager->keyFocusWidget)
        return false;
    return !manager->mouseCaptureWidget || widget == manager->mouseCaptureWidget;
}

bool GUIManager::dispatchEvent(Widget* widget, QEvent* event, bool permitted)
{
    if (!manager || !widget || !event || !widget->isEnabled() || isDeletionPending(widget))
        return false;
    const WidgetGuard guard(widget);

    // Mouse positions are given to each widget in its own coordinates.
    std::optional<QMouseEvent> localCopy;
    QEvent* local = event;
    if (isMouseEvent(event)) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const Float2& p = widget->getPosition();
        // The shifted event is passed on to the children, so offsets add up: a pointer at (105.7,
        // 40) becomes (5, 20) in a widget at (100, 20), and (3, 17) in its child at (2, 3).
        const QPointF position(std::trunc(mouse->localPos().x() - p.x),
                               std::trunc(mouse->localPos().y() - p.y));
        localCopy.emplace(mouse->type(), position, mouse->localPos(), mouse->button(),
                          mouse->buttons(), mouse->modifiers());
        local = &*localCopy;
    }

    // The permission is passed by value, so it covers the modal widget and its descendants, not
    // its siblings or ancestors.
    if (!manager->modalStack.isEmpty() && manager->modalStack.last().widget == widget)
        permitted = true;

    bool result = false;
    const GuardedWidgetList children = guardedCopy(widget->getChildren());
    // Children are asked before the widget itself, the last one first, and the search stops when
    // one handles the event or this widget is deleted on the way.
    for (int i = children.size() - 1; i >= 0 && guard && !result; --i)
        result = children.at(i) && dispatchEvent(children.at(i), local, permitted);

    if (!result && guard && permitted && mayHandle(widget, event)) {
        result = widget->handleEvent(local);
        // The handler may have deleted the widget or destroyed the manager, so both are tested
        // again. Handling a press makes the widget the capture widget, and mayHandle then turns
        // the others away until a release.
        if (result && guard && manager && event->type() == QEvent::MouseButtonPress) {
            manager->mouseCaptureWidget = widget;
            manager->pressPosition = Float2{float(manager->dispatchPosition.x()),
                                            float(manager->dispatchPosition.y())};
        }
    }
    return result;
}

Float2 GUIManager::getMousePosition()
{
    return manager ? manager->pointerPosition : Float2();
}

void GUIManager::setKeyFocusWidget(Widget* widget)
{
    // Null is allowed and clears the focus; key events are then recorded in the key states but not
    // dispatched.
    if (manager)
        manager->keyFocusWidget = widget;
}

Widget* GUIManager::getKeyFocusWidget()
{
    return manager ? manager->keyFocusWidget : nullptr;
}

Widget* GUIManager::getMouseCaptureWidget()
{
    return manager ? manager->mouseCaptureWidget : nullptr;
}

void GUIManager::pushModal(Widget* widget)
{
    if (!manager || !widget)
        return;
    // A widget already on the stack keeps its place and the pointer position saved when it was
    // first pushed.
    for (const ModalEntry& entry : qAsConst(manager->modalStack))
        if (entry.widget == widget)
            return;
    manager->modalStack.append(
        ModalEntry{widget, manager->pointerPosition.x, manager->pointerPosition.y});
}

void GUIManager::removeModal(Widget* widget)
{
    if (!manager || !widget)
        return;
    QVector<ModalEntry>& stack = manager->modalStack;
    for (int i = 0; i < stack.size(); ++i) {
        if (stack.at(i).widget == widget) {
            // The entry may lie anywhere in the stack, not just on top. Its saved position is
            // merely kept here, and deliverInput replays it after an event it has dispatched; a
            // further removal before that replaces it.
            manager->pendingRestore = stack.takeAt(i);
            return;
        }
    }
}

bool GUIManager::isKeyDown(int key)
{
    return manager && manager->keyStates.value(key, false);
}

bool GUIManager::wasKeyPressed(int key)
{
    // Stays true until storePreviousInputState copies the states, so that call belongs after the
    // code that asks for presses in a tick.
    return manager && wentDown(manager->keyStates, manager->previousKeyStates, key);
}

bool GUIManager::isMouseButtonDown(Qt::MouseButton button)
{
    return manager && manager->buttonStates.value(button, false);
}

bool GUIManager::wasMouseButtonPressed(Qt::MouseButton button)
{
    return manager && wentDown(manager->buttonStates, manager->previousButtonStates, button);
}

void GUIManager::storePreviousInputState()
{
    if (!manager)
        return;
    copyStates(manager->keyStates, &manager->previousKeyStates);
    copyStates(manager->buttonStates, &manager->previousButtonStates);
}

void GUIManager::resetInputState()
{
    if (!manager)
        return;
    // The entries are set to false, not removed, because copyStates writes just the keys it finds.
    // After clearing the table, a key held before would stay true in the previous states, and its
    // next press would not count as going down.
    for (QHash<int, bool>* states : {&manager->keyStates, &manager->buttonStates})
        for (auto it = states->begin(); it != states->end(); ++it)
            it.value() = false;
    storePreviousInputState();
}
