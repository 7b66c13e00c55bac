#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class Button;
class HintHandler;
class ParticleLayer;
class ParticleSystem;
class Path;
class PlayerProfile;
class Script;
class StaticLabel;
class Widget;

// The card battle that ends the game, a shell game of four rounds of 3, 3, 4 and 5 cards. In
// each round the right card is shown face up and turned face down, then the cards glide along
// crossing paths for four seconds and the player picks one. A right pick moves on to the next
// round after a fade, a wrong one repeats the round at once with a new right card; after the
// fourth right pick the profile records the game as finished and the game switches to the story
// screen "end_story_screen". A hint marks the right card while a pick is awaited.
//
// Expected content: the buttons "level_12_1_background_popup_battle_card_1" to "_5" with
// distinct button ids, the static label "level_12_1_background_popup_battle_dialog", the path
// list "xml/final_battle_paths.xml" with the paths "card_<round + 1>_<card + 1>", the sprites
// "level_12_1_card_back", "level_12_1_card_right_front" and "level_12_1_card_wrong_front", and
// the intro script "scripts/level_12_1_battle_intro.js", which sees the level's root as "level".
class FinalBattle : public QObject
{
    Q_OBJECT

public:
    // What the battle is doing; the update works through them in this order.
    enum State {
        Intro = 0,
        FadeIn = 1,
        ShowRightCard = 2,
        HideRightCard = 3,
        Glide = 4,
        AwaitPick = 5,
        ShowPick = 6,
        Message = 7,
        HidePick = 8,
        FadeOut = 9,
        Won = 10
    };
    // The stages of turning a card: 0 to 2 reveal it (and keep it face up for a second), 3 and 4
    // turn it face down again; 5 means no turn runs.
    enum FlipStage { RevealClose = 0, RevealOpen = 1, RevealHold = 2, HideClose = 3, HideOpen = 4, FlipIdle = 5 };

    // Finds the cards and the message in the level's tree, reads every path of the path list
    // and connects the cards' clicks. Inert until startBattle().
    FinalBattle(Widget* levelRoot, PlayerProfile* profile, HintHandler* hintHandler, ParticleLayer* particleLayer);
    // Deletes the intro script and the paths; a running hint effect belongs to the layer.
    ~FinalBattle() override;

    // (Re)starts the battle at round 0 with its intro script; the message hides.
    void startBattle();
    // The battle's popup was closed: the battle rests until its popup shows again (and starts
    // over), and the hint handler works for the scene again.
    void popupClosed();
    // Advances the battle by one frame; nothing before the first start.
    void update(float deltaTime);

    bool isStarted() const;
    int getState() const;
    int getRound() const;
    // The cards in play this round.
    int getCount() const;
    // The index of the right card among the cards, -1 before the first round.
    int getRightCard() const;
    // The card button of the index 0 to 4, null for others.
    Button* getCard(int index) const;
    // Whether the last pick was right.
    bool isCorrect() const;
    // The intro script while it runs, null otherwise.
    Script* getIntroScript() const;
    // The running hint effect, null when none.
    ParticleSystem* getHintEffect() const;
    // The path of the id, null when the path files hold none.
    Path* getPath(const QString& id) const;

public slots:
    // A card was clicked; kept only while a pick is awaited, the last click winning.
    void cardClicked(int id);
    // The hint button: while a pick is awaited, with a hint left and no hint running, marks the
    // right card with the effect "hint" and uses up one hint.
    void hintSelected();
    // The hint effect ended.
    void hintFinished();

signals:
    // The player's hint count changed.
    void hintsChanged();

private:
    struct BattleCard
    {
        Button* button = nullptr;
        float x = 0.0f;
        float y = 0.0f;
        Path* path = nullptr;
        bool fading = false;
    };

    void readPaths();
    void findCards(Widget* levelRoot);
    void setupRound(int newRound, bool fadingCards);
    void hover(float deltaTime);
    void updateState(float deltaTime);
    void runIntro(float deltaTime);
    void fadeIn(float deltaTime);
    void revealRightCard(float deltaTime);
    void hideRightCard(float deltaTime);
    void glide(float deltaTime);
    void takePick();
    void showPick(float deltaTime);
    void showMessage(float deltaTime);
    void hidePick(float deltaTime);
    void fadeOut(float deltaTime);
    void win();
    void startFlip(int stage, float timer);
    // Advances the flip of the flipping card; true once the flip has ended (stage 5).
    bool flip(float deltaTime);
    void turnCard(const QString& spriteName);
    void setFlipScale(float scaleX);
    // Advances the fade timer and applies the alpha it gives to the fading cards in play.
    void fade(float deltaTime, bool fadingIn);
    void setFadingAlpha(float alpha);
    void showDialog(const QString& stringId);
    void hideDialog();
    void deleteIntroScript();

    QList<BattleCard> cards;
    Widget* levelRoot;
    PlayerProfile* profile;
    StaticLabel* dialog = nullptr;
    bool started = false;
    int count = 0;
    int round = 0;
    int state = Intro;
    float hoverPhase = 1.0f;
    Script* introScript = nullptr;
    QHash<QString, Path*> paths;
    int flipStage = FlipIdle;
    float flipTimer = 0.0f;
    QString frontSprite;
    Button* flippingCard = nullptr;
    float moveTimer = 0.0f;
    int clickedId = -1;
    int rightCard = -1;
    bool correct = false;
    float dialogTimer = 3.0f;
    float fadeTimer = 1.0f;
    HintHandler* hintHandler;
    QPointer<ParticleSystem> hintEffect;
    ParticleLayer* particleLayer;
};
