// Before the last battle: the card table comes out of the dark while its two lines show. The
// screen stays until the player clicks it, as its line asks. Sees the screen's root widget as
// "background".

var lightTime = 2.0;   // seconds the table takes to come out of the dark

var clock = 0;
var clicked = false;

function init() {
    background.released.connect(function () { clicked = true; });
    clock = 0;
    update(0);
}

function update(deltaTime) {
    clock += deltaTime;
    var light = Math.min(clock / lightTime, 1);
    var level = Math.round(64 + 191 * light);
    var picture = background.sprite;
    if (picture) {
        picture.red = level;
        picture.green = level;
        picture.blue = level;
    }
}

function isDone() {
    return clicked;
}
