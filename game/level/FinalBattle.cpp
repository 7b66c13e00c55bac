/*
 * Runs a card guessing game of four rounds as a state machine that update steps while the battle
 * is started. In a round the cards fade in, the right one is turned up and back, the cards glide
 * along their paths and the player picks one; a right pick leads on, a wrong one repeats the
 * round. startBattle begins it and popupClosed halts it. The states work through shared fields
 * such as the timers, the flip stage, flippingCard and frontSprite, so the code that enters a
 * state has to set what that state reads.
 */
#include "game/level/FinalBattle.h"

#include "engine/core/ListedFiles.h"
#include "engine/core/Logger.h"
#include "engine/core/Path.h"
#include "engine/core/PathXmlHandler.h"
#include "engine/gui/Button.h"
#include "engine/gui/StaticLabel.h"
#include "engine/gui/Widget.h"
#include "engine/particles/ParticleLayer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/script/Script.h"
#include "game/content/PlayerProfile.h"
#include "game/flow/Game.h"
#include "game/level/HintHandler.h"

#include <QtMath>

#include <algorithm>
#include <cstdlib>

namespace {

const char* const pathList = "xml/final_battle_paths.xml";
const char* const introScriptFile = "scripts/level_12_1_battle_intro.js";
const char* const cardPrefix = "level_12_1_background_popup_battle_card_";
const char* const dialogId = "level_12_1_background_popup_battle_dialog";
const char* const backSprite = "level_12_1_card_back";
const char* const rightFrontSprite = "level_12_1_card_right_front";
const char* const wrongFrontSprite = "level_12_1_card_wrong_front";
const char* const endScreen = "end_story_screen";

const int cardTotal = 5;
const int roundTotal = 4;
// Indexed by the round, counted from 0. No entry may exceed cardTotal, because the round code
// indexes the cards up to this count without a check.
const int cardsOfRound[roundTotal] = {3, 3, 4, 5};
// Seconds: one stage of a turn, a face shown up, the glide, a message, a fade.
const float flipStageTime = 0.25f;
const float faceUpTime = 1.0f;
const float glideTime = 4.0f;
const float messageTime = 3.0f;
// fade uses the remaining seconds directly as alpha, which fits only while this is 1.
const float fadeTime = 1.0f;
// Each card in play circles its base position at this radius in pixels, once a second,
// neighbours a quarter turn apart.
const float hoverRadius = 5.0f;
const float hoverStepDegrees = 90.0f;

void warnBattle(const QString& message)
{
    Logger::log(Logger::LEVEL_WARNING, __FILE__, __LINE__, message);
}

} // namespace

FinalBattle::FinalBattle(Widget* levelRoot, PlayerProfile* profile, HintHandler* hintHandler,
                         ParticleLayer* particleLayer)
    : levelRoot(levelRoot)
    , profile(profile)
    , hintHandler(hintHandler)
    , particleLayer(particleLayer)
{
    Widget* found = levelRoot ? levelRoot->findWidget(QLatin1String(dialogId)) : nullptr;
    dialog = qobject_cast<StaticLabel*>(found);
    if (!dialog)
        warnBattle(QStringLiteral("FinalBattle: %1 is %2, not a static label: no message will show")
                 .arg(QLatin1String(dialogId), found ? QStringLiteral("another widget") : QStringLiteral("missing")));
    readPaths();
    findCards(levelRoot);
}

FinalBattle::~FinalBattle()
{
    deleteIntroScript();
    // The path objects that readPaths collected in the map belong to the battle.
    qDeleteAll(paths);
}

void FinalBattle::readPaths()
{
    loadListedFiles(QLatin1String(pathList), true, [this](const QString& file) {
        // Each listed file is read into the same map, so setupRound finds a path by its id
        // whichever file holds it.
        PathXmlHandler reader(&paths);
        reader.parse(file, true, false);
    });
}

