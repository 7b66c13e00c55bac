/*
 * Takes the name of a new player and turns it into a stored profile. show() resets the status line
 * and puts the default name in the field; from there the field's signals lead either to the
 * placeholder handling in textChanged() or, like the create button, to the checks in
 * textEnterOk(). Both ways out call leave() before they emit close, so the frame updates have
 * stopped and the key focus is gone when a listener reacts. showStatus() and textEnterUpdate()
 * share statusTime, which is above zero only while a message is timed.
 */
#include "game/flow/ProfileNewDialog.h"

#include "engine/Mage.h"
#include "engine/core/Settings.h"
#include "engine/gui/Button.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/StaticLabel.h"
#include "engine/gui/TextField.h"
#include "engine/gui/Widget.h"
#include "game/content/GameData.h"
#include "game/content/OptionsStore.h"
#include "game/content/PlayerProfile.h"
#include "game/flow/DialogSprites.h"
#include "game/flow/MenuActions.h"

namespace {

const float statusSeconds = 5.0f;

} // namespace

ProfileNewDialog::ProfileNewDialog()
    : Dialog(withDialogSprites(QStringLiteral("new_window")), 20)
{
    Widget* root = getWidget();
    // Without a tree the field and label pointers stay null. The other methods test them, so
    // textEnterOk() then sees an empty name and creates nothing.
    if (!root)
        return;
    nameField = qobject_cast<TextField*>(root->findWidget(QStringLiteral("new_player_name")));
    statusLabel = qobject_cast<StaticLabel*>(root->findWidget(QStringLiteral("new_status")));
    if (nameField) {
        connect(nameField, &TextField::returnPressed, this, &ProfileNewDialog::textEnterOk);
        connect(nameField, &TextField::textChanged, this, &ProfileNewDialog::textChanged);
    }
    if (auto* create = qobject_cast<Button*>(root->findWidget(QStringLiteral("new_button_create"))))
        connect(create, &Button::clicked, this, &ProfileNewDialog::textEnterOk);
    if (auto* cancel = qobject_cast<Button*>(root->findWidget(QStringLiteral("new_button_cancel"))))
        connect(cancel, &Button::clicked, this, &ProfileNewDialog::textEnterCancel);
}

void ProfileNewDialog::show()
{
    withDialogSprites(QString());
    Dialog::show();
    showStatus(QStringLiteral("empty_string"), 0.0f);
    if (nameField) {
        nameField->setText(defaultName());
        GUIManager::setKeyFocusWidget(nameField);
    }
    // The dialog can be shown again without leave() in between. A second connection would take
    // each frame's time off the countdown twice, so the connection is unique.
    if (Mage::instance())
        connect(Mage::instance(), &Mage::update, this, &ProfileNewDialog::textEnterUpdate,
                Qt::UniqueConnection);
}

void ProfileNewDialog::textEnterOk()
{
    // The field is read as it stands, so an untouched default name is accepted like a typed one
    // unless a player already has it.
    const QString name = nameField ? nameField->getText() : QString();
    if (name.isEmpty()) {
        showStatus(QStringLiteral("new_blank_entry"), statusSeconds);
        return;
    }
    if (nameTaken(name)) {
        showStatus(QStringLiteral("new_duplicate_entry"), statusSeconds);
        return;
    }
    // The profile joins the store before it is made current by name, and the save comes last so
    // that it covers both changes.
    auto* profile = new PlayerProfile(name);
    profile->initLevelProgress();
    OptionsStore::addProfile(profile);
    OptionsStore::setCurrentProfile(name);
    OptionsStore::save();
    MenuActions::playClick();
    leave();
    emit close(true);
}

void ProfileNewDialog::textEnterCancel(int)
{
    MenuActions::playClick();
    leave();
    emit close(false);
}

void ProfileNewDialog::textEnterUpdate(float deltaTime)
{
    // Zero or less means that no message is timed, so the label is written once when the time runs
    // out and not on every frame.
    if (statusTime <= 0.0f)
        return;
    statusTime -= deltaTime;
    if (statusTime <= 0.0f)
        showStatus(QStringLiteral("empty_string"), 0.0f);
}

void ProfileNewDialog::textChanged(QString oldText, QString newText)
{
    const QString placeholder = defaultName();
    // Only an edit that starts from the untouched default name is special; after that the old text
    // differs and typing is left alone.
    if (!nameField || oldText != placeholder)
        return;
    // With the default "Player", Backspace gives "Playe", which is shorter, so the field is
    // emptied. Typing x at the end gives "Playerx", and removing the default leaves "x". An edit
    // that keeps the length is not touched.
    if (newText.length() < oldText.length())
        nameField->setText(QString());
    else if (newText.length() > oldText.length())
        nameField->setText(newText.remove(placeholder, Qt::CaseSensitive));
}

void ProfileNewDialog::showStatus(const QString& stringId, float seconds)
{
    // A time of 0 leaves the text standing until the next call, since the countdown skips it.
    statusTime = seconds;
    if (statusLabel)
        statusLabel->setString(stringId);
}

void ProfileNewDialog::leave()
{
    if (Mage::instance())
        disconnect(Mage::instance(), &Mage::update, this, &ProfileNewDialog::textEnterUpdate);
    GUIManager::setKeyFocusWidget(nullptr);
    hide();
}

bool ProfileNewDialog::nameTaken(const QString& name)
{
    // Upper-casing both sides makes "Anna" and "ANNA" the same player.
    const QString upper = name.toUpper();
    for (const QString& id : OptionsStore::profileIds())
        if (id.toUpper() == upper)
            return true;
    return false;
}

QString ProfileNewDialog::defaultName()
{
    Settings* constants = GameData::runtimeConstants();
    return constants ? constants->getString(QStringLiteral("i18n_default_player_name")) : QString();
}
