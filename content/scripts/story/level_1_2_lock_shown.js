// Runs the first time the safe's lock is shown; the result explains the lock.
function init() {
    Log.info("story script level_1_2_lock_shown started");
}

function update(deltaTime) {
}

function isDone() {
    return true;
}
