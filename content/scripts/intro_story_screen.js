// The opening of the story: the lines under the manor's picture fade in one after another.
// The screen stays until the player clicks it, as its line asks. Sees the screen's root widget
// as "background".

var lineIds = ["intro_story_screen_line_1", "intro_story_screen_line_2",
               "intro_story_screen_line_3"];
var lineDelay = 1.5;   // seconds between the starts of two lines
var fadeTime = 1.0;    // seconds a line takes to fade in

var lines = [];
var clock = 0;
var clicked = false;

function init() {
    lines = [];
    for (var i = 0; i < lineIds.length; ++i) {
        var line = background.findWidget(lineIds[i]);
        if (line) {
            line.alphaOverrideEnabled = true;
            lines.push(line);
        }
    }
    background.released.connect(function () { clicked = true; });
    clock = 0;
    update(0);
}

function update(deltaTime) {
    clock += deltaTime;
    for (var i = 0; i < lines.length; ++i) {
        var t = Math.min(Math.max((clock - i * lineDelay) / fadeTime, 0), 1);
        lines[i].alphaOverride = Math.round(255 * t);
    }
}

function isDone() {
    return clicked;
}
