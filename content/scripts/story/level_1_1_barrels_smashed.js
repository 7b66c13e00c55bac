// Runs once both barrels are smashed: a short pause, then the result opens the door.
var waited = 0;

function init() {
    Log.info("story script level_1_1_barrels_smashed started");
}

function update(deltaTime) {
    waited += deltaTime;
}

function isDone() {
    return waited >= 0.5;
}
