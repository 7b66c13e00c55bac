// Finishes with a container of the scene once the player is done with it: the courtyard's chest
// once its coin is found, the study's safe once its lock is opened and that was read. The
// container, a popup item drawn as a golden highlight over the scene's picture, is hidden, so it
// neither pulses nor catches the pointer any more, and its opened look, a Blank whose sprite is
// transparent until now, shows over the closed one, bottom edges and middles lined up. The first
// time the open popup closes after a short look (none for the safe, whose dialog was the look);
// on a replay at entry (scriptIsRerun) nothing is open and the script ends at once. The results
// make the container unclickable and lock its popup.

var containers = {
    level_1_1: { container: "chest", opened: "chest_empty", lookTime: 1.0 },
    level_1_2: { container: "safe", opened: "safe_open", lookTime: 0 }
};

var entry = null;
var waited = 0;
var closed = false;

function showOpened() {
    var container = level.findWidget(entry.container);
    var opened = level.findWidget(entry.opened);
    if (!container || !opened)
        return;
    container.visible = false;
    opened.x = container.x + (container.width - opened.width) / 2;
    opened.y = container.y + container.height - opened.height;
    if (opened.sprite)
        opened.sprite.alpha = 255;
}

function init() {
    entry = containers[level.id] || null;
    if (entry)
        showOpened();
}

// The first time, the popup closes once the look is over.
function update(deltaTime) {
    waited += deltaTime;
    if (entry && !closed && waited >= entry.lookTime) {
        Level.closePopupBackground();
        closed = true;
    }
}

function isDone() {
    return !entry || scriptIsRerun || closed;
}
