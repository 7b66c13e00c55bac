// The journal: the summary of the player's highest world with its sprite cache, closed by
// its exit button, and journals whose summary is missing or cannot be closed.
#include "game/flow/mage/IngameDialogFixture.h"

#include "game/flow/JournalDialog.h"


// The journal picks the summary from the player's highest world when it is built and loads that
// summary's sprite cache there and then, but the widget exists only after showJournal(). The exit
// click hides the journal, ends the summary's modality and emits close once.
TEST_F(IngameDialogTest, TheJournalShowsTheHighestWorldsSummaryUntilItsExitIsClicked)
{
    const struct Case
    {
        // Counted from zero while the summaries count from one, so 0 gives summary_world_1 and 11
        // gives summary_world_12.
        int worldIndex;
        const char* summaryId;
    } cases[] = {{0, "summary_world_1"}, {11, "summary_world_12"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.summaryId);
        profile->setHighestWorldIndex(c.worldIndex);
        {
            // The inner block destroys the journal before the last check of the case, which
            // expects the cache to go with it.
            JournalDialog journal;
            EXPECT_EQ(journal.getSummaryId(), c.summaryId);
            EXPECT_TRUE(SpriteManager::isCacheLoaded(c.summaryId));
            EXPECT_EQ(journal.getWidget(), nullptr);
            int closed = 0;
            QObject::connect(&journal, &JournalDialog::close, [&closed] { ++closed; });

            EXPECT_TRUE(journal.showJournal());
            Widget* summary = journal.getWidget();
            ASSERT_NE(summary, nullptr);
            EXPECT_EQ(summary->getId(), c.summaryId);
            EXPECT_TRUE(summary->isModal());
            screenshot(QString("ingame-") + c.summaryId);

            click(summary, "summary_exit");
            EXPECT_FALSE(journal.isVisible());
            EXPECT_FALSE(summary->isModal());
            EXPECT_EQ(closed, 1);

            journal.show(); // the second showing reuses the summary
            EXPECT_TRUE(journal.isVisible());
            EXPECT_EQ(journal.getWidget(), summary);
        }
        EXPECT_FALSE(SpriteManager::isCacheLoaded(c.summaryId));
    }
}

// One journal lives through both showings: the second showJournal() reads the profile again,
// replaces the summary of world 1 by that of world 12 and gives up the first one's cache.
TEST_F(IngameDialogTest, TheJournalFollowsTheSummaryWhenThePlayerReachedAFurtherWorld)
{
    profile->setHighestWorldIndex(0);
    JournalDialog journal;
    ASSERT_TRUE(journal.showJournal());
    journal.hide();

    profile->setHighestWorldIndex(11);
    ASSERT_TRUE(journal.showJournal());
    EXPECT_EQ(journal.getWidget()->getId(), "summary_world_12");
    EXPECT_EQ(journal.getSummaryId(), "summary_world_12");
    EXPECT_TRUE(SpriteManager::isCacheLoaded("summary_world_12"));
    EXPECT_FALSE(SpriteManager::isCacheLoaded("summary_world_1"));
    click(journal.getWidget(), "summary_exit");
    EXPECT_FALSE(journal.isVisible());
}

TEST_F(IngameDialogTest, AJournalWithoutASummaryOrItsExitIsNotShown)
{
    // A summary of the fifth world without an exit button; the sixth world has none at all.
    loadTestWidgets(R"(<doc><widget id="summary_world_5" type="ColorPanel">
                    <data name="width" value="1024" /><data name="height" value="768" />
                  </widget></doc>)");
    // Makes sure the test's widgets were loaded; otherwise the case of index 4 would fail for want
    // of a definition and not for want of an exit button.
    ASSERT_NE(GUIManager::getDefinition("summary_world_5"), nullptr);
    const struct Case
    {
        // Indices -1 and 12 lie outside the worlds and give an empty id. Index 5 gives an id
        // without a definition, and index 4 a summary that could never be closed.
        int worldIndex;
        const char* summaryId;
    } cases[] = {{-1, ""}, {12, ""}, {5, "summary_world_6"}, {4, "summary_world_5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.worldIndex);
        profile->setHighestWorldIndex(c.worldIndex);
        JournalDialog journal;
        EXPECT_EQ(journal.getSummaryId(), c.summaryId);
        EXPECT_FALSE(journal.showJournal());
        // A plain show() after the refusal must not bring the journal up either.
        journal.show();
        EXPECT_FALSE(journal.isVisible());
        // A refused journal may or may not hold a widget; if it does, the widget must not be left
        // modal.
        if (Widget* summary = journal.getWidget()) {
            EXPECT_FALSE(summary->isModal());
        }
    }
}
