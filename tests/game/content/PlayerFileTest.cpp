// The player file: its exact layout, a stable order of children, a round trip of four players
// that gives the same bytes again, names that need escaping, damaged files, the reader's
// placement rules, and the backup and corrupt copies kept at start and by the saves after.
#include "PlayerDataHome.h"

#include "support/ContentDatabase.h"
#include "support/MountedPack.h"

#include "game/content/ContentEnums.h"
#include "game/content/DoorProgress.h"
#include "game/content/OptionsStore.h"
#include "game/content/PlayerFile.h"
#include "game/content/PlayerProfile.h"
#include "game/content/StoryElement.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

const QByteArray Declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n";

// Three levels in two worlds, with items, a difference, barrels, doors and a taken use item.
const QMap<QString, QByteArray> playerFixtureFiles = {
    {"xml/levels.xml", R"(<doc><file name="xml/list.xml" /></doc>)"},
    {"xml/list.xml", R"(<levels>
       <level id="level_1_1" world_id="world_1" /><level id="level_1_2" world_id="world_1" />
       <level id="level_10_1" world_id="world_10" /></levels>)"},
    {"xml/widgets.xml", R"(<doc><file name="xml/scenes.xml" /></doc>)"},
    {"xml/scenes.xml", R"(<doc>
       <widget id="level_1_1" type="Widget">
         <child id="cup" /><child id="vase" /><child id="spot" /><child id="cask" />
         <child id="gate" /><child id="take_hammer" /></widget>
       <widget id="cup" type="Item" /><widget id="vase" type="Item" />
       <widget id="spot" type="Difference" /><widget id="cask" type="Barrel" />
       <widget id="gate" type="Door" />
       <widget id="take_hammer" type="TakeItem"><data name="use_item_id" value="hammer" /></widget>
       <widget id="level_1_2" type="Widget"><child id="hatch" /><child id="coin" /></widget>
       <widget id="hatch" type="Door"><data name="open" value="true" /></widget>
       <widget id="coin" type="Item" />
       <widget id="level_10_1" type="Widget"><child id="keg" /></widget>
       <widget id="keg" type="Barrel" /></doc>)"},
};

// Everything a profile records, as text, for comparing two profiles whole.
QStringList recordsOf(const PlayerProfile& p)
{
    // Nine significant digits tell two different floats apart, so a percentage that came back
    // slightly changed would show in the comparison.
    QStringList lines{p.id(), QString::number(p.tutorialsEnabled()), p.currentLevelId(),
                      QString::number(p.highestWorldIndex()), QString::number(p.hints()),
                      QString::number(double(p.partialHintPercentage()), 'g', 9),
                      QString::number(p.comboLockDone()), QString::number(p.gameDone())};
    for (const QString& level : p.levelIds()) {
        lines << level + QString(" %1 %2 %3").arg(p.levelEntered(level))
                             .arg(p.completeParticlePlayed(level)).arg(double(p.playTime(level)));
        for (const QString& id : p.itemIds(level))
            lines << "item " + id + QString::number(p.itemFound(level, id));
        for (const QString& id : p.differenceIds(level))
            lines << "difference " + id + QString::number(p.differenceFound(level, id));
        for (const QString& id : p.barrelIds(level))
            lines << "barrel " + id + QString::number(p.barrelSmashed(level, id));
    }
    for (const QString& id : p.doorIds())
        lines << "door " + id + QString::number(p.doorProgress(id)->open);
    for (const QString& id : p.useItemIds())
        lines << "use " + id + QString::number(p.useItemState(id));
    // The bars keep the two lists apart: without them a script that came back as a dialog would
    // give the same text.
    lines << p.ranScripts() << "|" << p.dialogsShown() << "|";
    for (const PlayerProfile::StoryStep& step : p.completedStoryElements())
        lines << QString::number(step.first) + step.second;
    return lines;
}

// GoogleTest makes a new fixture for each test, so a test starts with its own temporary data home
// and a store without players. The helpers put a document on disk and read it into a fresh store.
class PlayerFileTest : public testing::Test
{
protected:
    // The store read anew from the player file.
    bool reload()
    {
        // Destroying the store first drops what is in memory, so what a test sees afterwards came
        // from the file or from the store's defaults.
        OptionsStore::destroy();
        OptionsStore::create();
        return PlayerFile::read(home.file());
    }

