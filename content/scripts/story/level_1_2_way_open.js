// Runs once the lock is open and the gem placed: the results open the door and tell so.
function init() {
    Log.info("story script level_1_2_way_open started");
}

function update(deltaTime) {
}

function isDone() {
    return true;
}
