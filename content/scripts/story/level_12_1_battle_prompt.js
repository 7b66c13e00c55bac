// Tells the player when to pick a card in the final battle: once the cards have glided to their
// new places and come to rest, the battle's message label asks for the star card, and the
// request goes as soon as a card turns over. Starts when the battle's popup is first shown and
// runs for as long as the hall is played, so it also serves a battle that is left and begun
// again. It reads only what the battle shows: the cards in play (active), where they are, how
// far they are turned (scaleX) and faded (alpha), and whether the label shows a message.

var popupId = "level_12_1_background_popup_battle";
var labelId = "level_12_1_background_popup_battle_dialog";
var cardPrefix = "level_12_1_background_popup_battle_card_";
var cardCount = 5;
var pickString = "final_battle_pick";
var introString = "final_battle_intro";
var restWindow = 0.25;   // seconds of positions that tell resting from gliding
var restSpread = 12;     // pixels: a resting card circles within 10, a gliding one goes further
var jumpDistance = 60;   // pixels between two frames: a card put in a new place, not gliding

var trackSize = 64;      // samples kept per card: a quarter second at up to 250 frames a second

var popup = null;
var label = null;
var cards = [];
// Per card the recent positions, in fixed rings made once: every frame's work allocates
// nothing, so the script can run for as long as the hall is played.
var tracks = [];
var clock = 0;
var glideSeen = false;
var prompting = false;

function newTrack() {
    var track = { times: [], xs: [], ys: [], next: 0, count: 0 };
    for (var i = 0; i < trackSize; ++i) {
        track.times.push(0);
        track.xs.push(0);
        track.ys.push(0);
    }
    return track;
}

function init() {
    popup = level.findWidget(popupId);
    label = level.findWidget(labelId);
    for (var i = 1; i <= cardCount; ++i) {
        cards.push(level.findWidget(cardPrefix + i));
        tracks.push(newTrack());
    }
}

function inPlay(card) {
    return card && card.active;
}

function clearTracks() {
    for (var i = 0; i < tracks.length; ++i)
        tracks[i].count = 0;
}

// The index of the k-th newest sample of the track (0 the newest).
function sampleIndex(track, k) {
    return (track.next - 1 - k + trackSize) % trackSize;
}

// Records where each card in play is now and forgets what is older than the window; a card
// put down elsewhere in one step starts its track anew, so a change of round does not look
// like a glide.
function sample() {
    for (var i = 0; i < cards.length; ++i) {
        var track = tracks[i];
        var card = cards[i];
        if (!inPlay(card)) {
            track.count = 0;
            continue;
        }
        var x = card.x, y = card.y;
        if (track.count > 0) {
            var last = sampleIndex(track, 0);
            if (Math.abs(x - track.xs[last]) + Math.abs(y - track.ys[last]) > jumpDistance)
                track.count = 0;
        }
        track.times[track.next] = clock;
        track.xs[track.next] = x;
        track.ys[track.next] = y;
        track.next = (track.next + 1) % trackSize;
        track.count = Math.min(track.count + 1, trackSize);
        var oldest = clock - restWindow;
        while (track.count > 1 && track.times[sampleIndex(track, track.count - 1)] < oldest)
            --track.count;
    }
}

// Whether some card in play went further than a resting card does within the window.
function anyGliding() {
    for (var i = 0; i < tracks.length; ++i) {
        var track = tracks[i];
        if (track.count === 0)
            continue;
        var first = sampleIndex(track, 0);
        var minX = track.xs[first], maxX = minX, minY = track.ys[first], maxY = minY;
        for (var k = 1; k < track.count; ++k) {
            var at = sampleIndex(track, k);
            minX = Math.min(minX, track.xs[at]);
            maxX = Math.max(maxX, track.xs[at]);
            minY = Math.min(minY, track.ys[at]);
            maxY = Math.max(maxY, track.ys[at]);
        }
        if (maxX - minX > restSpread || maxY - minY > restSpread)
            return true;
    }
    return false;
}

// Whether a card in play is being turned over or faded: the battle is busy with it.
function anyCardBusy() {
    for (var i = 0; i < cards.length; ++i) {
        if (!inPlay(cards[i]) || !cards[i].sprite)
            continue;
        if (cards[i].sprite.scaleX < 0.99 || cards[i].sprite.alpha < 250)
            return true;
    }
    return false;
}

function setPrompt(on) {
    if (on === prompting || !label)
        return;
    prompting = on;
    if (on)
        label.string = pickString;
    label.active = on;
}

function update(deltaTime) {
    clock += deltaTime;
    if (!popup || !popup.active) {
        setPrompt(false);
        glideSeen = false;
        clearTracks();
        return;
    }
    sample();
    if (anyCardBusy()) {
        // A turned card means the pick was made or a round is starting: any glide seen before
        // is over.
        setPrompt(false);
        glideSeen = false;
        return;
    }
    if (!prompting && label && label.active && label.string !== introString)
        return;   // the battle's own message; the intro's explanation gives way to the prompt
    if (anyGliding()) {
        glideSeen = true;
        return;
    }
    // The glide's last positions leave the window a quarter second after the cards stop.
    if (glideSeen) {
        glideSeen = false;
        setPrompt(true);
    }
}

// Never done: it watches the battle for as long as the hall is played.
function isDone() {
    return false;
}
