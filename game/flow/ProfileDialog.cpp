/*
 * Keeps the player slots in step with the options store. The slots that change something write to
 * the store first, save, and then call displayProfiles(), which redraws everything from the store,
 * so the widgets hold no state of their own that matters. The id list copied during that redraw is
 * what later clicks are matched against. Creating and deleting players run through two owned
 * windows, whose signals lead back here.
 */
#include "game/flow/ProfileDialog.h"

#include "engine/gui/Button.h"
#include "engine/gui/ButtonDialog.h"
#include "engine/gui/DynamicLabel.h"
#include "engine/gui/ToggleButton.h"
#include "engine/gui/Widget.h"
#include "game/content/OptionsStore.h"
#include "game/content/PlayerProfile.h"
#include "game/flow/DialogSprites.h"
#include "game/flow/MenuActions.h"
#include "game/flow/ProfileNewDialog.h"

namespace {

// Slot widgets are numbered from 1 to 4 in their ids, while the lists and the players are indexed
// from 0.
const int slotCount = 4;

// The empty string stands for no current player, which the callers test or compare with.
QString currentId()
{
    PlayerProfile* current = OptionsStore::currentProfile();
    return current ? current->id() : QString();
}

} // namespace

ProfileDialog::ProfileDialog()
    : Dialog(withDialogSprites(QStringLiteral("changeplayer_window")), 10),
      deleteWindow(std::make_unique<ButtonDialog>(QStringLiteral("delete_window"), 20)),
      newDialog(std::make_unique<ProfileNewDialog>())
{
    deleteWindow->setHideOnClick(true);
    deleteWindow->setClickSound(QString::fromLatin1(MenuActions::clickSound));
    connect(deleteWindow.get(), &ButtonDialog::buttonClicked, this, &ProfileDialog::deleteChoice);
    // When the name entry closes, the slots are redrawn, so a player it added appears.
    connect(newDialog.get(), &ProfileNewDialog::close, this, &ProfileDialog::displayProfiles);
    // The id is taken from the button itself, so deleteChoice() follows the widget definition
    // without a fixed number here.
    if (Widget* deleteRoot = deleteWindow->getWidget())
        if (auto* yes = qobject_cast<Button*>(deleteRoot->findWidget(QStringLiteral("delete_button_yes"))))
            deleteConfirmId = yes->getButtonId();

    Widget* root = getWidget();
    if (!root)
        return;
    for (int i = 1; i <= slotCount; ++i) {
        auto* toggle = qobject_cast<ToggleButton*>(
            root->findWidget(QStringLiteral("changeplayer_player%1").arg(i)));
        if (toggle) {
            // Clicks are looked up in this list by button id, so the toggle of slot 1 must have
            // button id 0, slot 2 id 1 and so on. A missing slot would move the later ones down by
            // one.
            playerToggles << toggle;
            connect(toggle, &ToggleButton::toggled, this, &ProfileDialog::profileSelected);
            if (auto* label = qobject_cast<DynamicLabel*>(
                    toggle->findWidget(QStringLiteral("changeplayer_name_label"))))
                nameLabels << label;
        }
        if (Button* newButton = button(QStringLiteral("changeplayer_button_new%1").arg(i))) {
            newButtons << newButton;
            connect(newButton, &Button::clicked, this, &ProfileDialog::newInternal);
        }
    }
    if (Button* play = button(QStringLiteral("changeplayer_button_play")))
        connect(play, &Button::clicked, this, &ProfileDialog::closeInternal);
    if (Button* remove = button(QStringLiteral("changeplayer_button_delete")))
        connect(remove, &Button::clicked, this, &ProfileDialog::deleteInternal);
}

ProfileDialog::~ProfileDialog() = default;

ButtonDialog* ProfileDialog::getDeleteWindow() const
{
    return deleteWindow.get();
}

ProfileNewDialog* ProfileDialog::getNewDialog() const
{
    return newDialog.get();
}

void ProfileDialog::show()
{
    withDialogSprites(QString());
    Dialog::show();
    displayProfiles();
    if (!OptionsStore::currentProfile())
        newInternal();
}

