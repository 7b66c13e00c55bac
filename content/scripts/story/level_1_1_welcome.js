// Greets the player on entering the courtyard; the result shows the welcome dialog.
var waited = 0;

function init() {
    Log.info("story script level_1_1_welcome started");
}

function update(deltaTime) {
    waited += deltaTime;
}

function isDone() {
    return true;
}
