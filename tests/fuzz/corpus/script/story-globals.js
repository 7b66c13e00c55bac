// Reaches each global a story script gets, then loops until the time limit ends the call.
var frames = 0;
function init() {
    Log.info("started " + scriptIsRerun);
    DoorHandler.doorOpened("door");
    Level.closePopupBackground();
    level.setActive(true);
}
function update(deltaTime) {
    frames += deltaTime;
    if (frames > 0.25)
        for (;;) {}
}
function isDone() {
    return false;
}
