// Runs the first time the safe's lock is shown; the result explains the lock.
var waited = 0;

function init() {
    Log.info("story script level_1_2_lock_shown started");
}

function update(deltaTime) {
    waited += deltaTime;
}

function isDone() {
    return true;
}