    // The plain text of the saved file, one entry per line.
    QList<QByteArray> savedLines() const { return home.readPlain(home.file()).split('\n'); }

    // The store after reading the plain document (written scrambled first).
    bool readPlain(const QByteArray& xml)
    {
        home.writePlain(home.file(), xml);
        return reload();
    }

    PlayerDataHome home;
};

} // namespace

// Nothing is set before this save, so the attributes compared are the store's defaults, and there
// is neither a player nor a current profile element.
TEST_F(PlayerFileTest, TheOptionsLineAndLayoutAreExact)
{
    ASSERT_TRUE(OptionsStore::save());
    const QByteArray plain = home.readPlain(home.file());
    EXPECT_EQ(plain, Declaration + "<doc >\n"
                     "  <options sound_effects_volume=\"1\" music_volume=\"0.5\" "
                     "full_screen=\"true\" auto_hint=\"false\" language=\"english\" "
                     "custom_cursor_enabled=\"true\" />\n"
                     "</doc>\n");
    EXPECT_EQ(home.bytesOf(home.file()), PlayerDataHome::scrambled(plain));
}

TEST_F(PlayerFileTest, LevelsAreSortedByIdAndFloatsHaveSixDigits)
{
    auto* profile = new PlayerProfile("Ann");
    for (const char* level : {"level_2_1", "level_1_1", "level_10_1"})
        profile->recordLevel(level);
    profile->setPlayTime("level_1_1", 1234567.0f);
    profile->setPlayTime("level_2_1", 0.5f);
    profile->setPartialHintPercentage(1.0f / 3.0f);
    for (const char* id : {"zeta", "alpha", "mid"}) {
        profile->recordItem("level_1_1", id, false);
        profile->recordDoor(id, true);
        profile->recordUseItemState(id, USE_ITEM_PLACED);
    }
    OptionsStore::addProfile(profile);
    OptionsStore::setCurrentProfile("Ann");
    ASSERT_TRUE(OptionsStore::save());

    QList<QByteArray> lines = savedLines();
    // Entries 0 to 2 are the XML declaration, the doc tag and the options line, so the first
    // player is entry 3. Its current level and single hint are not set by this test.
    EXPECT_EQ(lines[3], "  <player id=\"Ann\" tutorials_enabled=\"true\" "
                        "current_level_id=\"level_1_1\" highest_world_index=\"0\" hints=\"1\" "
                        "partial_hint_percentage=\"0.333333\" combo_lock_done=\"false\" "
                        "game_done=\"false\" >");
    QList<QByteArray> order;
    for (const QByteArray& line : lines) {
        if (line.contains("<level ") || line.contains("play_time") || line.contains("<item")
            || line.contains("<door") || line.contains("<use_item"))
            order << line.trimmed();
    }
    // Sorting goes by character and not by number: "level_10_1" and "level_1_1" first differ after
    // the 1, where '0' comes before '_'. Six significant digits turn 1234567 into 1.23457e+06, and
    // a level without a play time is written with 0.
    EXPECT_EQ(order, (QList<QByteArray>{
        R"(<level id="level_10_1" complete_particle_played="false" entered="false" >)",
        R"(<play_time time="0" />)",
        R"(<level id="level_1_1" complete_particle_played="false" entered="false" >)",
        R"(<play_time time="1.23457e+06" />)",
        R"(<item_to_find id="alpha" found="false" />)",
        R"(<item_to_find id="mid" found="false" />)",
        R"(<item_to_find id="zeta" found="false" />)",
        R"(<level id="level_2_1" complete_particle_played="false" entered="false" >)",
        R"(<play_time time="0.5" />)",
        R"(<door id="alpha" open="true" />)", R"(<door id="mid" open="true" />)",
        R"(<door id="zeta" open="true" />)",
        R"(<use_item id="alpha" state="placed" />)", R"(<use_item id="mid" state="placed" />)",
        R"(<use_item id="zeta" state="placed" />)"}));
    // The text ends in a newline, so split leaves an empty last entry; </doc> is the one before it
    // and the current profile the third from the end.
    EXPECT_EQ(lines[lines.size() - 3], "  <curr_profile id=\"Ann\" />");
}