// A card's base position starts where the content placed it, so that a card without a path
// stays in its place.
void FinalBattle::findCards(Widget* levelRoot)
{
    for (int k = 0; k < cardTotal; ++k) {
        const QString id = QLatin1String(cardPrefix) + QString::number(k + 1);
        BattleCard card;
        card.button = qobject_cast<Button*>(levelRoot ? levelRoot->findWidget(id) : nullptr);
        if (card.button) {
            card.x = card.button->getPosition().x;
            card.y = card.button->getPosition().y;
            connect(card.button, &Button::clicked, this, &FinalBattle::cardClicked);
        } else {
            warnBattle(QStringLiteral("FinalBattle: no card button %1").arg(id));
        }
        // The entry is appended even when its button is missing, so index k stays card k + 1 and a
        // round's indices stay in range. Other code has to check the button for null.
        cards.append(card);
    }
}

void FinalBattle::deleteIntroScript()
{
    delete introScript;
    // Null afterwards, so a second call does nothing and runIntro sees that no script is left.
    introScript = nullptr;
}

// A restart while the intro still runs replaces the intro script; a card left face up or half
// turned by an earlier battle shows its back again.
void FinalBattle::startBattle()
{
    deleteIntroScript();
    for (const BattleCard& card : cards) {
        if (card.button && (!card.button->getSprite() || card.button->getSprite()->getName() != QLatin1String(backSprite)))
            card.button->setSprite(new Sprite(QLatin1String(backSprite)));
        if (card.button && card.button->getSprite())
            card.button->getSprite()->setScale(Float2{1.0f, 1.0f});
    }
    // A flip cut short in an earlier battle, or a click not yet taken, must not carry over into
    // the new one.
    flipStage = FlipIdle;
    clickedId = -1;
    // The cards are marked as fading although the intro plays first, because runIntro makes only
    // fading cards transparent when it ends.
    setupRound(0, true);
    started = true;
    state = Intro;
    hideDialog();
    if (hintHandler)
        hintHandler->setPuzzleActive(true);
    introScript = new Script(QLatin1String(introScriptFile), true);
    // Exposed before init, so that the name is already there when the script starts.
    introScript->exposeWidget(levelRoot, QStringLiteral("level"));
    introScript->init();
}

// Puts a round's cards at the start of their paths, activates just those buttons and draws the
// right card. Round 0 uses three cards with the paths "card_1_1" to "card_1_3". The state and
// fadeTimer are left to the caller.
void FinalBattle::setupRound(int newRound, bool fadingCards)
{
    round = std::clamp(newRound, 0, roundTotal - 1);
    count = cardsOfRound[round];
    for (int k = 0; k < count; ++k) {
        BattleCard& card = cards[k];
        const QString pathId = QStringLiteral("card_%1_%2").arg(round + 1).arg(k + 1);
        card.path = paths.value(pathId, nullptr);
        if (card.path) {
            const Float2 start = card.path->pointAt(0.0f);
            card.x = start.x;
            card.y = start.y;
        } else {
            warnBattle(QStringLiteral("FinalBattle: no path %1").arg(pathId));
        }
        card.fading = fadingCards;
    }
    for (int k = 0; k < cards.size(); ++k)
        if (cards.at(k).button)
            cards.at(k).button->setActive(k < count);
    rightCard = std::rand() % count;
    flipTimer = flipStageTime;
    // The reveal after the fade turns whatever this points to, so it has to be the card just
    // drawn.
    flippingCard = cards.at(rightCard).button;
}

void FinalBattle::popupClosed()
{
    // The state stays as it is and nothing moves while started is false; a new startBattle begins
    // again with the intro.
    started = false;
    if (hintHandler)
        hintHandler->setPuzzleActive(false);
}

void FinalBattle::update(float deltaTime)
{
    if (!started)
        return;
    // The glide sets the positions itself, and circling at the same time would pull the cards off
    // their paths.
    if (state != Glide)
        hover(deltaTime);
    updateState(deltaTime);
}

