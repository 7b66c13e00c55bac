/*
 * Checks how the names in a list document are collected, through FileListHandler itself and
 * through loadListedFiles, which hands them to a callback. Both run over the same table of
 * documents, served from one mounted pack that the suite shares. The remaining tests cover a list
 * that is missing and a listed file that is not in the pack.
 */
#include "engine/core/FileListHandler.h"
#include "engine/core/ListedFiles.h"

#include "CoreTestFiles.h"
#include "support/LoggedLines.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <memory>

namespace {

// One document and the names expected from it. The name also serves as the document's file name
// and as the test's name.
struct ListCase
{
    const char* name;
    const char* document;
    QStringList files;
};

// A file element directly inside a named one is ignored, but another element between them lifts
// that, as does the end of the named one: hence "also" and "later". An outer file without a name,
// or with an empty one, does not hide those inside. Repeated names count once, at their first
// place, and names are compared with their letter case and spaces kept. Names read before a syntax
// error stay.
const ListCase listCases[] = {
    {"duplicates", "<list><file name=\"a\"/><file name=\"b\"/><file name=\"a\"/><file name=\"c\"/></list>",
     {"a", "b", "c"}},
    {"letter_case", "<list><file name=\"a.xml\"/><file name=\"A.xml\"/></list>", {"a.xml", "A.xml"}},
    {"unnamed_outer",
     "<list><file><file name=\"in1\"/></file><file name=\"\"><file name=\"in2\"/></file></list>",
     {"in1", "in2"}},
    {"named_outer",
     "<list><file name=\"outer\"><file name=\"ignored\"/><x><file name=\"also\"/></x></file>"
     "<file name=\"next\"/></list>",
     {"outer", "also", "next"}},
    {"end_tag_resets",
     "<list><group><file name=\"outer\"><file name=\"ignored\"/></file><file name=\"later\"/></group></list>",
     {"outer", "later"}},
    {"nested_groups", "<widgets><group><sub><file name=\"deep.xml\"/></sub></group></widgets>",
     {"deep.xml"}},
    {"root_file", "<file name=\"root.xml\"><file name=\"inner.xml\"/></file>", {"root.xml"}},
    {"other_elements", "<list><entry name=\"x\"/>text<file name=\"kept\">body</file></list>", {"kept"}},
    {"names_unchanged", "<list><file name=\" spaced name.xml \"/></list>", {" spaced name.xml "}},
    {"broken_after_two", "<list><file name=\"a\"/><file name=\"b\"/><file name=\"c\" </list>", {"a", "b"}},
    {"empty", "", {}},
};

class FileListHandlerTest : public testing::TestWithParam<ListCase>
{
protected:
    // Runs once before the first case, so the pack is built and mounted a single time for the
    // table.
    static void SetUpTestSuite()
    {
        QMap<QString, QByteArray> files;
        for (const ListCase& c : listCases) {
            files.insert(QString("lists/%1.xml").arg(c.name), c.document);
            // The files listed are there: a listed file that is not is passed over.
            for (const QString& listed : c.files)
                files.insert(listed, QByteArray());
        }
        s_pack.reset(new MountedPack(files));
    }
    // Unmounts the pack when the suite ends instead of leaving it to the destruction of statics at
    // exit.
    static void TearDownTestSuite() { s_pack.reset(); }

    static std::unique_ptr<MountedPack> s_pack;
};

std::unique_ptr<MountedPack> FileListHandlerTest::s_pack;

TEST_P(FileListHandlerTest, CollectsNamesInOrderOnce)
{
    // The pack was mounted outside any test, so the tests that use it check the result themselves.
    ASSERT_TRUE(s_pack->isMounted());
    FileListHandler handler;
    handler.parse(QString("lists/%1.xml").arg(GetParam().name), true, false);
    const QStringList files(handler.files().begin(), handler.files().end());
    EXPECT_EQ(files, GetParam().files);
}

TEST_P(FileListHandlerTest, LoadListedFilesHandsOnEveryNameInOrder)
{
    ASSERT_TRUE(s_pack->isMounted());
    QStringList loaded;
    const bool read = loadListedFiles(QString("lists/%1.xml").arg(GetParam().name), true,
                                      [&](const QString& file) { loaded.append(file); });
    EXPECT_EQ(loaded, GetParam().files);
    // Broken XML makes the result false even though the names before the error were handed on; an
    // empty document has no root element and fails as well.
    EXPECT_EQ(read, QString(GetParam().name) != "broken_after_two" && QString(GetParam().name) != "empty");
}

// The case names become test names, so they must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Lists, FileListHandlerTest, testing::ValuesIn(listCases),
                         [](const testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

TEST(FileListHandlerMissingTest, MissingListGivesNoNamesAndClearEmpties)
{
    // The same handler is used after the failed parse, which shows that a failure leaves nothing
    // behind for the next list.
    FileListHandler handler;
    EXPECT_FALSE(handler.parse("lists/not_in_any_pack.xml", true, false));
    EXPECT_TRUE(handler.files().isEmpty());

    MountedPack pack({{"lists/one.xml", "<l><file name=\"x\"/></l>"}});
    ASSERT_TRUE(pack.isMounted());
    EXPECT_TRUE(handler.parse("lists/one.xml", true, false));
    EXPECT_EQ(handler.files(), QStringList{"x"});
    handler.clear();
    EXPECT_TRUE(handler.files().isEmpty());

    int calls = 0;
    EXPECT_FALSE(loadListedFiles("lists/not_in_any_pack.xml", true, [&](const QString&) { ++calls; }));
    EXPECT_EQ(calls, 0);
}

TEST(FileListHandlerMissingTest, AListedFileThatIsNotInThePackIsSaidWithTheListAndLineAndPassedOver)
{
    MountedPack pack({{"lists/levels.xml",
                       "<doc>\n  <file name=\"there.xml\"/>\n  <file name=\"gone.xml\"/>\n</doc>"},
                      {"there.xml", "<levels/>"}});
    ASSERT_TRUE(pack.isMounted());
    // Starts after the pack is mounted, so that the one line expected below comes from the
    // loading.
    LoggedLines log;
    QStringList loaded;
    // A missing listed file does not make the list itself fail: the result stays true and the
    // other name is still loaded.
    EXPECT_TRUE(loadListedFiles("lists/levels.xml", true,
                                [&](const QString& file) { loaded.append(file); }));
    EXPECT_EQ(loaded, QStringList{"there.xml"});
    ASSERT_EQ(log.lines.size(), 1);
    // Compares the end alone, as the start of the line holds a prefix that is not part of this
    // check.
    EXPECT_TRUE(log.lines[0].endsWith(
        "] lists/levels.xml:3: the file \"gone.xml\" is not in the pack; it is passed over"))
        << log.lines[0].toStdString();
}

} // namespace
