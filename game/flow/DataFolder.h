#pragma once

#include <QString>
#include <QStringList>

// Where the program finds what it reads besides the player file: the pack "done.yay", the survey
// address "web.txt" and the window icon "icons/ostrel.png", which lie together in one folder.
// That folder is the program's own (a build folder, a folder copied by hand) or, when the game is
// installed, its data folder, found relative to the program's folder as the build placed the two
// ("../share/games/ostrel" from "<prefix>/games"), so that the game works below any prefix.
class DataFolder
{
public:
    // The folders looked at for a program in programFolder, in order: the program's folder, then
    // the installed data folder. Absolute clean paths; one entry when both are the same.
    static QStringList candidates(const QString& programFolder);

    // The first of candidates(programFolder) that holds the file fileName; empty when none does.
    static QString find(const QString& programFolder, const QString& fileName);

    // One line that says the file is in none of candidates(programFolder), naming each.
    static QString notFoundMessage(const QString& programFolder, const QString& fileName);
};
