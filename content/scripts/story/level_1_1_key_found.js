// Runs once the key is found; the results make the chest clickable and unlock its popup.
function init() {
    Log.info("story script level_1_1_key_found started");
}

function update(deltaTime) {
}

function isDone() {
    return true;
}