void FinalBattle::hover(float deltaTime)
{
    // The phase runs down from 1 to 0 in a second and wraps. At phase 0.25 card 0 stands at 90
    // degrees and card 1 at 180.
    hoverPhase -= deltaTime;
    if (hoverPhase < 0.0f)
        hoverPhase += 1.0f;
    for (int k = 0; k < count; ++k) {
        const BattleCard& card = cards.at(k);
        if (!card.button)
            continue;
        const float angle = qDegreesToRadians(k * hoverStepDegrees + hoverPhase * 360.0f);
        card.button->setPosition(card.x + hoverRadius * std::cos(angle), card.y + hoverRadius * std::sin(angle));
    }
}

void FinalBattle::updateState(float deltaTime)
{
    switch (state) {
    case Intro: runIntro(deltaTime); break;
    case FadeIn: fadeIn(deltaTime); break;
    case ShowRightCard: revealRightCard(deltaTime); break;
    case HideRightCard: hideRightCard(deltaTime); break;
    case Glide: glide(deltaTime); break;
    case AwaitPick: takePick(); break;
    case ShowPick: showPick(deltaTime); break;
    case Message: showMessage(deltaTime); break;
    case HidePick: hidePick(deltaTime); break;
    case FadeOut: fadeOut(deltaTime); break;
    case Won: win(); break;
    default: break;
    }
}

// The cards' alpha is the intro script's until the intro ends; the first fade-in starts from
// transparent cards.
void FinalBattle::runIntro(float deltaTime)
{
    if (introScript) {
        introScript->update(deltaTime);
        if (!introScript->isDone())
            return;
        deleteIntroScript();
    }
    state = FadeIn;
    fadeTimer = fadeTime;
    setFadingAlpha(0.0f);
}

void FinalBattle::fadeIn(float deltaTime)
{
    // fade drops the timer to 0 when no card is fading, so a repeated round passes on to the
    // reveal within this call.
    fade(deltaTime, true);
    if (fadeTimer > 0.0f)
        return;
    state = ShowRightCard;
    startFlip(RevealClose, flipStageTime);
    // Read when the card is edge on, not when the flip starts, so it is early enough to set it
    // after startFlip.
    frontSprite = QLatin1String(rightFrontSprite);
}

void FinalBattle::revealRightCard(float deltaTime)
{
    // A reveal takes 1.5 seconds: 0.25 to close, 0.25 to open and 1 face up. Hiding the card takes
    // 0.5, without a hold.
    if (!flip(deltaTime))
        return;
    state = HideRightCard;
    startFlip(HideClose, flipStageTime);
}

void FinalBattle::hideRightCard(float deltaTime)
{
    if (!flip(deltaTime))
        return;
    state = Glide;
    moveTimer = glideTime;
}

// Every card in play travels its path from start to end; where it stands becomes its base.
void FinalBattle::glide(float deltaTime)
{
    moveTimer = std::max(0.0f, moveTimer - deltaTime);
    // The share of time left: with 1 of 4 seconds to go it is 0.25 and the cards are at 0.75 of
    // their paths. The clamp above keeps them from running past the end.
    const float t = moveTimer / glideTime;
    for (int k = 0; k < count; ++k) {
        BattleCard& card = cards[k];
        if (!card.path)
            continue;
        const Float2 point = card.path->pointAt(1.0f - t);
        card.x = point.x;
        card.y = point.y;
        if (card.button)
            card.button->setPosition(point);
    }
    if (moveTimer <= 0.0f)
        state = AwaitPick;
}

void FinalBattle::takePick()
{
    if (clickedId == -1)
        return;
    const Button* right = cards.at(rightCard).button;
    // Ids are compared, not indices, since the click carries the button's id. If the right card
    // has no button, every pick is wrong.
    correct = right && right->getButtonId() == clickedId;
    frontSprite = QLatin1String(correct ? rightFrontSprite : wrongFrontSprite);
    // Cleared first because it may still point to the right card and the loop runs only while it
    // is null. Without a match the flip just takes its time and turns nothing.
    flippingCard = nullptr;
    for (int k = 0; k < count && !flippingCard; ++k)
        if (cards.at(k).button && cards.at(k).button->getButtonId() == clickedId)
            flippingCard = cards.at(k).button;
    clickedId = -1;
    startFlip(RevealClose, flipStageTime);
    state = ShowPick;
}

