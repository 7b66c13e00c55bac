/*
 * Matches the map's paired level widgets to the current player's progress. The constructor walks
 * the finished tree once to fill the visitor's index, and show() looks the widgets up there by
 * level id, so a widget added to the tree later would not be found.
 */
#include "game/flow/MapDialog.h"

#include "engine/gui/Widget.h"
#include "engine/gui/WidgetTreeWalker.h"
#include "game/content/GameData.h"
#include "game/content/OptionsStore.h"
#include "game/content/PlayerProfile.h"
#include "game/content/World.h"
#include "game/flow/MapLevelVisitor.h"

MapDialog::MapDialog(const QString& widgetId, int layer)
    : ButtonDialog(widgetId, layer), levelButtons(new MapLevelVisitor)
{
    WidgetTreeWalker(levelButtons).walk(getWidget());
}

MapDialog::~MapDialog()
{
    delete levelButtons;
}

void MapDialog::show()
{
    ButtonDialog::show();
    const PlayerProfile* player = OptionsStore::currentProfile();
    for (const QString& worldId : GameData::worldIds()) {
        const World* world = GameData::world(worldId);
        if (!world)
            continue;
        for (const QString& levelId : world->levelIds()) {
            Widget* entered = levelButtons->enteredWidget(levelId);
            Widget* notEntered = levelButtons->notEnteredWidget(levelId);
            if (!entered || !notEntered)
                continue;
            // Without a current player this is false, so the not-entered widget of the pair is the
            // active one.
            const bool visited = player && player->levelEntered(levelId);
            entered->setActive(visited);
            notEntered->setActive(!visited);
        }
    }
}
