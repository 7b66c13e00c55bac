// Runs once the study is done and the way-open dialog was read: a last word.
var waited = 0;

function init() {
    Log.info("story script level_1_2_farewell started");
}

function update(deltaTime) {
    waited += deltaTime;
}

function isDone() {
    return true;
}
