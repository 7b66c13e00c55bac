// The end of the story: the dawn picture rises into place from below while the closing lines
// show. The screen stays until the player clicks it, as its line asks, and the game then goes
// back to the title menu. Sees the screen's root widget as "background".

var riseDistance = 120;  // pixels below its place where the picture starts
var riseTime = 3.0;      // seconds the picture takes to reach its place

var clock = 0;
var clicked = false;

function init() {
    background.released.connect(function () { clicked = true; });
    clock = 0;
    update(0);
}

function update(deltaTime) {
    clock += deltaTime;
    var t = Math.min(clock / riseTime, 1);
    background.y = riseDistance * (1 - t) * (1 - t);
}

function isDone() {
    return clicked;
}