// Compares the records before and after a reload, then the bytes of a second save with those of
// the first. The bytes also catch a change of order or number format between the two saves.
TEST_F(PlayerFileTest, FourPlayersRoundTripWholeAndSaveToTheSameBytes)
{
    MountedPack pack{playerFixtureFiles};
    ASSERT_TRUE(pack.isMounted());
    ContentDatabase database;
    for (int n = 0; n < 4; ++n) {
        auto* p = new PlayerProfile(QString("Player %1").arg(n));
        p->initLevelProgress();
        p->setTutorialsEnabled(n % 2);
        p->setCurrentLevelId(n == 3 ? "level_10_1" : "level_1_2");
        p->setHighestWorldIndex(n * 3);
        p->setHints(n * 100 + 7);
        // The quarters from 0 to 0.75 are exact in binary and fit in six digits, so the text loses
        // nothing and an exact comparison holds.
        p->setPartialHintPercentage(0.25f * n);
        p->setComboLockDone(n == 1);
        p->setGameDone(n == 2);
        p->setPlayTime("level_1_1", 12.5f * n);
        p->setLevelEntered("level_1_2", n > 0);
        p->setCompleteParticlePlayed("level_10_1", n > 1);
        if (n > 0)
            p->markItemFound("level_1_1", "vase");
        if (n > 1) {
            p->markDifferenceFound("level_1_1", "spot");
            p->markBarrelSmashed("level_10_1", "keg");
        }
        p->setDoorOpen("gate", n == 3);
        // The content has hatch open, so player 3, who has it closed, shows that the saved state
        // prevails over the content's.
        p->setDoorOpen("hatch", n != 3);
        p->setUseItemState("hammer", n);
        // Player 3 gets script_3, script_2, script_1 but dialog_0, dialog_1, dialog_2, so one list
        // falls while the other rises. Player 0 gets none and covers the empty lists.
        for (int s = 0; s < n; ++s) {
            p->addRanScript(QString("script_%1").arg(n - s));
            p->addDialogShown(QString("dialog_%1").arg(s));
            p->addCompletedStoryElement(StoryElement(s, QString("step_%1").arg(s), 0, "x"));
        }
        OptionsStore::addProfile(p);
    }
    OptionsStore::setCurrentProfile("Player 2");
    OptionsStore::setSoundEffectsVolume(0.25f, false, false);
    OptionsStore::setMusicVolume(0.75f, false, false);
    OptionsStore::setFullScreen(false, false, false);
    OptionsStore::setLanguage("german", false, false);
    OptionsStore::setAutoHint(true, false);
    OptionsStore::setCustomCursorEnabled(false);

    // The records are kept as text because reload replaces the store, and pointers to its profiles
    // would not outlast that.
    QList<QStringList> before;
    for (const PlayerProfile* p : OptionsStore::profiles())
        before << recordsOf(*p);
    ASSERT_TRUE(OptionsStore::save());
    const QByteArray firstBytes = home.bytesOf(home.file());

    ASSERT_TRUE(reload());
    QList<QStringList> after;
    for (const PlayerProfile* p : OptionsStore::profiles())
        after << recordsOf(*p);
    EXPECT_EQ(after, before);
    EXPECT_EQ(OptionsStore::currentProfile(), OptionsStore::findProfile("Player 2"));
    EXPECT_EQ(OptionsStore::soundEffectsVolume(), 0.25f);
    EXPECT_EQ(OptionsStore::musicVolume(), 0.75f);
    EXPECT_FALSE(OptionsStore::fullScreen());
    EXPECT_EQ(OptionsStore::language(), "german");
    EXPECT_FALSE(OptionsStore::customCursorEnabled());
    EXPECT_FALSE(OptionsStore::autoHint()) << "auto hint is saved but never read";

    // The reload left auto hint at false; unless it is set again, the auto_hint attribute differs
    // and the bytes cannot match.
    OptionsStore::setAutoHint(true, false);
    ASSERT_TRUE(OptionsStore::save());
    EXPECT_EQ(home.bytesOf(home.file()), firstBytes);
}

