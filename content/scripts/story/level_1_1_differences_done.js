// Runs once the dialog about the found differences is read, and again on every entry to the
// courtyard after that. The first time it closes the difference popup; on a replay at entry
// (scriptIsRerun) no popup is open. Either way the ring comes out in its update, unless it is
// already found: after the script that hides held-back items, which may start in the same
// frame, has run its init. The results then make the painting unclickable and the ring
// clickable.
function init() {
    if (!scriptIsRerun)
        Level.closePopupBackground();
}

function update(deltaTime) {
    var ring = level.findWidget("item_ring");
    if (ring)
        ring.visible = !ring.found;
}

function isDone() {
    return true;
}
