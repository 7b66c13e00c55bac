// Runs once every difference of the painting is found (and the welcome was read, so that its
// dialog cannot be pending and swallow this one): a chime, and the result tells the
// player so while the painting is still open. Closing it is left to level_1_1_differences_done,
// which waits for this dialog to be read. Rerunnable, so that a player who left before reading
// it is told on the next entry and the painting can still close.
function init() {
    if (!scriptIsRerun)
        SoundManager.playSoundEffect("level_victory");
}

function update(deltaTime) {
}

function isDone() {
    return true;
}
