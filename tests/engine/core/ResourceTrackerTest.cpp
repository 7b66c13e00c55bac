/*
 * Checks the record of which resource ids are declared and which are used, and the XML file that
 * carries it from run to run. init() names the file and reads it, marks change the lists in
 * memory, and shutdown() saves them, so a test plays several runs by repeating that order. The
 * tracker is static and a second init() is ignored while one is running, which makes the shutdown
 * after each test necessary. The last test follows damaged files through reading, warning, keeping
 * aside and saving.
 */
#include "engine/core/Logger.h"
#include "engine/core/ResourceCategory.h"
#include "engine/core/ResourceTracker.h"

#include "FolderFileTest.h"

namespace {

const char* const Particles = "particle_system";

class ResourceTrackerTest : public FolderFileTest
{
protected:
    // Ends a tracker that a failed or short test left running; otherwise the next test's init()
    // would be ignored.
    void TearDown() override { ResourceTracker::shutdown(); }

    // A category that does not exist gives a marker text instead of an empty list, so the two
    // cases cannot be mixed up in a comparison.
    static QStringList used(const QString& category)
    {
        const ResourceCategory* c = ResourceTracker::category(category);
        return c ? c->getUsed() : QStringList("<no category>");
    }

    static QStringList unused(const QString& category)
    {
        const ResourceCategory* c = ResourceTracker::category(category);
        return c ? c->getUnused() : QStringList("<no category>");
    }
};

// A file as the tracker writes it, categories and ids out of alphabetical order.
const QByteArray TrackerFile = R"(<?xml version="1.0" encoding="UTF-8" ?>
<doc >
  <tracker category_id="particle_system" >
    <unused id="smoke" />
    <unused id="hint" />
    <used id="find_item" />
    <used id="complete_scene" />
  </tracker>

  <tracker category_id="font" >
    <used id="cambria_16" />
  </tracker>

  <tracker category_id="empty" />

</doc>
)";

TEST(ResourceCategoryTest, AnIdStandsInOneListOnce)
{
    ResourceCategory category(Particles);
    category.markDeclared("hint");
    category.markDeclared("smoke");
    category.markDeclared("hint");
    category.markUsed("hint");
    category.markUsed("hint");
    // Declaring an id that is already used must not move it back to the unused list.
    category.markDeclared("hint");
    // An id can be used without being declared first and goes straight to the used list.
    category.markUsed("sparks");
    EXPECT_EQ(category.getUnused(), QStringList{"smoke"});
    EXPECT_EQ(category.getUsed(), (QStringList{"hint", "sparks"}));
    category.markDeclared("Smoke");
    EXPECT_EQ(category.getUnused(), (QStringList{"smoke", "Smoke"})) << "case-sensitive";
    // remove() takes the id from whichever list holds it: smoke was unused, hint was used. Smoke
    // with a capital letter is another id and stays.
    category.remove("smoke");
    category.remove("hint");
    EXPECT_EQ(category.getUnused(), QStringList{"Smoke"});
    EXPECT_EQ(category.getUsed(), QStringList{"sparks"});
}

TEST_F(ResourceTrackerTest, AFileReadAndSavedStaysTheSame)
{
    writeFile("tracker.xml", TrackerFile);
    ResourceTracker::init(path("tracker.xml"));
    EXPECT_EQ(unused(Particles), (QStringList{"smoke", "hint"}));
    EXPECT_EQ(used(Particles), (QStringList{"find_item", "complete_scene"}));
    EXPECT_EQ(used("font"), QStringList{"cambria_16"});
    ResourceTracker::shutdown();
    // The order of categories and ids, the blank lines and the category without ids all have to
    // come through the read and the save.
    EXPECT_EQ(storedBytes(path("tracker.xml")), TrackerFile);
}

TEST_F(ResourceTrackerTest, MarksAccumulateOverRuns)
{
    writeFile("tracker.xml", TrackerFile);
    ResourceTracker::init(path("tracker.xml"));
    // Ignored, since a tracker is already running: the marks below go to the first file and the
    // second is never created.
    ResourceTracker::init(path("ignored.xml"));
    // hint moves from unused to the end of the used list, find_item is used already and stays
    // there, and sound becomes a new category.
    ResourceTracker::markUsed(Particles, "hint");
    ResourceTracker::markDeclared(Particles, "find_item");
    ResourceTracker::markDeclared("sound", "object_found");
    ResourceTracker::shutdown();
    EXPECT_FALSE(QFile::exists(path("ignored.xml")));

    // The second run knows only what the file holds, so these lists prove that the marks were
    // saved.
    ResourceTracker::init(path("tracker.xml"));
    EXPECT_EQ(unused(Particles), QStringList{"smoke"});
    EXPECT_EQ(used(Particles), (QStringList{"find_item", "complete_scene", "hint"}));
    EXPECT_EQ(unused("sound"), QStringList{"object_found"});
}

