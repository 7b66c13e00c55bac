// Runs once the hammer is usable; the result shows a dialog that leads to the barrels.
function init() {
    Log.info("story script level_1_1_hammer_ready started");
}

function update(deltaTime) {
}

function isDone() {
    return true;
}
