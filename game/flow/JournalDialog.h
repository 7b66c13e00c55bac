#pragma once

#include "engine/gui/Dialog.h"

// The journal: the story summary of the furthest world the current player has reached, made
// from the widget definition of that world's summary id ("summary_world_1" to
// "summary_world_12") when it is first shown, and closed by its button "summary_exit". The
// sprite cache of the same id is loaded while the journal lives (the cache of the summary
// shown last, when the player reached a further world meanwhile).
class JournalDialog : public Dialog
{
    Q_OBJECT

public:
    // Starts without a widget and loads the sprite cache of the current player's summary.
    JournalDialog();
    // Unloads that sprite cache; the base deletes the summary widget.
    ~JournalDialog() override;

    // The summary id chosen when the journal was made or last shown; empty when the player's
    // highest world has none.
    QString getSummaryId() const;

    // Shows the summary of the current player's highest world, made anew when that world
    // changed. A summary without a definition or without its exit button is not shown, since
    // it could not be closed. Whether the journal is visible now: the caller pauses the level
    // only then.
    bool showJournal();

signals:
    // The journal was closed by its exit button.
    void close();

public slots:
    // showJournal() for callers without use for its result.
    void show() override;
    // Click sound, hides the journal, emits close().
    void closeInternal();

private:
    // The summary id of the current player's highest world index; empty without a player.
    static QString currentSummaryId();

    QString summaryId;
};
