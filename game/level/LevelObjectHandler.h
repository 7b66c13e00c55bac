#pragma once

#include <QList>
#include <QObject>
#include <QString>

class LevelObject;

// Makes a scene's level objects clickable or unclickable by widget id for the story scripts,
// and reports every change of any object's clickability with one signal. The objects belong to
// the scene's widget tree; the handler only points at them.
class LevelObjectHandler : public QObject
{
    Q_OBJECT

public:
    // Keeps the objects (blanks left out: they are never handled) and relays each one's
    // clickabilityChanged() as objectClickabilityChanged().
    explicit LevelObjectHandler(const QList<LevelObject*>& objects);

signals:
    // An object's clickable flag was set, changed or not; once for each object set.
    void objectClickabilityChanged();

public slots:
    // Makes every object whose widget id is exactly id clickable, in list order.
    void makeClickable(QString id);
    // Makes every object whose widget id is exactly id unclickable, in list order.
    void makeUnclickable(QString id);

private:
    // Sets the clickable flag of every object of that id.
    void setClickable(const QString& id, bool clickable);

    QList<LevelObject*> objects;
};
