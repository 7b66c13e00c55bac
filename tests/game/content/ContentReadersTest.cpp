// The readers of the content files, each run on a real XML file in a pack made by the test.
#include "support/MountedPack.h"

#include "engine/core/NamedTable.h"
#include "game/content/CategoryReader.h"
#include "game/content/ContentEnums.h"
#include "game/content/ItemCategory.h"
#include "game/content/ScriptInfo.h"
#include "game/content/ScriptInfoReader.h"
#include "game/content/StoryElement.h"
#include "game/content/StoryElementReader.h"
#include "game/content/UseItemInfo.h"
#include "game/content/UseItemReader.h"
#include "game/content/WorldIds.h"

#include <gtest/gtest.h>

namespace {

// Mounts a pack holding one file "xml/test.xml" with the given document.
class ContentReaderTest : public testing::Test
{
protected:
    // ASSERT_TRUE returns from the function it stands in, so this method has to return void. A
    // failed mount ends only this call; the test body goes on and then fails at its parse().
    void mount(const char* document)
    {
        // The new pack is built before reset() deletes an earlier one, so two calls in one test
        // would have both alive for a moment.
        pack.reset(new MountedPack(QMap<QString, QByteArray>{{"xml/test.xml", document}}));
        ASSERT_TRUE(pack->isMounted());
    }

