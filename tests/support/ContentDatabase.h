#pragma once

// The game's content database as the game builds it, for the lifetime of the object: the GUI
// manager is made and reads the widget files that "xml/widgets.xml" lists in the mounted packs,
// then the database is built (its use-item scan reads those definitions). The destructor
// deletes the database and then the GUI manager.
class ContentDatabase
{
public:
    ContentDatabase();
    ~ContentDatabase();
    ContentDatabase(const ContentDatabase&) = delete;
    ContentDatabase& operator=(const ContentDatabase&) = delete;
};
