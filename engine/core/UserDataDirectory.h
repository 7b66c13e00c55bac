#pragma once

#include <QString>

// The per-user data directory of the program: the XDG data directory ($XDG_DATA_HOME, else
// ~/.local/share) followed by "Marrowlight/" and the game's folder name, "ostrel" unless the
// program names another (a game shipped under a name of its own keeps its players apart). The
// folder is not created here.
QString userDataDirectory();

// Makes name the game's folder name below "Marrowlight"; the program calls it before anything
// reads or writes the directory. An empty name brings back "ostrel".
void setUserDataFolderName(const QString& name);