    // The readers get only a path inside the pack, so the pack is a member and lives until the
    // test body has made its last parse().
    std::unique_ptr<MountedPack> pack;
};

// Names are matched with their case. An unknown name gives the number after the last real one (4
// for use item states and story kinds, 9 for requirements, 6 for results), and a number outside
// the range gives "invalid". A new type therefore moves the unknown number here and the bounds of
// the loops below.
TEST(ContentEnumsTest, NamesAndNumbersTranslateBothWays)
{
    EXPECT_EQ(useItemStateFromName("placed"), 3);
    EXPECT_EQ(useItemStateFromName("Placed"), 4);
    EXPECT_EQ(useItemStateName(0), "not_found");
    EXPECT_EQ(useItemStateName(4), "invalid");
    EXPECT_EQ(useItemStateName(-1), "invalid");
    EXPECT_EQ(storyKindFromName("menu"), 3);
    EXPECT_EQ(storyKindFromName(""), 4);
    EXPECT_EQ(storyKindFromName("Level_Enter"), 4);
    EXPECT_EQ(storyKindName(4), "invalid");
    EXPECT_EQ(storyKindName(-1), "invalid");
    EXPECT_EQ(requirementTypeFromName("level_done"), 8);
    EXPECT_EQ(requirementTypeFromName("find_items"), 9);
    EXPECT_EQ(requirementTypeName(9), "invalid");
    EXPECT_EQ(resultTypeFromName("close_popup"), 5);
    EXPECT_EQ(resultTypeFromName("CLOSE_POPUP"), 6);
    EXPECT_EQ(resultTypeName(6), "invalid");
    // Goes from number to name and back. Two types with the same name would fail here, since one
    // name can give back only one number.
    for (int type = 0; type < 9; ++type)
        EXPECT_EQ(requirementTypeFromName(requirementTypeName(type)), type);
    for (int type = 0; type < 6; ++type)
        EXPECT_EQ(resultTypeFromName(resultTypeName(type)), type);
}

// Ids count from 1 and numbers from 0, so "world_12" is number 11 and 12 is the first number past
// the end. Unknown ids give -1, which worldSummaryId() in turn answers with an empty string.
TEST(WorldIdsTest, TwelveWorldsHaveNumbersAndSummaries)
{
    EXPECT_EQ(worldIndex("world_1"), 0);
    EXPECT_EQ(worldIndex("world_12"), 11);
    EXPECT_EQ(worldIndex("World_1"), -1);
    EXPECT_EQ(worldIndex("world_13"), -1);
    EXPECT_EQ(worldIndex(""), -1);
    EXPECT_EQ(worldId(0), "world_1");
    EXPECT_EQ(worldId(11), "world_12");
    EXPECT_EQ(worldId(12), "");
    EXPECT_EQ(worldSummaryId(0), "summary_world_1");
    EXPECT_EQ(worldSummaryId(11), "summary_world_12");
    EXPECT_EQ(worldSummaryId(12), "");
    EXPECT_EQ(worldSummaryId(-1), "");
}

// The first element with an id wins, an element without an id is passed over, and a category
// inside another category is not read.
TEST_F(ContentReaderTest, CategoriesKeepTheFirstOfAnIdAndDefaultToEmptyTexts)
{
    mount(R"(<doc>
      <category id="tools" zero_count="z" one_count_active="oa" more_count_active="ma"
                one_count_inactive="oi" more_count_inactive="mi" />
      <category id="tools" zero_count="later" />
      <category zero_count="no id" />
      <category id="bare"><category id="nested" /></category>
    </doc>)");
    NamedTable<ItemCategory> categories;
    CategoryReader reader(&categories);
    EXPECT_TRUE(reader.parse("xml/test.xml", true, false));
    // Five category elements leave two names, in file order: the second "tools", the one without
    // an id and "nested" are not in the table.
    EXPECT_EQ(categories.names(), (QStringList{"tools", "bare"}));
    const ItemCategory* tools = categories.value("tools");
    EXPECT_EQ(tools->zeroCount(), "z");
    EXPECT_EQ(tools->oneCountActive(), "oa");
    EXPECT_EQ(tools->moreCountActive(), "ma");
    EXPECT_EQ(tools->oneCountInactive(), "oi");
    EXPECT_EQ(tools->moreCountInactive(), "mi");
    const ItemCategory* bare = categories.value("bare");
    for (const QString& text : {bare->zeroCount(), bare->oneCountActive(),
                                bare->moreCountActive(), bare->oneCountInactive(),
                                bare->moreCountInactive()})
        EXPECT_TRUE(text.isEmpty());
}

// An empty id counts as no id, so four elements leave two records, and the second "hammer" changes
// nothing in the first.
TEST_F(ContentReaderTest, UseItemsReadTheirSpritesAndStartWithoutACursorSprite)
{
    mount(R"(<doc>
      <use_item id="hammer" not_found_gui_sprite="a" taken_gui_sprite="b" tool_tip_string="c" />
      <use_item id="hammer" taken_gui_sprite="later" />
      <use_item id="" />
      <use_item id="gem" />
    </doc>)");
    NamedTable<UseItemInfo> useItems;
    UseItemReader reader(&useItems);
    EXPECT_TRUE(reader.parse("xml/test.xml", true, false));
    EXPECT_EQ(useItems.names(), (QStringList{"hammer", "gem"}));
    const UseItemInfo* hammer = useItems.value("hammer");
    EXPECT_EQ(hammer->notFoundGuiSprite(), "a");
    EXPECT_EQ(hammer->takenGuiSprite(), "b");
    EXPECT_EQ(hammer->toolTipString(), "c");
    // The file has no attribute for this sprite. It is filled in later from the level scenes,
    // which a reader run on its own does not see.
    EXPECT_TRUE(hammer->sprite().isEmpty());
    EXPECT_TRUE(useItems.value("gem")->takenGuiSprite().isEmpty());
}

// Story elements have no id of their own, so they go into a plain vector where equal ones stay
// side by side, unlike the records of the named tables.
TEST_F(ContentReaderTest, StoryElementsKeepFileOrderRepeatsAndUnknownKinds)
{
    mount(R"(<story_flow>
      <story current_type="level_enter" current_id="level_1_1" goto_type="story" goto_id="s" />
      <story current_type="Menu" current_id="SCREEN_TITLE" goto_type="level_enter" />
      <story current_type="level_enter" current_id="level_1_1" goto_type="story" goto_id="s">
        <story current_type="menu" />
      </story>
      <story />
    </story_flow>)");
    QVector<StoryElement*> elements;
    StoryElementReader reader(&elements);
    EXPECT_TRUE(reader.parse("xml/test.xml", true, false));
    // Kind 0 is "level_enter" and 2 is "story". "Menu" gives 4, the unknown kind, because of its
    // capital letter, and the element without attributes gives 4 twice with empty ids. The story
    // nested in the third element adds no row.
    const struct { int currentKind; const char* currentId; int gotoKind; const char* gotoId; }
        expected[] = {{0, "level_1_1", 2, "s"}, {4, "SCREEN_TITLE", 0, ""},
                      {0, "level_1_1", 2, "s"}, {4, "", 4, ""}};
    // Has to be an ASSERT: the loop indexes the four expected rows by the size of the vector.
    ASSERT_EQ(elements.size(), 4);
    for (int i = 0; i < elements.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(elements[i]->currentKind(), expected[i].currentKind);
        EXPECT_EQ(elements[i]->currentId(), expected[i].currentId);
        EXPECT_EQ(elements[i]->gotoKind(), expected[i].gotoKind);
        EXPECT_EQ(elements[i]->gotoId(), expected[i].gotoId);
    }
    // The reader allocates the elements and the vector holds bare pointers, so the caller deletes
    // them.
    qDeleteAll(elements);
}

// Requirements and results belong to the script element around them. Those outside a script, or in
// a script that is dropped for a repeated or absent id, are dropped too.
TEST_F(ContentReaderTest, ScriptInfosReadTheirAttributesRequirementsAndResults)
{
    mount(R"(<doc>
      <requirement type="find_item" id="outside" />
      <script id="full" script_file="scripts/a.js" level_id="level_1_1" rerunnable="TRUE"
              priority="-2">
        <requirement type="find_item" id="key" />
        <requirement type="find_item" id="key" />
        <requirement type="barrel_smashed" id="key" />
        <requirement type="no_such_type" />
        <result type="open_door" id="door" />
        <result type="Open_Door" id="door" />
        <other><result type="show_dialog" id="inside_other" /></other>
        <result type="close_popup"><result type="open_popup" id="nested" /></result>
      </script>
      <script id="full" script_file="scripts/later.js">
        <requirement type="level_done" id="later" />
      </script>
      <script script_file="no_id.js"><result type="open_door" id="x" /></script>
      <script id="bare" rerunnable="yes" priority="abc" />
    </doc>)");
    NamedTable<ScriptInfo> scripts;
    ScriptInfoReader reader(&scripts);
    EXPECT_TRUE(reader.parse("xml/test.xml", true, false));
    EXPECT_EQ(scripts.names(), (QStringList{"full", "bare"}));

    const ScriptInfo* full = scripts.value("full");
    EXPECT_EQ(full->getScriptFile(), "scripts/a.js");
    EXPECT_EQ(full->getLevelId(), "level_1_1");
    // "TRUE" counts as true here, while "yes" on the script "bare" below does not.
    EXPECT_TRUE(full->isRerunnable());
    EXPECT_EQ(full->getPriority(), -2);
    // A repeat is dropped only when type and id both match: of four elements, the second find_item
    // "key" goes, and barrel_smashed "key" stays. An unknown type is kept as REQUIREMENT_UNKNOWN.
    EXPECT_EQ(full->getRequirements(),
              (QList<ScriptRequirement>{{REQUIREMENT_FIND_ITEM, "key"},
                                        {REQUIREMENT_BARREL_SMASHED, "key"},
                                        {REQUIREMENT_UNKNOWN, ""}}));
    // Five results stand inside the script and four are kept. One wrapped in a foreign element is
    // still found, but one nested in another result is not. "Open_Door" becomes unknown and keeps
    // its id.
    EXPECT_EQ(full->getResults(),
              (QList<ScriptResult>{{RESULT_OPEN_DOOR, "door"},
                                   {RESULT_UNKNOWN, "door"},
                                   {RESULT_SHOW_DIALOG, "inside_other"},
                                   {RESULT_CLOSE_POPUP, ""}}));

    const ScriptInfo* bare = scripts.value("bare");
    EXPECT_TRUE(bare->getScriptFile().isEmpty());
    EXPECT_TRUE(bare->getLevelId().isEmpty());
    EXPECT_FALSE(bare->isRerunnable());
    // "abc" is no number, so the priority falls back to 0, the same as with no attribute.
    EXPECT_EQ(bare->getPriority(), 0);
    EXPECT_TRUE(bare->getRequirements().isEmpty());
    EXPECT_TRUE(bare->getResults().isEmpty());
}

// The closing script tag meets an open requirement, which is the fault. "second" is in the table
// all the same, because a script is entered before its end tag is reached. A caller must therefore
// expect a partly filled table when parse() gives false.
TEST_F(ContentReaderTest, AMalformedFileKeepsWhatWasReadBeforeTheFault)
{
    mount(R"(<doc><script id="first" /><script id="second"><requirement></script></doc>)");
    NamedTable<ScriptInfo> scripts;
    ScriptInfoReader reader(&scripts);
    EXPECT_FALSE(reader.parse("xml/test.xml", true, false));
    EXPECT_EQ(scripts.names(), (QStringList{"first", "second"}));
    // A file that the pack does not hold gives false as well, so the result alone does not tell
    // the two cases apart.
    EXPECT_FALSE(ScriptInfoReader(&scripts).parse("xml/missing.xml", true, false));
}

} // namespace
