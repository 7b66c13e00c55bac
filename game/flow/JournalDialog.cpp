/*
 * Shows the summary of the highest world the current player has reached, building its widget tree
 * on demand and keeping it until that world changes. The constructor only loads the sprites;
 * show() goes through showJournal, which compares the wanted id with the tree and with the loaded
 * sprite cache separately and replaces whichever is out of date.
 */
#include "game/flow/JournalDialog.h"

#include "engine/audio/SoundManager.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/Widget.h"
#include "engine/render/SpriteManager.h"
#include "game/content/OptionsStore.h"
#include "game/content/PlayerProfile.h"
#include "game/content/WorldIds.h"

namespace {

const int journalLayer = 20;
const char* const exitButtonId = "summary_exit";

} // namespace

JournalDialog::JournalDialog() : Dialog(QString(), journalLayer), summaryId(currentSummaryId())
{
    SpriteManager::loadCache(summaryId);
}

JournalDialog::~JournalDialog()
{
    // summaryId names the cache that is loaded now, so it may change only together with an unload
    // of the old id and a load of the new one.
    SpriteManager::unloadCache(summaryId);
}

QString JournalDialog::getSummaryId() const
{
    return summaryId;
}

QString JournalDialog::currentSummaryId()
{
    PlayerProfile* player = OptionsStore::currentProfile();
    return player ? worldSummaryId(player->highestWorldIndex()) : QString();
}

bool JournalDialog::showJournal()
{
    const QString id = currentSummaryId();
    Widget* summary = getWidget();
    // On the first call there is no tree yet, so only the creation below runs. Without a current
    // player the id is empty, an old tree is dropped and none is made.
    if (summary && summary->getId() != id) {
        setWidget(nullptr);
        summary = nullptr;
    }
    if (!summary && !id.isEmpty()) {
        summary = GUIManager::createWidget(id, nullptr, journalLayer);
        setWidget(summary);
        // Connected only when a tree is created; connecting at each showing would run
        // closeInternal several times for one click.
        Widget* exitButton = summary ? summary->findWidget(exitButtonId) : nullptr;
        if (exitButton)
            connect(exitButton, SIGNAL(clicked(int)), this, SLOT(closeInternal()));
    }
    if (id != summaryId) {
        // The sprites follow the summary shown.
        SpriteManager::unloadCache(summaryId);
        summaryId = id;
        SpriteManager::loadCache(summaryId);
    }
    // A summary without its exit button is not shown, as the player would have no button to close
    // it.
    if (!summary || !summary->findWidget(exitButtonId)) {
        qWarning("The journal has no summary with a button \"%s\" for \"%s\"", exitButtonId,
                 qPrintable(id));
        return false;
    }
    Dialog::show();
    return isVisible();
}

void JournalDialog::show()
{
    showJournal();
}

void JournalDialog::closeInternal()
{
    SoundManager::playSoundEffect("default_menu_click", 0);
    hide();
    emit close();
}
