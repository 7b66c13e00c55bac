#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class Difference;
class DynamicLabel;
class ParticleLayer;
class PlayerProfile;
class Widget;

// Runs the spot-the-difference pairs of a level. The level's files place each difference on
// the left copy of a picture; the handler makes its twin on the right copy, 399 pixels further
// right, and a press on either half finds the pair. While a difference background of the level
// is shown, the handler's overlay "gui_split" offers an exit button and counts the pairs left,
// and the level's "double_cursor" mirrors the pointer into the other copy.
class DifferenceHandler : public QObject
{
    Q_OBJECT

public:
    // Finds "double_cursor" in the level's root (none is fine), makes the overlay "gui_split"
    // at layer 5 and connects its "gui_button_exit", then makes and links the twin of each
    // difference and restores the pair's state from the profile: a found pair is marked found
    // on both halves, an open one is connected on both. Finally fills the counter. A missing
    // overlay, exit button or counter is logged once and skipped. particleLayer may be null.
    DifferenceHandler(const QString& levelId, Widget* rootWidget, PlayerProfile* profile,
                      const QList<Difference*>& differences, ParticleLayer* particleLayer);
    // Deletes the overlay; the twins belong to the level's widget tree.
    ~DifferenceHandler() override;

    // Moves the double cursor to the pointer's mirror in the other copy: the pointer's x,
    // truncated toward zero, plus 399 left of x 512 and minus 399 from there on, each axis
    // then less 51. Nothing when the level has no double cursor.
    void update();

    // Whether the overlay is shown (visible and enabled).
    bool isPopupActive() const;

    // Hides the overlay.
    void hidePopup();

    // Shows the number of pairs still to find in the overlay's counter and returns it.
    int updateCounter();

    // Whether every pair is found; true for a level without differences.
    bool allDifferencesFound() const;

public slots:
    // Shows the overlay exactly when the background is a difference background of this level
    // (its id starts with the level id and "_background_difference_"), hides it otherwise.
    void showPopupBackground(QString backgroundId);

    // Finds the pair of the half pressed: plays "object_found", records it in the profile,
    // disconnects both halves and marks them found, updates the counter, starts
    // "find_difference" at the pressed half's centre and emits scriptsNeedChecking().
    void differencePressed(Difference* difference);

    // The overlay's exit: hides the overlay, then emits closePopupBackground().
    void closeInternal();

signals:
    // The player left the difference background through the overlay.
    void closePopupBackground();
    // A pair was found, so the story scripts may now start.
    void scriptsNeedChecking();

private:
    // Makes the overlay and connects its exit button; logs once what is missing.
    void createOverlay();
    // Makes the twin of the left half, 399 pixels to its right with a sprite of the same name,
    // and links the two.
    void makeTwin(Difference* difference);
    // Marks both halves of the pair found, or open and connected.
    void restorePair(Difference* difference);
    // The overlay's counter label, or null.
    DynamicLabel* counter() const;

    QString levelId;
    PlayerProfile* profile;
    QList<Difference*> differences;
    QPointer<Widget> overlay;
    ParticleLayer* particleLayer;
    Widget* doubleCursor = nullptr;
};
