// The level's name in the heads-up panel: it fades in over a second and a half when the level
// is entered, and shows at once in a level already done. Sees the name's label as "widget" and
// the level's completion at entry as "levelDone".

var fadeTime = 1.5;   // seconds

var elapsed = 0;

function init() {
    elapsed = levelDone ? fadeTime : 0;
    widget.alphaOverrideEnabled = true;
    widget.alphaOverride = levelDone ? 255 : 0;
}

function update(deltaTime) {
    elapsed = Math.min(elapsed + deltaTime, fadeTime);
    widget.alphaOverride = Math.round(255 * elapsed / fadeTime);
}

// Done once the name shows fully; the label then keeps its full alpha.
function isDone() {
    return elapsed >= fadeTime;
}
