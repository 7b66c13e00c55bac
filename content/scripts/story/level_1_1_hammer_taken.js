// Runs once the hammer is taken; the result shows a dialog about the barrels.
var waited = 0;

function init() {
    Log.info("story script level_1_1_hammer_taken started");
}

function update(deltaTime) {
    waited += deltaTime;
}

function isDone() {
    return true;
}
