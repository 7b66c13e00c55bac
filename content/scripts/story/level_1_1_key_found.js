// Runs once the key is found; the results make the chest clickable and unlock its popup.
var waited = 0;

function init() {
    Log.info("story script level_1_1_key_found started");
}

function update(deltaTime) {
    waited += deltaTime;
}

function isDone() {
    return true;
}
