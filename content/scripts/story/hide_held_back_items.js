// Hides every hidden item of the scene that is held back (not clickable) and not yet found, so
// that nothing the player sees is out of reach: such an item is shown by the story script that
// makes it clickable. Runs on the first frame of the first entry and, being rerunnable with the
// lowest priority, last on every later entry, after the other scripts have made their items
// clickable again. Walks the scene's background layers and popups below "level".

var backgroundMark = "_background_";

// Whether the wrapper is a hidden-object item (only items have "found").
function isItem(widget) {
    return typeof widget.found === "boolean";
}

function hideHeldBack(widget) {
    var ids = widget.getChildIds();
    for (var i = 0; i < ids.length; ++i) {
        var child = widget.findWidget(ids[i]);
        if (!child)
            continue;
        if (isItem(child) && !child.clickable && !child.found)
            child.visible = false;
        hideHeldBack(child);
    }
}

function init() {
    var ids = level.getChildIds();
    for (var i = 0; i < ids.length; ++i)
        if (ids[i].indexOf(level.id + backgroundMark) === 0)
            hideHeldBack(level.findWidget(ids[i]));
}

function update(deltaTime) {
}

function isDone() {
    return true;
}