TEST_F(ResourceTrackerTest, AMissingFileIsCreatedAtShutdown)
{
    ResourceTracker::init(path("new.xml"));
    ResourceTracker::markDeclared(Particles, "hint");
    ResourceTracker::shutdown();
    EXPECT_EQ(storedBytes(path("new.xml")), QByteArray(R"(<?xml version="1.0" encoding="UTF-8" ?>
<doc >
  <tracker category_id="particle_system" >
    <unused id="hint" />
  </tracker>

</doc>
)"));
    // The save does not create missing folders. Marks still work in memory, and shutdown() leaves
    // nothing on disk.
    ResourceTracker::init(path("no/such/folder/tracker.xml"));
    ResourceTracker::markUsed(Particles, "hint");
    ResourceTracker::shutdown();
    EXPECT_FALSE(QFile::exists(path("no/such/folder/tracker.xml")));
}

TEST_F(ResourceTrackerTest, NoneKeepsTheRecordInMemoryOnly)
{
    // The name "none" is relative, so the test moves into its own folder and puts a real file of
    // that name there. A tracker that took the name for a path would read that file or write over
    // it.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(m_dir.path());
    writeFile("none", TrackerFile);
    ResourceTracker::init("none");
    EXPECT_EQ(ResourceTracker::category(Particles), nullptr) << "nothing is read";
    ResourceTracker::markDeclared(Particles, "hint");
    ResourceTracker::markUsed(Particles, "hint");
    EXPECT_EQ(used(Particles), QStringList{"hint"});
    ResourceTracker::shutdown();
    EXPECT_EQ(storedBytes(path("none")), TrackerFile) << "nothing is written";
    // The working directory belongs to the whole process and must be put back for the tests that
    // follow.
    QDir::setCurrent(previous);

    // Without a running tracker a mark is dropped and creates no category.
    ResourceTracker::markUsed(Particles, "after shutdown");
    EXPECT_EQ(ResourceTracker::category(Particles), nullptr);
}

TEST_F(ResourceTrackerTest, ReadsOddFilesWithoutLosingIds)
{
    // The used element without an id counts as the empty id, and orphan, whose tracker names no
    // category, must not slip into the category before it.
    writeFile("odd.xml", R"(<anything>
      <tracker category_id="particle_system"><unused id="a"/><used/><other><used id="nested"/></other></tracker>
      <tracker><used id="orphan"/></tracker>
      <tracker category_id="particle_system"><used id="a"/><unused id="b"/></tracker>
      <tracker category_id="broken"><used id="kept"/><unused id="x">
    </anything>)");
    ResourceTracker::init(path("odd.xml"));
    // Unknown elements are stepped over: their children count as if in their place.
    EXPECT_EQ(used(Particles), (QStringList{"", "nested", "a"}));
    // A second tracker element with the same category adds to the first: its used a takes that id
    // out of the unused list, which leaves only b there.
    EXPECT_EQ(unused(Particles), QStringList{"b"});
    // This tracker is never closed, so the parser fails at the end of the document. The ids read
    // before that point still count.
    EXPECT_EQ(used("broken"), QStringList{"kept"});
    EXPECT_EQ(unused("broken"), QStringList{"x"});
}

// A file that reads only in part is kept aside byte for byte before the save writes over it with
// what was read, which then reads whole; an earlier kept file is replaced, a whole or a missing
// file is never kept.
TEST_F(ResourceTrackerTest, AFileReadInPartIsKeptAsideBeforeTheSave)
{
    // The truncated file ends two letters into the id find_item: 10 characters lead up to the id,
    // and 12 are kept.
    const int cut = TrackerFile.indexOf("<used id=\"find_item\"");
    // Each damage sits at find_item, behind the two unused ids, so the same lists can be expected
    // from each case. The forbidden character is U+FFFF, which XML does not allow even where the
    // elements around it are whole.
    const struct
    {
        const char* name;
        QByteArray bytes;
    } damaged[] = {
        {"truncated", TrackerFile.left(cut + 12)},
        {"malformed", QByteArray(TrackerFile).replace("<used id=\"find_item\" />", "<used id=\"find_item\" <")},
        {"forbidden character", QByteArray(TrackerFile).replace("find_item", "find\xef\xbf\xbfitem")},
    };
    ASSERT_TRUE(Logger::open(QString(), false));
    QStringList logged;
    QObject::connect(Logger::instance(), &Logger::logMessage,
                     [&logged](const QString& line) { logged << line; });
    const QString file = path("tracker.xml");
    const QString kept = file + ".corrupt";
    // Stands in the way of the first round's copy only, because each round removes the kept file
    // before its second run.
    writeFile("tracker.xml.corrupt", "an earlier damaged file");
    for (const auto& d : damaged) {
        writeFile("tracker.xml", d.bytes);
        logged.clear();
        ResourceTracker::init(file);
        EXPECT_EQ(unused(Particles), (QStringList{"smoke", "hint"})) << d.name;
        // The mark makes the save differ from the damaged file, and the second run then has to
        // find both the old ids and this new one.
        ResourceTracker::markUsed("sound", "click");
        ResourceTracker::shutdown();
        // The copy must hold the damaged bytes, not the tracker's own rewriting of what it could
        // read.
        EXPECT_EQ(storedBytes(kept), d.bytes) << d.name;
        ASSERT_EQ(logged.size(), 1) << d.name;
        EXPECT_TRUE(logged.first().startsWith("[Warning] ")) << logged.first().toStdString();
        EXPECT_TRUE(logged.first().contains(file) && logged.first().contains(kept)) << logged.first().toStdString();

        // The saved file reads whole: nothing more is kept aside, and what was read is in it.
        QFile::remove(kept);
        // With the copy removed, a kept file can appear again only if this read also ends in an
        // error.
        ResourceTracker::init(file);
        EXPECT_EQ(unused(Particles), (QStringList{"smoke", "hint"})) << d.name;
        EXPECT_EQ(used("sound"), QStringList{"click"}) << d.name;
        ResourceTracker::shutdown();
        EXPECT_FALSE(QFile::exists(kept)) << d.name;
    }
    ResourceTracker::init(path("missing.xml"));
    ResourceTracker::shutdown();
    EXPECT_FALSE(QFile::exists(path("missing.xml.corrupt")));
    // The list was last cleared at the start of the final round, so its one entry is that round's
    // warning; the two runs since then added none.
    EXPECT_EQ(logged.size(), 1) << "nothing more logged";
    Logger::close();
}

} // namespace
