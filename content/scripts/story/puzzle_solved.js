// Runs once a puzzle of the scene is solved (the painting's differences all found, the safe's
// lock opened): a chime, and the script's result tells the player so in a dialog while the
// puzzle is still in view. Closing its popup is left to a second script that waits for this
// dialog to be read, since a dialog asked for while another is pending would be dropped; for
// the same reason each puzzle's script also waits for the scene's earlier dialog to be read.
// Rerunnable, so that a player who left before reading the dialog is told on the next entry
// and the popup's second script can still run. The painting's twin cross, which mirrors the
// pointer only while differences are left to spot, goes out of the painting as the puzzle is
// solved; a scene without one (the study's lock) has nothing to hide.
function init() {
    if (!scriptIsRerun)
        SoundManager.playSoundEffect("level_victory");
    var twinCross = level.findWidget("double_cursor");
    if (twinCross)
        twinCross.visible = false;
}

function update(deltaTime) {
}

function isDone() {
    return true;
}
