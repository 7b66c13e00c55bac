// Runs once a puzzle of the scene is solved (the painting's differences all found, the safe's
// lock opened): a chime, and the script's result tells the player so in a dialog while the
// puzzle is still in view. Closing its popup is left to a second script that waits for this
// dialog to be read, since a dialog asked for while another is pending would be dropped; for
// the same reason each puzzle's script also waits for the scene's earlier dialog to be read.
// Rerunnable, so that a player who left before reading the dialog is told on the next entry
// and the popup's second script can still run.
function init() {
    if (!scriptIsRerun)
        SoundManager.playSoundEffect("level_victory");
}

function update(deltaTime) {
}

function isDone() {
    return true;
}
