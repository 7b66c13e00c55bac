/*
 * Builds the GUI manager and widget definitions before the game data, and destroys them in
 * reverse.
 */
#include "support/ContentDatabase.h"

#include "engine/gui/GUIManager.h"
#include "game/content/GameData.h"

ContentDatabase::ContentDatabase()
{
    GUIManager::create();
    GUIManager::loadWidgetFiles("xml/widgets.xml", true);
    GameData::instance();
}

ContentDatabase::~ContentDatabase()
{
    GameData::destroy();
    GUIManager::destroy();
}