TEST_F(PlayerFileTest, NamesThatNeedEscapingRoundTripExactly)
{
    // The fourth name, written raw, would end the id attribute and add hints="99"; the check for
    // one hint below catches that. A raw tab would be turned into a space by an XML parser that
    // normalises attribute values.
    const QStringList names{"Bob \"B\"", "A&B", "<x>", "a\" hints=\"99", "Zoë",
                            QString::fromUtf8("王小明"), "Tab\there", "plain"};
    for (const QString& name : names) {
        auto* profile = new PlayerProfile(name);
        profile->recordLevel(name);
        profile->recordItem(name, name, true);
        OptionsStore::addProfile(profile);
    }
    OptionsStore::setCurrentProfile("<x>");
    ASSERT_TRUE(OptionsStore::save());
    EXPECT_TRUE(home.readPlain(home.file()).contains("id=\"Zo\xc3\xab\"")) << "written as UTF-8";

    ASSERT_TRUE(reload());
    EXPECT_EQ(OptionsStore::profileIds(), names);
    for (const QString& name : names) {
        const PlayerProfile* profile = OptionsStore::findProfile(name);
        EXPECT_EQ(profile->hints(), 1u) << qPrintable(name);
        EXPECT_TRUE(profile->itemFound(name, name)) << qPrintable(name);
    }
    EXPECT_EQ(OptionsStore::currentProfile()->id(), "<x>");
}

