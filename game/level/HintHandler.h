#pragma once

#include <QList>
#include <QObject>

class ButtonDialog;
class DifferenceHandler;
class Level;
class LevelObject;
class Parallax;
class ParticleLayer;
class ParticleSystem;
class PlayerProfile;

// The logic behind the hint button of a level. A hint points the effect "hint" at the first
// open target (an unfound difference while the difference overlay is open; otherwise an
// unfound hidden item, an untaken take item, an active place item or a popup item), follows it
// while the level scrolls, scrolls the level towards it near a screen edge and uses up one of
// the player's hints. Without a target a message popup shows instead. While the player has no
// hint left, a new one recharges over 20 seconds of play, and 10 seconds after the last
// progress the handler shows the nothing-left popup by itself when no target remains; those 10
// seconds count neither while a scene puzzle has taken over nor while a story dialog is open.
class HintHandler : public QObject
{
    Q_OBJECT

public:
    // Stores its helpers (none owned) and makes the two message popups.
    HintHandler(Level* level, PlayerProfile* profile, Parallax* parallax,
                DifferenceHandler* differenceHandler, ParticleLayer* particleLayer);
    // Deletes the two popups; a running effect belongs to the particle layer.
    ~HintHandler() override;

    // Advances the nothing-left countdown (not while a puzzle or a story dialog holds the
    // player), keeps a running hint on its target (scrolling
    // towards it near an edge) and recharges a hint while none is left.
    void update(float deltaTime);

    // The open targets, in order of priority.
    QList<LevelObject*> collectCandidates() const;
    // The first candidate, null when none.
    LevelObject* chooseTarget() const;

    // While a scene puzzle has taken over, no popup opens and the countdown pauses.
    void setPuzzleActive(bool active);
    bool isPuzzleActive() const;

    // The running hint effect and its target, null when none.
    ParticleSystem* getHint() const;
    LevelObject* getTarget() const;
    // The two message popups.
    ButtonDialog* getNothingLeftPopup() const;
    ButtonDialog* getNothingDonePopup() const;

public slots:
    // Starts a hint on the first target and uses up one hint; without a target, opens the
    // nothing-done popup in a complete level and the nothing-left popup otherwise. Nothing
    // with no hint left or while a hint runs.
    void hintSelected();
    // The hint effect ended.
    void hintFinished();
    // Progress in the level: the nothing-left countdown restarts from 10 seconds.
    void checkNothingLeftNow();

signals:
    // The hint count or the recharge progress changed.
    void hintsChanged();

private:
    bool isOpen(const LevelObject* object) const;
    void appendOpenDifferences(QList<LevelObject*>& candidates) const;
    void appendOpenSceneObjects(QList<LevelObject*>& candidates) const;
    void showMessagePopup();
    void countDownNothingLeft(float deltaTime);
    bool isStoryDialogOpen() const;
    void followTarget();
    void recharge(float deltaTime);
    void placeHintOnTarget();
    static ButtonDialog* makePopup(const QString& widgetId);

    Level* level;
    PlayerProfile* profile;
    Parallax* parallax;
    DifferenceHandler* differenceHandler;
    ParticleLayer* particleLayer;
    ParticleSystem* hint = nullptr;
    LevelObject* target = nullptr;
    ButtonDialog* nothingLeftPopup = nullptr;
    ButtonDialog* nothingDonePopup = nullptr;
    bool countdownArmed = true;
    float countdown = 10.0f;
    bool puzzleActive = false;
};