void FinalBattle::showPick(float deltaTime)
{
    if (!flip(deltaTime))
        return;
    state = Message;
    dialogTimer = messageTime;
    // The number counts from 1, so the first round shows "final_battle_correct_1"; a wrong pick
    // has the same message in each round.
    showDialog(correct ? QStringLiteral("final_battle_correct_%1").arg(round + 1)
                       : QStringLiteral("final_battle_incorrect"));
}

void FinalBattle::showMessage(float deltaTime)
{
    dialogTimer -= deltaTime;
    if (dialogTimer >= 0.0f)
        return;
    hideDialog();
    // The last round has index 3. A win skips HidePick, so the picked card stays face up.
    if (correct && round == roundTotal - 1) {
        state = Won;
        return;
    }
    state = HidePick;
    startFlip(HideClose, flipStageTime);
}

// A right pick fades the cards out before the next round; a wrong one repeats the round with
// cards that do not fade, so it starts at once.
void FinalBattle::hidePick(float deltaTime)
{
    if (!flip(deltaTime))
        return;
    fadeTimer = fadeTime;
    if (correct) {
        // A repeated round has cleared these flags, and without them the fade-out would end at
        // once.
        for (int k = 0; k < count; ++k)
            cards[k].fading = true;
        state = FadeOut;
    } else {
        setupRound(round, false);
        state = FadeIn;
    }
}

void FinalBattle::fadeOut(float deltaTime)
{
    fade(deltaTime, false);
    if (fadeTimer > 0.0f)
        return;
    // A right pick in the last round leaves through Won, so round + 1 is still a round of the
    // table here.
    setupRound(round + 1, true);
    fadeTimer = fadeTime;
    state = FadeIn;
}

// Asked every frame until the game switches away; the last request wins.
void FinalBattle::win()
{
    if (profile)
        profile->setGameDone(true);
    Game::setState(Game::StoryState, QLatin1String(endScreen));
}

void FinalBattle::startFlip(int stage, float timer)
{
    flipStage = stage;
    flipTimer = timer;
}

// Advances the flip and returns true once it is over, or when none is running. At most one stage
// ends per call, however long the frame, so the sprite swap between closing and opening is not
// skipped. Time beyond the end of a stage is dropped.
bool FinalBattle::flip(float deltaTime)
{
    if (flipStage == FlipIdle)
        return true;
    flipTimer -= deltaTime;
    const bool stageEnded = flipTimer <= 0.0f;
    switch (flipStage) {
    case RevealClose:
    case HideClose:
        if (!stageEnded) {
            // The factor 4 is 1 / flipStageTime and has to change with it: 0.1 seconds left give a
            // width of 0.4.
            setFlipScale(flipTimer * 4.0f);
            break;
        }
        turnCard(flipStage == RevealClose ? frontSprite : QString::fromLatin1(backSprite));
        // Adding 1 relies on each opening stage coming right after its closing stage in the
        // enumeration.
        startFlip(flipStage + 1, flipStageTime);
        // The card has a new sprite now, so the scale has to be set on that one too; it opens from
        // zero width.
        setFlipScale(0.0f);
        break;
    case RevealOpen:
        // On the last call the timer can be below 0, where the formula would overshoot: -0.05
        // would give 1.2.
        setFlipScale(stageEnded ? 1.0f : 1.0f - flipTimer * 4.0f);
        if (stageEnded)
            startFlip(RevealHold, faceUpTime);
        break;
    case HideOpen:
        setFlipScale(stageEnded ? 1.0f : 1.0f - flipTimer * 4.0f);
        if (stageEnded)
            flipStage = FlipIdle;
        break;
    case RevealHold:
        if (stageEnded)
            flipStage = FlipIdle;
        break;
    default:
        flipStage = FlipIdle;
        break;
    }
    return flipStage == FlipIdle;
}

