// The credits: the roll of names rises from the bottom of the screen until it has left at the
// top, then starts again from the bottom. Every showing of the screen starts the roll anew.
// Sees the screen's root widget as "widget"; the roll is the widget "credits_roll".

var screenHeight = 768;
var speed = 40;   // pixels per second

var roll;

function init() {
    roll = widget.findWidget("credits_roll");
    if (roll)
        roll.y = screenHeight;
}

function update(deltaTime) {
    if (!roll)
        return;
    roll.y -= speed * deltaTime;
    if (roll.y + roll.height < 0)
        roll.y = screenHeight;
}

// The credits run until the player leaves them with the exit button.
function isDone() {
    return false;
}