TEST_F(PlayerFileTest, DamagedValuesGiveDefaultsOrClamps)
{
    // A number with trailing text is not used in part: hints "9x" gives the default 1, as "-3"
    // does, and world "5x" gives 0. Worlds out of range are clamped, 99 to 11 and -4 to 0. For the
    // percentage, nan gives 0 while inf is clamped to 1.
    const struct { const char* attributes; uint hints; int world; float partial; } cases[] = {
        {R"(hints="9x")", 1, 0, 0.0f},
        {R"(hints="-3" highest_world_index="99")", 1, 11, 0.0f},
        {R"(highest_world_index="-4" partial_hint_percentage="nan")", 1, 0, 0.0f},
        {R"(highest_world_index="5x" partial_hint_percentage="inf" hints="12")", 12, 0, 1.0f},
        {R"(highest_world_index="11" partial_hint_percentage="0.5")", 1, 11, 0.5f}};
    for (const auto& c : cases) {
        // Bad values do not make the read fail. The volumes fall back to their defaults, 0.5 and
        // 1, and "yes" leaves full screen at its default, true.
        ASSERT_TRUE(readPlain(QByteArray(R"(<doc>
            <options music_volume="nan" sound_effects_volume="NaN" full_screen="yes" />
            <player id="p" )") + c.attributes + R"( /></doc>)")) << c.attributes;
        const PlayerProfile* profile = OptionsStore::findProfile("p");
        ASSERT_NE(profile, nullptr);
        EXPECT_EQ(profile->hints(), c.hints) << c.attributes;
        EXPECT_EQ(profile->highestWorldIndex(), c.world) << c.attributes;
        EXPECT_EQ(profile->partialHintPercentage(), c.partial) << c.attributes;
        EXPECT_EQ(OptionsStore::musicVolume(), 0.5f);
        EXPECT_EQ(OptionsStore::soundEffectsVolume(), 1.0f);
        EXPECT_TRUE(OptionsStore::fullScreen());
    }
}

TEST_F(PlayerFileTest, CutAndFlippedFilesReadWithoutACrash)
{
    for (int n = 0; n < 3; ++n) {
        auto* profile = new PlayerProfile(QString("p%1").arg(n));
        profile->recordLevel("level_1_1");
        profile->recordLevel("unknown_level");
        profile->recordItem("level_1_1", "cup", true);
        profile->recordDoor("gate", true);
        OptionsStore::addProfile(profile);
    }
    ASSERT_TRUE(OptionsStore::save());
    const QByteArray whole = home.bytesOf(home.file());

    // Scrambling depends on a byte's distance from the start, so a prefix of the stored bytes is
    // the scrambled prefix of the text. The cut at 0 checks that empty input counts as a failed
    // read.
    for (int cut = 0; cut < whole.size(); cut += 7) {
        EXPECT_FALSE(PlayerFile::readBytes(whole.left(cut))) << cut;
        OptionsStore::destroy();
        OptionsStore::create();
    }
    // The file is read before its first half is written over it; whole.size() serves as the text's
    // length because scrambling adds no bytes.
    EXPECT_FALSE(readPlain(home.readPlain(home.file()).left(whole.size() / 2)));
    EXPECT_TRUE(OptionsStore::findProfile("p0")->itemFound("level_1_1", "cup"))
        << "what was read before the fault stays";

    // The result of the read is not checked, since a flip may hit a letter inside a name and leave
    // a document that still reads.
    for (int i = 0; i < whole.size(); i += 3) {
        QByteArray flipped = whole;
        flipped[i] = char(flipped[i] ^ 0x5a);
        PlayerFile::readBytes(flipped);
        OptionsStore::destroy();
        OptionsStore::create();
    }
    // The undamaged bytes, still in memory, read whole after the failed reads, so nothing of those
    // reads lingers.
    EXPECT_TRUE(PlayerFile::readBytes(whole));
    EXPECT_EQ(OptionsStore::findProfile("p2")->levelIds(),
              (QStringList{"level_1_1", "unknown_level"}));
}

TEST_F(PlayerFileTest, TheReaderFollowsItsPlacementRules)
{
    // The first Ann is there to be replaced by the second, whose level l comes twice to show which
    // values merge and which are overwritten. Inside and the player with an empty id must not be
    // taken, and the first curr_profile precedes the player it names.
    ASSERT_TRUE(readPlain(R"(<doc>
        <curr_profile id="Ann" />
        <options language="french"><player id="Inside" /></options>
        <player id="Ann" hints="5"><level id="l"><item_to_find id="first" /></level></player>
        <player id="Ann" hints="9">
          <level id="l" entered="true"><item_to_find id="a" found="true" />
            <play_time time="3" /></level>
          <level id="l" complete_particle_played="TRUE">
            <item_to_find id="a" found="false" /><item_to_find id="b" found="true" />
            <play_time time="4" /></level>
          <level id=""><item_to_find id="skipped" /></level>
          <use_item id="bad" state="lost" /><use_item id="good" state="taken_active" />
          <completed_story_element current_type="odd" current_id="x" />
          <wrapper><level id="m" /></wrapper>
          <door id="gate" open="true" /><door id="gate" open="false" />
        </player>
        <player id=""><level id="n" /></player>
        <player id="Bob" /><curr_profile id="Bob" /><curr_profile id="Ann" />
      </doc>)"));
    EXPECT_EQ(OptionsStore::language(), "french");
    EXPECT_EQ(OptionsStore::profileIds(), (QStringList{"Ann", "Bob"}));
    const PlayerProfile* ann = OptionsStore::currentProfile();
    ASSERT_EQ(ann, OptionsStore::findProfile("Ann"));
    EXPECT_EQ(ann->hints(), 9u) << "the second player of an id replaces the first";
    // The two elements for l give one level, the one with an empty id is skipped, and m counts
    // although it sits inside a wrapper element.
    EXPECT_EQ(ann->levelIds(), (QStringList{"l", "m"}));
    // The item "first" belonged to the replaced Ann, so a player is replaced whole and not merged.
    // The items of the two l elements do merge, a from one and b from the other.
    EXPECT_EQ(ann->itemIds("l"), (QStringList{"a", "b"}));
    EXPECT_TRUE(ann->itemFound("l", "a")) << "the first record of an item wins";
    EXPECT_TRUE(ann->completeParticlePlayed("l"));
    // The second l has no entered attribute, which reads as false and overwrites the true of the
    // first. Play time follows suit, 3 giving way to 4.
    EXPECT_FALSE(ann->levelEntered("l")) << "a later level element sets the flags";
    EXPECT_EQ(ann->playTime("l"), 4.0f);
    // A use item with an unknown state is dropped whole, while a story element with an unknown
    // type is kept as STORY_INVALID.
    EXPECT_EQ(ann->useItemIds(), QStringList{"good"});
    EXPECT_EQ(ann->completedStoryElements(),
              (QList<PlayerProfile::StoryStep>{{STORY_INVALID, "x"}}));
    EXPECT_TRUE(ann->doorProgress("gate")->open);

    // A current id without a player is no error: the read succeeds and there is no current
    // profile.
    ASSERT_TRUE(readPlain(R"(<doc><player id="A" /><curr_profile id="B" /></doc>)"));
    EXPECT_EQ(OptionsStore::currentProfile(), nullptr);
}

TEST_F(PlayerFileTest, ASaveKeepsTheOldFileAsItsBackupAndASaveWithoutAChangeKeepsBoth)
{
    ASSERT_TRUE(OptionsStore::save());
    const QByteArray first = home.bytesOf(home.file());
    EXPECT_FALSE(QFile::exists(home.file(".bak")));
    OptionsStore::addProfile(new PlayerProfile("Ann"));
    ASSERT_TRUE(OptionsStore::save());
    const QByteArray second = home.bytesOf(home.file());
    EXPECT_EQ(home.bytesOf(home.file(".bak")), first);
    // Saved again with nothing changed, the backup still holds the file before the change.
    ASSERT_TRUE(OptionsStore::save());
    // A save that put the old file aside without comparing would overwrite the backup here and
    // lose the first file.
    EXPECT_EQ(home.bytesOf(home.file()), second);
    EXPECT_EQ(home.bytesOf(home.file(".bak")), first);
    EXPECT_EQ(QDir(home.folder()).entryList(QDir::Files), QStringList({"prof", "prof.bak"}));
}

TEST_F(PlayerFileTest, StartReadsTheBackupWhenTheFileIsMissingOrBroken)
{
    const QByteArray good = R"(<doc><options language="backup" /><player id="Saved" /></doc>)";
    const QByteArray broken = R"(<doc><options language="broken" /><player id="Partial" /><pla)";
    // The language tells which document was used: good says "backup" and broken says "broken". A
    // null QByteArray stands for an absent file. With both broken, the backup's 40 bytes end
    // inside its first player tag, so the player Partial can only have come from the file itself.
    const struct { const char* name; QByteArray file; QByteArray backup; bool whole;
                   const char* player; const char* language; } cases[] = {
        {"missing file", QByteArray(), good, true, "Saved", "backup"},
        {"broken file", broken, good, true, "Saved", "backup"},
        {"both broken", broken, broken.left(40), false, "Partial", "broken"},
        {"no backup", broken, QByteArray(), false, "Partial", "broken"},
        {"whole file", good, broken, true, "Saved", "backup"}};
    for (const auto& c : cases) {
        for (const QString& suffix : {"", ".bak", ".corrupt"})
            QFile::remove(home.file(suffix));
        OptionsStore::destroy();
        OptionsStore::create();
        if (!c.file.isNull())
            home.writePlain(home.file(), c.file);
        if (!c.backup.isNull())
            home.writePlain(home.file(".bak"), c.backup);
        // An absent file gives empty bytes, so the comparison after load also shows that the
        // backup is not written into its place.
        const QByteArray fileBytes = home.bytesOf(home.file());

        EXPECT_EQ(PlayerFile::load(), c.whole) << c.name;
        EXPECT_EQ(OptionsStore::profileIds(), QStringList{c.player}) << c.name;
        EXPECT_EQ(OptionsStore::language(), c.language) << c.name;
        EXPECT_EQ(home.bytesOf(home.file()), fileBytes) << c.name << ": nothing is overwritten";
        // The copy is made for a broken file whether or not the backup helps, but not for an
        // absent one or for a broken backup.
        EXPECT_EQ(QFile::exists(home.file(".corrupt")), c.file == broken) << c.name;
        if (c.file == broken)
            EXPECT_EQ(home.bytesOf(home.file(".corrupt")), fileBytes) << c.name;
    }
    QFile::remove(home.file());
    QFile::remove(home.file(".bak"));
    OptionsStore::destroy();
    OptionsStore::create();
    EXPECT_FALSE(PlayerFile::load());
    EXPECT_TRUE(OptionsStore::profileIds().isEmpty());
}

namespace {

// Two players of three levels with ten items each: a file of some 5 kB.
void addTwoPlayers()
{
    for (const char* name : {"Ann", "Bob"}) {
        auto* profile = new PlayerProfile(name);
        for (int level = 1; level <= 3; ++level) {
            const QString levelId = QString("level_1_%1").arg(level);
            profile->recordLevel(levelId);
            for (int item = 0; item < 10; ++item)
                profile->recordItem(levelId, QString("item_%1").arg(item), item % 2);
        }
        OptionsStore::addProfile(profile);
    }
}

// The player file cut short at 1720 bytes, part-way through the first player, as a full
// disk or a crash of the machine can leave it; the damaged bytes.
QByteArray cutShort(const PlayerDataHome& home, const QString& path, int size = 1720)
{
    // The bytes are read first because Truncate empties the file on opening. The file closes on
    // return, which puts the cut content on disk.
    const QByteArray damaged = home.bytesOf(path).left(size);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(damaged);
    return damaged;
}

// A start of the program: a new store, filled by loading the player file.
bool start()
{
    // This calls load where reload calls read, so the fallback to the backup and the .corrupt copy
    // take part.
    OptionsStore::destroy();
    OptionsStore::create();
    return PlayerFile::load();
}

} // namespace

// Damages the file twice with a save in between. If that save made the damaged file the backup,
// the second damage would leave no whole file to start from.
TEST_F(PlayerFileTest, AFileRecoveredFromTheBackupLeavesTheBackupForTheNextDamage)
{
    addTwoPlayers();
    ASSERT_TRUE(OptionsStore::save());
    // The volume has to differ from the default 0.5, or the second save would find nothing changed
    // and make no backup. The backup is then the first save.
    OptionsStore::setMusicVolume(0.4f, false, false);
    ASSERT_TRUE(OptionsStore::save());
    const QByteArray good = home.bytesOf(home.file(".bak"));
    ASSERT_GT(good.size(), 1720 * 2);
    const QStringList players{"Ann", "Bob"};

    const QByteArray damaged = cutShort(home, home.file());
    ASSERT_TRUE(start());
    ASSERT_EQ(OptionsStore::profileIds(), players);
    EXPECT_EQ(home.bytesOf(home.file(".corrupt")), damaged);
    OptionsStore::setMusicVolume(0.25f, false, false);
    ASSERT_TRUE(OptionsStore::save());
    EXPECT_EQ(home.bytesOf(home.file(".bak")), good) << "the damaged file is not the backup";

    cutShort(home, home.file());
    EXPECT_TRUE(start());
    EXPECT_EQ(OptionsStore::profileIds(), players);

    // Once the file reads whole again, a save keeps it as the backup as ever.
    OptionsStore::setMusicVolume(0.25f, false, false);
    // This save still replaces the file cut above and so leaves the backup alone. The next one
    // replaces a whole file, saved at 0.25, which becomes the backup.
    ASSERT_TRUE(OptionsStore::save());
    const QByteArray whole = home.bytesOf(home.file());
    ASSERT_NE(whole, good);
    OptionsStore::setMusicVolume(0.75f, false, false);
    ASSERT_TRUE(OptionsStore::save());
    EXPECT_EQ(home.bytesOf(home.file(".bak")), whole);
}

TEST_F(PlayerFileTest, ADamagedFileNeverBecomesTheBackup)
{
    addTwoPlayers();
    ASSERT_TRUE(OptionsStore::save());
    const QByteArray saved = home.bytesOf(home.file());
    const struct { const char* name; QByteArray backup; } cases[] = {
        {"a whole backup", saved}, {"no backup", QByteArray()},
        {"a damaged backup", saved.left(900)}};
    for (const auto& c : cases) {
        for (const char* suffix : {"", ".bak", ".corrupt"})
            QFile::remove(home.file(suffix));
        // The whole file is put back before it is cut again, and closed so that cutShort does not
        // miss bytes still in the buffer.
        QFile out(home.file());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(saved);
        out.close();
        const QByteArray damaged = cutShort(home, home.file());
        // The end of this block destroys the QFile, which closes it and puts the bytes on disk
        // before start reads them.
        if (!c.backup.isNull()) {
            QFile backup(home.file(".bak"));
            ASSERT_TRUE(backup.open(QIODevice::WriteOnly));
            backup.write(c.backup);
        }

        start();
        // The lines of earlier rounds are still collected, and start may log such a line itself,
        // so the count is taken here and the one more is the save's own.
        const int warnings = home.logLines().filter("does not read whole").size();
        ASSERT_TRUE(OptionsStore::save()) << c.name;
        // An absent file and an empty one give the same bytes, so existence is checked apart from
        // the content below.
        EXPECT_EQ(QFile::exists(home.file(".bak")), !c.backup.isNull()) << c.name;
        EXPECT_EQ(home.bytesOf(home.file(".bak")), c.backup) << c.name;
        EXPECT_EQ(home.bytesOf(home.file(".corrupt")), damaged) << c.name;
        // Without a whole backup the store holds just what could be read from the cut file, yet
        // the file saved from it is a complete document.
        EXPECT_TRUE(PlayerFile::read(home.file())) << c.name;
        EXPECT_EQ(home.logLines().filter("does not read whole").size(), warnings + 1) << c.name;
    }
}
