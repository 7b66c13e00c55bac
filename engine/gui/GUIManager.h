#pragma once

#include "engine/core/Vectors.h"
#include "engine/gui/GuardedWidgets.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

class QEvent;
class QKeyEvent;
class QMouseEvent;
class Widget;
class WidgetDefinition;
class WidgetLoader;

// A parentless widget with the layer it was made in.
struct TopLevelEntry
{
    Widget* widget = nullptr;
    int layer = 0;
};

// A widget on the modal stack with the pointer position at the moment it was pushed.
struct ModalEntry
{
    Widget* widget = nullptr;
    float x = 0.0f;
    float y = 0.0f;
};

// The process-wide owner of the widget toolkit's shared state: the widget definitions read
// from the widget files, the widget loaders by type name, the top-level widgets by layer and
// the tool tips, and the input state: the queue of reported events, the pointer position as
// the widgets last saw it, the modal stack, the key focus, the mouse capture and the key and
// button states.
//
// Every operation is static and works on one hidden instance. Before create and after destroy
// each does nothing and returns false, null, an empty list or (0, 0).
//
// Input arrives through the slots addMouseEvent and addKeyEvent, which only copy the event;
// update delivers the queue at its start, from the highest layer down and in each tree from
// the last child to the first, until a widget accepts the event.
//
// A widget may be deleted from inside one of its own signals or its update: the walks check
// every widget they are about to touch. deleteWidget asks for a deletion that waits until the
// running update (or drawing) is over.
class GUIManager : public QObject
{
    Q_OBJECT

public:
    // The most tool tips that may nest in a tree built by createWidget: a widget's tool tip is
    // level 1, a tool tip of a widget in that tool tip's tree level 2. Showing or hiding a
    // widget passes the change on to its tool tip twice, once for the visibility and once for
    // the enabled state, so every level of nesting doubles the work, and a chain of some thirty
    // tool tips would never finish. Screens have one level; four cost at most sixteen times.
    static constexpr int MaxToolTipDepth = 4;

    // Makes the instance once: connects to the render system's preRender(), mouseEvent() and
    // keyEvent() when a render system exists, and registers the engine's widget loaders.
    static void create();

    // Deletes the top-level widgets (lowest layer first), the definitions, the loaders, the
    // queued events and the modal entries, then the instance.
    static void destroy();

    // The instance, null when none.
    static QObject* instance();

    // Files the loader under its type name and takes it over; ignored (and left to the
    // caller) when null or when the name is taken: the first registration stays.
    static void registerLoader(WidgetLoader* loader);

    // Whether a loader is filed under the type name; false while the manager does not exist.
    static bool hasLoader(const QString& typeName);

    // The type names of every filed loader, sorted; empty while the manager does not exist.
    static QStringList getLoaderTypeNames();

    // Files names of data and lists that the game reads from definitions of any type besides
    // their loaders (the map reads which level a marker stands for): createWidget reports none
    // of them. Repeats are ignored; nothing while the manager does not exist.
    static void registerDataNames(const QStringList& names);

    // Builds the widget tree of the definition id under parent, or as a top-level widget in
    // layer when parent is null; null for an unknown id. A definition of a type without a
    // loader is made by the "Widget" loader, reported as a content error that names its widget
    // file, its id and its type. A name of data or of a list in a definition, or in one it
    // inherits from, that neither the loader reads (WidgetLoader::dataNames) nor the game
    // elsewhere (registerDataNames) is reported as a content error that names the file, the
    // definition that holds it and the name. A child id that names a definition being built
    // further up the same tree is skipped, so a cycle in the files cannot recurse; so are, with
    // a content error reported, one that would nest deeper than WidgetDefinition::MaxTreeDepth
    // (a tool tip made while building counts as a level too), one that would come past
    // WidgetDefinition::MaxTreeSize widgets built for the tree, and a tool tip that would nest
    // deeper than MaxToolTipDepth tool tips. A tool tip asked for under a parent is not made
    // (null): a tool tip has no parent, and belongs to the widget whose "tool_tip" names it.
    static Widget* createWidget(const QString& id, Widget* parent, int layer);

    // The registered definition of the id, null when none.
    static WidgetDefinition* getDefinition(const QString& id);

    // The ids of every registered definition, in the order they were read.
    static QStringList getDefinitionIds();

    // Removes and deletes the definition; false when there is none or when a widget of that
    // id lives in a top-level tree.
    static bool removeDefinition(const QString& id);

    // True when the definition exists and no registered definition lists it as a child.
    static bool isTopLevelDefinition(const QString& id);

    // Reads the file list and loads each widget file it names, in list order.
    static void loadWidgetFiles(const QString& listFile, bool fromPack);

    // Reads one widget file (not scrambled) into the definitions; the first definition of an
    // id stays.
    static void loadWidgetFile(const QString& path, bool fromPack);

    // Files a parentless widget after every entry of a lower or equal layer; ignores null and
    // widgets with a parent.
    static void addTopLevel(Widget* widget, int layer);

    // Drops the widget's entry from the top-level list; nothing when it is absent.
    static void removeTopLevel(Widget* widget);

