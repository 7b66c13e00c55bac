#pragma once

#include "game/level/GlowPulse.h"

#include <QList>
#include <QObject>
#include <QString>

class CursorManager;
class PlayerProfile;
class PopupItem;

// The popup items of a level: objects that open a popup background when pressed. It plays the
// click and asks the level to show the item's background, locks and unlocks items on request of
// the story scripts, registers them with the cursor manager (magnify cursor or its locked
// variant) and makes them pulse.
class PopupItemHandler : public QObject
{
    Q_OBJECT

public:
    // Takes over the level's popup items (not owned): a clickable item is open (pressable,
    // magnify cursor), any other locked (magnify cursor, locked).
    PopupItemHandler(const QString& levelId, PlayerProfile* profile,
                     const QList<PopupItem*>& popupItems, CursorManager* cursorManager);

    // Advances the glow pulse and gives its value to every popup item.
    void update(float deltaTime);

public slots:
    // Plays "click_popup" and asks for the item's background; the item stays open.
    void popupItemPressed(PopupItem* popupItem);
    // Opens the locked popup items of that id; an item that is open already is left alone.
    void popupItemOpened(QString id);
    // Locks the popup items of that id.
    void popupItemClosed(QString id);

signals:
    // The level shows the popup background of that widget id.
    void showPopupBackground(QString backgroundId);

private:
    // Connects the item's press to this handler; false when it was connected already.
    bool connectPress(PopupItem* popupItem);

    QString levelId;
    PlayerProfile* profile;
    CursorManager* cursorManager;
    QList<PopupItem*> popupItems;
    GlowPulse pulse;
};
