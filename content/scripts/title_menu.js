// The title screen: the menu buttons slide in from the left one after another, and the amber
// box behind the title glows and dims for as long as the screen is shown; it never grows light
// or thin enough to wash out the pale name on it. Sees the screen's root widget as
// "background"; each widget is looked up by its id and left out when the screen lacks it.

var buttonIds = [
    "title_button_play",
    "title_button_options",
    "title_button_profiles",
    "title_button_credits",
    "title_button_quit"
];
var slideDistance = 320;   // pixels left of its place where a button starts
var slideTime = 0.6;       // seconds a button takes to reach its place
var buttonDelay = 0.12;    // seconds between the starts of two buttons
var pulsePeriod = 2.4;     // seconds of one pulse of the box
var pulseMiddle = 190;     // the box's mean alpha
var pulseDepth = 40;       // how far the alpha swings either way

var buttons = null;
var shine = null;
var clock = 0;

// Finds the widgets once (their places are the ones the screen was built with) and starts the
// slide from the beginning.
function init() {
    if (buttons === null) {
        buttons = [];
        for (var i = 0; i < buttonIds.length; ++i) {
            var button = background.findWidget(buttonIds[i]);
            if (button)
                buttons.push({ widget: button, homeX: button.x, delay: i * buttonDelay });
        }
        shine = background.findWidget("title_shine");
    }
    clock = 0;
    place();
}

// Slows down towards the end: 0 at 0, 1 at 1.
function easeOut(t) {
    return 1 - (1 - t) * (1 - t);
}

function place() {
    for (var i = 0; i < buttons.length; ++i) {
        var button = buttons[i];
        var t = Math.min(Math.max((clock - button.delay) / slideTime, 0), 1);
        button.widget.x = button.homeX - slideDistance * (1 - easeOut(t));
    }
    if (shine)
        shine.alpha = Math.round(pulseMiddle + pulseDepth * Math.sin(clock * 2 * Math.PI / pulsePeriod));
}

function update(deltaTime) {
    clock += deltaTime;
    place();
}

// The title screen runs until the player leaves it.
function isDone() {
    return false;
}
