/*
 * Binds a sprite cache, a widget tree and a script to one id for the life of the object. They are
 * set up in that order and released in the reverse one, so the script never outlives the tree it
 * was given.
 */
#include "game/flow/StoryScreen.h"

#include "engine/gui/GUIManager.h"
#include "engine/gui/Widget.h"
#include "engine/render/SpriteManager.h"
#include "engine/script/Script.h"
#include "game/content/ContentEnums.h"
#include "game/flow/Game.h"

StoryScreen::StoryScreen(const QString& id) : id(id)
{
    SpriteManager::loadCache(id);
    widget = GUIManager::createWidget(id, nullptr, 0);
    if (widget)
        widget->setActive(true);
    script = new Script(QStringLiteral("scripts/") + id + QStringLiteral(".js"), true);
    if (widget)
        script->exposeWidget(widget, QStringLiteral("background"));
    // Comes after the tree is exposed, so that init() can already use "background".
    script->init();
}

StoryScreen::~StoryScreen()
{
    delete script;
    delete widget;
    SpriteManager::unloadCache(id);
}

void StoryScreen::update(float deltaTime)
{
    script->update(deltaTime);
    // Nothing here remembers that the script is done, so the request is repeated on each further
    // update of this screen.
    if (script->isDone())
        Game::runStoryStep(STORY_STORY, id);
}

QString StoryScreen::getId() const
{
    return id;
}

Widget* StoryScreen::getWidget() const
{
    return widget;
}
