// Greets the player on entering the courtyard; the result shows the welcome dialog.
function init() {
    Log.info("story script level_1_1_welcome started");
}

function update(deltaTime) {
}

function isDone() {
    return true;
}