void ProfileDialog::displayProfiles()
{
    // Toggles and labels are used as parallel lists. A slot without its name label makes the sizes
    // differ, and the slots are then left untouched rather than filled with names in the wrong
    // place.
    if (!getWidget() || playerToggles.size() != nameLabels.size())
        return;
    // All slots are blanked first, so those past the last player do not keep an old name or stay
    // on.
    for (int i = 0; i < playerToggles.size(); ++i) {
        if (playerToggles[i])
            playerToggles[i]->setState(0);
        if (nameLabels[i])
            nameLabels[i]->setText(QString());
    }
    profileIds = OptionsStore::profileIds();
    const QString current = currentId();
    const int players = profileIds.size();
    for (int i = 0; i < players && i < playerToggles.size(); ++i) {
        if (playerToggles[i] && profileIds[i] == current)
            playerToggles[i]->setState(2);
        if (nameLabels[i])
            nameLabels[i]->setText(profileIds[i]);
    }
    for (int i = 0; i < playerToggles.size(); ++i)
        if (playerToggles[i])
            playerToggles[i]->setEnabled(i < players);
    setButtonActive(button(QStringLiteral("changeplayer_button_play")), !current.isEmpty());
    // The first free slot has the index that equals the number of players. With 2 players, index 2
    // is active, which is the button "changeplayer_button_new3"; with 4 players no index matches
    // and all the new buttons are off.
    for (int i = 0; i < newButtons.size(); ++i)
        setButtonActive(newButtons[i], i == players);
    setButtonActive(button(QStringLiteral("changeplayer_button_delete")), players > 0);
}

void ProfileDialog::profileSelected(bool, int buttonId)
{
    if (buttonId < 0 || buttonId >= playerToggles.size() || !playerToggles[buttonId])
        return;
    ToggleButton* toggle = playerToggles[buttonId];
    // The click has already changed the toggle, so an empty slot is put back to off.
    if (buttonId >= profileIds.size() || profileIds[buttonId].isEmpty()) {
        toggle->setState(0);
        return;
    }
    const QString id = profileIds[buttonId];
    if (id == currentId()) {
        // Clicking the current player's slot would switch it off, so it is set to an on state
        // again; one player has to stay chosen.
        toggle->setState(3);
        return;
    }
    if (!OptionsStore::findProfile(id))
        return;
    // The order matters: the save must include the new choice, and the redraw reads the current
    // player from the store.
    OptionsStore::setCurrentProfile(id);
    OptionsStore::save();
    displayProfiles();
}

void ProfileDialog::newInternal()
{
    MenuActions::playClick();
    newDialog->show();
}

void ProfileDialog::deleteInternal(int)
{
    MenuActions::playClick();
    if (Button* remove = button(QStringLiteral("changeplayer_button_delete")))
        remove->setState(0);
    deleteWindow->setText(currentId() + QStringLiteral("?"));
    deleteWindow->show();
}

void ProfileDialog::closeInternal(int)
{
    MenuActions::playClick();
    hide();
    emit close();
}

void ProfileDialog::deleteChoice(int id)
{
    // Without a current player there is nothing to delete, whichever button was pressed.
    PlayerProfile* current = OptionsStore::currentProfile();
    if (!current)
        return;
    if (id == deleteConfirmId) {
        OptionsStore::removeProfile(current);
        // Read again after the removal, so that the first id belongs to a remaining player.
        // Removing the first of two makes the second current; removing the last one passes an
        // empty id.
        profileIds = OptionsStore::profileIds();
        OptionsStore::setCurrentProfile(profileIds.isEmpty() ? QString() : profileIds.first());
        OptionsStore::save();
    }
    displayProfiles();
}

void ProfileDialog::setButtonActive(Button* button, bool active)
{
    if (button)
        button->setActive(active);
}

Button* ProfileDialog::button(const QString& widgetId) const
{
    // The tree is looked up on each call, so a missing root gives null, which setButtonActive()
    // accepts.
    Widget* root = getWidget();
    return root ? qobject_cast<Button*>(root->findWidget(widgetId)) : nullptr;
}
