#pragma once

#include "engine/gui/WidgetVisitor.h"

#include <QList>
#include <QObject>

class HintHandler;
class PlayerProfile;

// The combination lock of the study: five number wheels (tumblers), each turned one digit at a
// time by its up and down arrows. A turn slides the wheel 48 pixels over 0.2 seconds; clicks
// made while a wheel turns are dropped. When the wheels read 5, 0, 6, 1, 3 from the first to the
// last, the lock opens for good: the player's profile records it and complete() is emitted.
//
// Expected widgets in the level's tree: every "level_1_2_tumbler" holds sixteen digit widgets
// for the wheel positions -3 to 12 ("level_1_2_number_7a", "_8a", "_9a", "_0" to "_9", "_0b",
// "_1b", "_2b"), stacked downwards 48 pixels apart so that the wheel wraps around; each tumbler
// is followed in tree order by its "level_1_2_arrow_up" and its "level_1_2_arrow_down" buttons.
class ComboLock : public QObject, public WidgetVisitor
{
    Q_OBJECT
    Q_INTERFACES(WidgetVisitor)

public:
    // The number the wheels must read, digit by digit in tumbler order.
    static const int Combination = 50613;

    // Finds the tumblers and arrows in the level's tree, numbers the arrows and connects them,
    // and places the wheels. A profile that records the lock as open starts it done.
    ComboLock(Widget* levelRoot, PlayerProfile* profile, HintHandler* hintHandler);

    // Starts a turn that was clicked since the last update, advances a running turn, places
    // the wheels and opens the lock when they read the combination. Nothing once done.
    void update(float deltaTime);

    // The lock's popup was shown: every wheel shows the five digits around its own, and while
    // the lock is closed the hint handler is told a puzzle has taken over.
    void popupShown();
    // The lock's popup was closed: the hint handler works for the scene again.
    void popupClosed();

    // Whether the lock is open.
    bool isDone() const;
    // The number of tumblers found, and the digit tumbler index reads (-1 for no such tumbler).
    int tumblerCount() const;
    int digitOf(int index) const;
    // The index of the turning tumbler, -1 when none turns.
    int rollingTumbler() const;

    // Files tumblers and arrows (see the class comment).
    void visit(Widget* widget, int depth) override;
    void visitConst(const Widget* widget, int depth) override;

    // The digit widget of the tumbler for a wheel position -3 to 12, null for other positions.
    static Widget* findDigit(Widget* tumbler, int position);
    // Shows exactly the digit widgets of the tumbler within two positions of value.
    static void showDigitsAround(Widget* tumbler, int value);

public slots:
    // An up (or down) arrow was clicked; buttonId is the index of its tumbler.
    void upButtonClicked(int buttonId);
    void downButtonClicked(int buttonId);

signals:
    // The lock opened.
    void complete();

private:
    struct Tumbler
    {
        Widget* tumbler;
        int digit;
    };

    void startRoll(int direction);
    void advanceRoll(float deltaTime);
    void placeTumblers();
    int readValue() const;
    void open();

    QList<Tumbler> tumblers;
    PlayerProfile* profile;
    HintHandler* hintHandler;
    int rolling = -1;
    float rollTime = 0.0f;
    float rollOffset = 0.0f;
    int rollDirection = 0;
    bool done = false;
    int nextButtonId = 0;
    int clickedTumbler = 0;
    bool upClicked = false;
    bool downClicked = false;
};
