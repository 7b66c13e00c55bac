/*
 * Keeps two message windows ready and fills in the current save error each time one is shown. Only
 * the quit-unsaved window has its clicks connected here, because the other one asks nothing that
 * needs an answer.
 */
#include "game/flow/SaveFailureNotice.h"

#include "engine/gui/ButtonDialog.h"
#include "game/content/PlayerFile.h"
#include "game/flow/MenuActions.h"

SaveFailureNotice::SaveFailureNotice()
    : saveFailedWindow(MenuActions::makeConfirmation(QStringLiteral("save_failed_window"), layer)),
      quitUnsavedWindow(MenuActions::makeConfirmation(QStringLiteral("quit_unsaved_window"), layer))
{
    connect(quitUnsavedWindow, &ButtonDialog::buttonClicked, this,
            &SaveFailureNotice::quitUnsavedAnswer);
}

SaveFailureNotice::~SaveFailureNotice()
{
    delete saveFailedWindow;
    delete quitUnsavedWindow;
}

void SaveFailureNotice::showSaveFailed()
{
    showWithReason(saveFailedWindow);
}

void SaveFailureNotice::askToQuitUnsaved()
{
    showWithReason(quitUnsavedWindow);
}

ButtonDialog* SaveFailureNotice::getSaveFailedWindow() const
{
    return saveFailedWindow;
}

ButtonDialog* SaveFailureNotice::getQuitUnsavedWindow() const
{
    return quitUnsavedWindow;
}

void SaveFailureNotice::quitUnsavedAnswer(int id)
{
    if (id == 1)
        MenuActions::endGame();
}

void SaveFailureNotice::showWithReason(ButtonDialog* window)
{
    // The windows outlive a single failure, so the reason is fetched anew at each show; otherwise
    // a window would repeat the text of an earlier failed save.
    window->setText(PlayerFile::saveError());
    window->show();
}
