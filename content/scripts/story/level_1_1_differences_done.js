// Runs once every difference of the painting is found, and again on every entry to the
// courtyard after that. The first time it closes the difference popup with a sound; on a replay
// at entry (scriptIsRerun) no popup is open, so it only lets the results make the painting
// unclickable and the ring clickable again.
function init() {
    if (!scriptIsRerun) {
        SoundManager.playSoundEffect("object_found");
        Level.closePopupBackground();
    }
}

function update(deltaTime) {
}

function isDone() {
    return true;
}
