// Runs once the lock is open and the gem placed: the results open the door and tell so.
var waited = 0;

function init() {
    Log.info("story script level_1_2_way_open started");
}

function update(deltaTime) {
    waited += deltaTime;
}

function isDone() {
    return true;
}
