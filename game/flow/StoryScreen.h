#pragma once

#include <QPointer>
#include <QString>

class Script;
class Widget;

// A piece of the story between levels: a full-screen tree of layer 0 animated by its own
// script. Everything is named after the story screen's id: the sprite cache, the widget
// definition and the script "scripts/<id>.js" in the pack, which sees the tree as the global
// "background". Once the script says it is done, the story flow decides where the game goes.
class StoryScreen
{
public:
    // Loads the sprite cache of the id, builds and shows the tree of the id's definition, loads
    // the script, exposes the tree to it and runs its init(). Without a definition nothing is
    // shown, and the screen steps on once its script is done (at once without a script).
    explicit StoryScreen(const QString& id);
    // Deletes the script and the tree and unloads the sprite cache.
    ~StoryScreen();

    StoryScreen(const StoryScreen&) = delete;
    StoryScreen& operator=(const StoryScreen&) = delete;

    // One frame of the script; once it is done, asks the story flow for the step of this
    // screen, every frame until a step is taken.
    void update(float deltaTime);

    // The story screen's id.
    QString getId() const;
    // The root of the tree, or null without a definition.
    Widget* getWidget() const;

private:
    QString id;
    // Guarded: the GUI manager's shutdown deletes every top-level tree, this one included.
    QPointer<Widget> widget;
    Script* script = nullptr;
};
