#pragma once

#include <QString>

class ButtonDialog;

// What the game's menus share: their confirmation windows, the click of their buttons and the
// answer that quits the game.
class MenuActions
{
public:
    // The layer of the windows shown over a menu screen or a level.
    static constexpr int windowLayer = 10;
    // The click of the menus' buttons.
    static constexpr const char* clickSound = "default_menu_click";

    // A new window of the definition at the layer, hidden: the click sound
    // "default_menu_click" on its buttons, and hidden by any of them.
    static ButtonDialog* makeConfirmation(const QString& widgetId, int layer = windowLayer);
    // Plays the menu buttons' click "default_menu_click" at the description's own pitch.
    static void playClick();
    // The quit window's answer: the button id 1 saves the player file and, when it was
    // saved, ends the game (endGame); when it was not, the game's save-failure notice asks
    // whether to quit all the same (without a game the game ends). Any other id only closed
    // the window.
    static void quitWhenConfirmed(int id);
    // Ends the engine's event loop (the window is minimised and the frames stop); the
    // program then saves once more and shuts down.
    static void endGame();
};
