// Runs once the study is done and the way-open dialog was read: a last word.
function init() {
    Log.info("story script level_1_2_farewell started");
}

function update(deltaTime) {
}

function isDone() {
    return true;
}
