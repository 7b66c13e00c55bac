#pragma once

#include <QString>

// The numbered kinds that content files name in words, with the translation in both
// directions. Names compare exactly (case-sensitive); an unknown name gives the kind's
// "unknown" number, and a number without a name gives "invalid".

// The state of a use item for one player.
enum UseItemState
{
    USE_ITEM_NOT_FOUND = 0,
    USE_ITEM_TAKEN_INACTIVE = 1,
    USE_ITEM_TAKEN_ACTIVE = 2,
    USE_ITEM_PLACED = 3,
    USE_ITEM_INVALID = 4
};

// The kind of a step of the story flow.
enum StoryKind
{
    STORY_LEVEL_ENTER = 0,
    STORY_LEVEL_EXIT = 1,
    STORY_STORY = 2,
    STORY_MENU = 3,
    STORY_INVALID = 4
};

// What must hold before a story script starts.
enum ScriptRequirementType
{
    REQUIREMENT_FIND_ITEM = 0,
    REQUIREMENT_TAKE_USE_ITEM = 1,
    REQUIREMENT_PLACE_USE_ITEM = 2,
    REQUIREMENT_COMBO_LOCK_DONE = 3,
    REQUIREMENT_DIFFERENCES_DONE = 4,
    REQUIREMENT_BARREL_SMASHED = 5,
    REQUIREMENT_WIDGET_ACTIVE = 6,
    REQUIREMENT_DIALOG_SHOWN = 7,
    REQUIREMENT_LEVEL_DONE = 8,
    REQUIREMENT_UNKNOWN = 9
};

// What a finished story script does.
enum ScriptResultType
{
    RESULT_OPEN_DOOR = 0,
    RESULT_MAKE_CLICKABLE = 1,
    RESULT_MAKE_UNCLICKABLE = 2,
    RESULT_SHOW_DIALOG = 3,
    RESULT_OPEN_POPUP = 4,
    RESULT_CLOSE_POPUP = 5,
    RESULT_UNKNOWN = 6
};

// "not_found", "taken_inactive", "taken_active", "placed"; anything else 4.
int useItemStateFromName(const QString& name);
QString useItemStateName(int state);

// "level_enter", "level_exit", "story", "menu"; anything else, the empty text included, 4.
int storyKindFromName(const QString& name);
QString storyKindName(int kind);

// "find_item", "take_use_item", "place_use_item", "combo_lock_done", "differences_done",
// "barrel_smashed", "widget_active", "dialog_shown", "level_done"; anything else 9.
int requirementTypeFromName(const QString& name);
QString requirementTypeName(int type);

// "open_door", "make_clickable", "make_unclickable", "show_dialog", "open_popup",
// "close_popup"; anything else 6.
int resultTypeFromName(const QString& name);
QString resultTypeName(int type);
