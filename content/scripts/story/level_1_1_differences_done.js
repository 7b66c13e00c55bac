// Runs once the dialog about the found differences is read, and again on every entry to the
// courtyard after that. The first time it closes the difference popup; on a replay at entry
// (scriptIsRerun) no popup is open. Either way the ring comes out in its update, unless it is
// already found: after the script that hides held-back items, which may start in the same
// frame, has run its init. The ring's sprite is transparent until then (the scene shows its
// first frames before any story script runs), so the script also makes it opaque. The results
// then make the painting unclickable and the ring clickable.
function init() {
    if (!scriptIsRerun)
        Level.closePopupBackground();
}

function update(deltaTime) {
    var ring = level.findWidget("item_ring");
    if (!ring)
        return;
    ring.visible = !ring.found;
    if (ring.sprite)
        ring.sprite.alpha = 255;
}

function isDone() {
    return true;
}
