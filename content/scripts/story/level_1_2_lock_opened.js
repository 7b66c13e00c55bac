// Runs once the safe's lock is opened (and the lock's first dialog was read, so that it cannot
// be pending and swallow this one): a chime, and the result tells the player so while the
// lock is still in view. Closing the popup is left to level_1_2_safe_opened, which waits for
// this dialog to be read. Rerunnable, so that a player who left before reading it is told on
// the next entry and the safe can still open.
function init() {
    if (!scriptIsRerun)
        SoundManager.playSoundEffect("level_victory");
}

function update(deltaTime) {
}

function isDone() {
    return true;
}
