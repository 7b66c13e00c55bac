// Connects handlers to every signal of the root and its button, some of them looping, one with
// a forged relay, one throwing an object whose text loops.
var runs = 0;
var evil = function() { ++runs; for (;;) {} };
function init() {
    var button = level.findWidget("button");
    evil.__signalRelay__ = evil;
    button["clicked(int)"].connect(evil);
    button["pressed(int)"].connect({ h: evil }, "h");
    button.move.connect(function(e) { Log.info(e.x + "," + e.y); });
    level.pressed.connect(function() { throw { toString: evil }; });
    level.entered.connect(function() { ++runs; });
    Log.destroyed.connect(evil);
}
function update(deltaTime) {
}
function isDone() {
    return false;
}