    // Called by the widget destructor: clears the key focus and the mouse capture when they
    // are the widget, takes it off the modal stack (as removeModal does) and drops it from the
    // tool tips and the top-level list.
    static void forgetWidget(Widget* widget);

    // The top-level widgets, lowest layer first.
    static QList<Widget*> getTopLevelWidgets();

    // The live tool tips, drawn and updated after every top-level widget.
    static void addToolTip(Widget* toolTip);
    static void removeToolTip(Widget* toolTip);

    // Delivers the queued input, then updates the enabled top-level widgets and tool tips;
    // called once per tick with the time step in seconds. Deletions asked for meanwhile with
    // deleteWidget happen at its end.
    static void update(float dt);

    // Deletes the widget with its subtree now or, while an update or drawing runs, when it is
    // over; until then the widget gets no input and no update. Nothing for null.
    static void deleteWidget(Widget* widget);

    // True while the widget waits for a deletion asked for with deleteWidget.
    static bool isDeletionPending(Widget* widget);

    // The pointer position as the widgets last saw it, in screen pixels: it is set from each
    // move after the move has gone through the widget trees.
    static Float2 getMousePosition();

    // Key events go only to this widget from now on; null: to none (they are then dropped).
    static void setKeyFocusWidget(Widget* widget);
    static Widget* getKeyFocusWidget();

    // The widget that accepted the last press, until the next release; null when none.
    static Widget* getMouseCaptureWidget();

    // Puts the widget on top of the modal stack with the current pointer position; nothing
    // for null or a widget already on the stack.
    static void pushModal(Widget* widget);

    // Takes the widget's entry off the modal stack, at whatever depth, and schedules the
    // pointer restore: after the next event, the widgets are shown a move from the position
    // saved at the push to the current one. Nothing for null or a widget not on the stack.
    static void removeModal(Widget* widget);

    // Polled key and button state, as of the last delivered events (auto-repeats ignored).
    // The "was pressed" queries are true for what is down now and was up at the end of the
    // previous tick.
    static bool isKeyDown(int key);
    static bool wasKeyPressed(int key);
    static bool isMouseButtonDown(Qt::MouseButton button);
    static bool wasMouseButtonPressed(Qt::MouseButton button);

    // Keeps the current key and button states as the previous ones; called at the end of
    // every tick.
    static void storePreviousInputState();

    // Sets every known key and button up, now and in the previous state.
    static void resetInputState();

    // Offers one event to the subtree of widget; true when a widget in it accepted the event.
    static bool dispatchEvent(Widget* widget, QEvent* event, bool permitted);

    // Draws the widget and then its children, translated to the widget's position; the children
    // are left out when the widget's drawing deleted it.
    static void renderWidget(Widget* widget);

    // Updates the widget and then its children, unless it is null, disabled or waiting for
    // deletion; the children are left out when the widget's update deleted it.
    static void updateWidget(Widget* widget, float dt);

public slots:
    // Appends a copy of the event to the input queue.
    void addMouseEvent(const QMouseEvent* e);
    void addKeyEvent(const QKeyEvent* e);

    // Draws the visible top-level widgets, lowest layer first, then the visible tool tips;
    // while the modal stack holds a widget, only the tool tips of the top one's subtree (and
    // of the widgets in those tool tips).
    void render();

private:
    GUIManager();
    ~GUIManager() override;

    static bool mayHandle(Widget* widget, QEvent* event);

    bool mayBuild(const QString& id, bool toolTip);
    static void reportUnknownType(const WidgetDefinition* definition);
    void reportUnknownDataNames(const WidgetDefinition* definition,
                                const WidgetLoader* loader) const;

    void registerEngineLoaders();
    void deliverInput(const GuardedWidgetList& topLevel);
    void updateInputState(QEvent* event);
    void endCapture(QMouseEvent* release);
    void replayPointerRestore();
    void beginBusy();
    void endBusy();

    static GUIManager* manager;

    QHash<QString, WidgetDefinition*> definitions;
    QVector<TopLevelEntry> topLevelWidgets;
    QHash<QString, WidgetLoader*> loaders;
    QStringList otherDataNames;
    QList<QEvent*> inputQueue;
    Float2 pointerPosition;
    QVector<ModalEntry> modalStack;
    std::optional<ModalEntry> pendingRestore;
    Widget* keyFocusWidget = nullptr;
    Widget* mouseCaptureWidget = nullptr;
    QVector<Widget*> toolTips;
    Float2 pressPosition;
    QHash<int, bool> keyStates;
    QHash<int, bool> previousKeyStates;
    QHash<int, bool> buttonStates;
    QHash<int, bool> previousButtonStates;

    // The screen position of the mouse event being delivered.
    QPointF dispatchPosition;
    // The definition ids in the order they were read.
    QStringList definitionIds;
    // Ids of the definitions being built, outermost first, and how many of them are tool tips.
    QStringList buildStack;
    int toolTipDepth = 0;
    // The widgets built, or refused for the tree's size, since the outermost build began.
    int buildCount = 0;
    // Depth of running updates and drawings, and the deletions waiting for their end.
    int busyDepth = 0;
    QList<QPointer<Widget>> pendingDeletions;
};
