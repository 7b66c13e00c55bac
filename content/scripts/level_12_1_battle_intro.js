// The final battle's opening: the cards are hidden, and the battle fades them in as soon as this
// script is done, which it is at once, so that the table is never empty for long. The message
// that explains the game stays up while the first round is played, until the battle's own first
// message takes its place. Sees the level's root as "level".

var cardCount = 5;
var cardPrefix = "level_12_1_background_popup_battle_card_";
var dialogId = "level_12_1_background_popup_battle_dialog";

function hideCards() {
    for (var i = 1; i <= cardCount; ++i) {
        var card = level.findWidget(cardPrefix + i);
        if (card && card.sprite)
            card.sprite.alpha = 0;
    }
}

function init() {
    hideCards();
    var dialog = level.findWidget(dialogId);
    if (dialog) {
        dialog.string = "final_battle_intro";
        dialog.active = true;
    }
}

function update(deltaTime) {
}

function isDone() {
    return true;
}
