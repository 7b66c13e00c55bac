#pragma once

#include <QString>

// The per-user data directory of the program: the XDG data directory ($XDG_DATA_HOME, else
// ~/.local/share) followed by "Marrowlight/ostrel". The folder is not created here.
QString userDataDirectory();
