#pragma once

#include <QString>

// One step of the story flow: when the game reaches the current (kind, id), it goes to the
// goto (kind, id). Kinds are StoryKind numbers.
class StoryElement
{
public:
    StoryElement(int currentKind, const QString& currentId, int gotoKind, const QString& gotoId);

    // The kind and id of the step that triggers the element.
    int currentKind() const;
    QString currentId() const;
    // The kind and id of the step to go to.
    int gotoKind() const;
    QString gotoId() const;

private:
    int fromKind;
    QString fromId;
    int toKind;
    QString toId;
};
