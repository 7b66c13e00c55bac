// Runs once the hammer is taken; the result shows a dialog about the barrels.
function init() {
    Log.info("story script level_1_1_hammer_taken started");
}

function update(deltaTime) {
}

function isDone() {
    return true;
}
