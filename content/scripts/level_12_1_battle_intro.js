// The final battle's opening: the cards are hidden (the battle fades them in once this script is
// done) and the message explains the game for a few seconds. Sees the level's root as "level".

var messageTime = 3.0;     // seconds the explanation stays
var cardCount = 5;
var cardPrefix = "level_12_1_background_popup_battle_card_";
var dialogId = "level_12_1_background_popup_battle_dialog";

var dialog;
var clock = 0;

function hideCards() {
    for (var i = 1; i <= cardCount; ++i) {
        var card = level.findWidget(cardPrefix + i);
        if (card && card.sprite)
            card.sprite.alpha = 0;
    }
}

function init() {
    clock = 0;
    hideCards();
    dialog = level.findWidget(dialogId);
    if (dialog) {
        dialog.string = "final_battle_intro";
        dialog.active = true;
    }
}

function update(deltaTime) {
    clock += deltaTime;
    if (clock >= messageTime && dialog)
        dialog.active = false;
}

function isDone() {
    return clock >= messageTime;
}