void FinalBattle::turnCard(const QString& spriteName)
{
    if (flippingCard)
        flippingCard->setSprite(new Sprite(spriteName));
}

// The card narrows and widens about its vertical middle line.
void FinalBattle::setFlipScale(float scaleX)
{
    Sprite* sprite = flippingCard ? flippingCard->getSprite() : nullptr;
    if (!sprite)
        return;
    // Taken from the current sprite on each call, because the front and the back may differ in
    // width.
    sprite->setScalePoint(Float2{sprite->getWidth() / 2.0f, 0.0f});
    sprite->setScale(Float2{scaleX, 1.0f});
}

void FinalBattle::fade(float deltaTime, bool fadingIn)
{
    fadeTimer = std::max(0.0f, fadeTimer - deltaTime);
    bool anyFading = false;
    for (int k = 0; k < count; ++k)
        anyFading = anyFading || cards.at(k).fading;
    if (!anyFading) {
        fadeTimer = 0.0f;
        return;
    }
    // With 0.3 seconds left, alpha is 0.7 when fading in and 0.3 when fading out.
    setFadingAlpha(fadingIn ? 1.0f - fadeTimer : fadeTimer);
}

void FinalBattle::setFadingAlpha(float alpha)
{
    for (int k = 0; k < count; ++k) {
        const BattleCard& card = cards.at(k);
        if (card.fading && card.button && card.button->getSprite())
            card.button->getSprite()->setAlpha(alpha);
    }
}

void FinalBattle::showDialog(const QString& stringId)
{
    if (!dialog)
        return;
    dialog->setString(stringId);
    dialog->setActive(true);
}

void FinalBattle::hideDialog()
{
    if (dialog)
        dialog->setActive(false);
}

void FinalBattle::cardClicked(int id)
{
    // Clicks in other states are dropped, not kept for later. The pick is acted on in the next
    // update, and of two clicks before it the later one counts.
    if (state == AwaitPick)
        clickedId = id;
}

void FinalBattle::hintSelected()
{
    // A hint works only while a pick is awaited, and one effect runs at a time: until hintFinished
    // clears hintEffect, further requests do nothing and cost nothing.
    if (!started || state != AwaitPick || !profile || profile->hints() == 0 || hintEffect || !particleLayer)
        return;
    Button* right = cards.at(rightCard).button;
    if (!right)
        return;
    auto* effect = new ParticleSystem(QStringLiteral("hint"));
    connect(effect, &ParticleSystem::systemDead, this, &FinalBattle::hintFinished);
    const Float2 corner = right->getAbsolutePosition();
    const Float2 size = right->getSize();
    // The middle of the card: a corner at (100, 200) and a size of 80 by 120 give (140, 260).
    effect->setPosition(Float2{corner.x + size.x / 2.0f, corner.y + size.y / 2.0f});
    particleLayer->addParticleSystem(effect);
    hintEffect = effect;
    // Charged after the checks, so a request that shows no effect leaves the count alone.
    profile->setHints(profile->hints() - 1);
    emit hintsChanged();
}

void FinalBattle::hintFinished()
{
    hintEffect = nullptr;
}

bool FinalBattle::isStarted() const
{
    return started;
}

int FinalBattle::getState() const
{
    return state;
}

int FinalBattle::getRound() const
{
    return round;
}

int FinalBattle::getCount() const
{
    return count;
}

int FinalBattle::getRightCard() const
{
    return rightCard;
}

Button* FinalBattle::getCard(int index) const
{
    // Null stands for an index out of range as well as for a card whose button was not found.
    return index >= 0 && index < cards.size() ? cards.at(index).button : nullptr;
}

bool FinalBattle::isCorrect() const
{
    return correct;
}

Script* FinalBattle::getIntroScript() const
{
    return introScript;
}

ParticleSystem* FinalBattle::getHintEffect() const
{
    return hintEffect;
}

Path* FinalBattle::getPath(const QString& id) const
{
    return paths.value(id, nullptr);
}
