// Definitions that chain through child ids or tool tips far deeper than any screen: building,
// walking and searching their tree stops at WidgetDefinition::MaxTreeDepth levels, and at
// GUIManager::MaxToolTipDepth tool tips, with one logged error naming the definition left out,
// where the recursion once ran out of stack and showing a chain of tool tips never finished.
#include "engine/gui/WidgetDefinition.h"
#include "engine/gui/WidgetDefinitionVisitor.h"
#include "engine/gui/WidgetDefinitionWalker.h"

#include "GuiTestSupport.h"
#include "support/LoggedLines.h"

#include <QThread>

#include <algorithm>
#include <memory>
#include <string>

namespace {

constexpr int Limit = WidgetDefinition::MaxTreeDepth;

// How a definition of a chain names the next one.
enum class Link
{
    Child,
    ToolTip
};

// The definitions "<prefix>0" to "<prefix><length - 1>" of the type, each naming the next.
QByteArray chain(const QByteArray& prefix, int length, Link link, const QByteArray& type = "Widget")
{
    const QByteArray start = "<widget type=\"" + type + "\" id=\"" + prefix;
    const QByteArray linkStart = link == Link::Child
                                     ? "\"><child id=\"" + prefix
                                     : "\"><data name=\"tool_tip\" value=\"" + prefix;
    QByteArray widgets;
    for (int i = 0; i < length; ++i) {
        widgets += start + QByteArray::number(i);
        const bool last = i + 1 == length;
        widgets += last ? QByteArray("\">") : linkStart + QByteArray::number(i + 1) + "\"/>";
        widgets += "</widget>\n";
    }
    return widgets;
}

// The levels of a built chain: the root, then down the first child or the tool tip.
int builtLevels(const Widget* root)
{
    int levels = 0;
    for (const Widget* widget = root; widget; ++levels) {
        const QVector<Widget*> children = widget->getChildren();
        widget = children.isEmpty() ? widget->getToolTip() : children.first();
    }
    return levels;
}

// Counts the definitions it is told of and notes the deepest depth.
class DeepestVisit : public WidgetDefinitionVisitor
{
public:
    void visit(const WidgetDefinition*, int depth) override
    {
        ++visits;
        deepest = std::max(deepest, depth);
    }

    int visits = 0;
    int deepest = -1;
};

constexpr int ToolTipLimit = GUIManager::MaxToolTipDepth;

// A chain as deep as the one that overflowed the stack before the limit, in any build.
constexpr int FarPastTheLimit = 30000;

class WidgetTreeDepthTest : public GuiTest
{
protected:
    // Loads a chain of definitions under a prefix of its own; returns the prefix.
    QString load(int length, Link link)
    {
        const QString prefix = QString("chain%1_").arg(files);
        loadWidgets(chain(prefix.toLatin1(), length, link));
        logged.lines.clear();
        return prefix;
    }

    // The errors logged since the last call that name the definition at index of prefix's chain.
    QStringList errorsNaming(const QString& prefix, int index)
    {
        const QStringList errors = logged.lines.filter("[Error]");
        logged.lines.clear();
        return errors.filter(QString("\"%1%2\"").arg(prefix).arg(index));
    }

    LoggedLines logged;
};

TEST_F(WidgetTreeDepthTest, BuildingKeepsTheLevelsUpToTheLimitsAndTheRestKeepsWorking)
{
    // A chain of definitions, and how many of them a tree built from its first one keeps.
    const struct
    {
        int length;
        Link link;
        int kept;
    } cases[] = {
        {Limit, Link::Child, Limit},
        {Limit + 1, Link::Child, Limit},
        {ToolTipLimit + 1, Link::ToolTip, ToolTipLimit + 1},
        {ToolTipLimit + 2, Link::ToolTip, ToolTipLimit + 1},
        {Limit + 1, Link::ToolTip, ToolTipLimit + 1},
    };
    for (const auto& c : cases) {
        const QString prefix = load(c.length, c.link);
        SCOPED_TRACE(prefix.toStdString() + " of " + std::to_string(c.length));

        Widget* root = GUIManager::createWidget(prefix + "0", nullptr, 0);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(builtLevels(root), c.kept);
        const QStringList errors = errorsNaming(prefix, c.kept);
        if (c.length > c.kept) {
            ASSERT_EQ(errors.size(), 1) << errors.join('\n').toStdString();
            EXPECT_TRUE(errors.first().contains(QString("\"%1\"").arg(prefix + "0")));
        } else {
            EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
        }
        root->setActive(true);
        tick();
        delete root;

        // A tree made below the top of a chain counts its levels from its own root.
        Widget* lower = GUIManager::createWidget(prefix + "1", nullptr, 0);
        EXPECT_EQ(builtLevels(lower), std::min(c.kept, c.length - 1));
        delete lower;
    }
}

// Placeholders in ids stay as written: each error puts its texts in at once.
TEST_F(WidgetTreeDepthTest, TheErrorNamesIdsOfPercentSignsAsWritten)
{
    for (const Link link : {Link::Child, Link::ToolTip}) {
        const QString prefix = "p%3%2%1_" + QString::number(files) + "_";
        loadWidgets(chain(prefix.toLatin1(), Limit + 1, link));
        logged.lines.clear();
        Widget* root = GUIManager::createWidget(prefix + "0", nullptr, 0);
        ASSERT_NE(root, nullptr);
        const int kept = link == Link::Child ? Limit : ToolTipLimit + 1;
        const QStringList errors = logged.lines.filter("[Error]");
        ASSERT_EQ(errors.size(), 1) << errors.join('\n').toStdString();
        EXPECT_TRUE(errors.first().contains("\"" + prefix + QString::number(kept) + "\""))
            << errors.first().toStdString();
        EXPECT_TRUE(errors.first().contains("\"" + prefix + "0\""))
            << errors.first().toStdString();
        delete root;
    }
}

TEST_F(WidgetTreeDepthTest, WalkingAndSearchingStopAtTheLimit)
{
    for (int length : {Limit, Limit + 1}) {
        const QString prefix = load(length, Link::Child);
        SCOPED_TRACE(length);
        const WidgetDefinition* root = GUIManager::getDefinition(prefix + "0");

        DeepestVisit visitor;
        WidgetDefinitionWalker(&visitor).walk(root);
        EXPECT_EQ(visitor.visits, Limit);
        EXPECT_EQ(visitor.deepest, Limit - 1);
        EXPECT_EQ(errorsNaming(prefix, Limit).size(), length > Limit ? 1 : 0);

        // The id and the definition at a level of the chain, counted from 1.
        const auto id = [&prefix](int n) { return prefix + QString::number(n - 1); };
        const auto level = [&id](int n) { return GUIManager::getDefinition(id(n)); };
        EXPECT_EQ(root->findDefinition(id(Limit)), level(Limit));
        EXPECT_EQ(root->findDefinition(id(length)), length > Limit ? nullptr : level(Limit));
        EXPECT_EQ(level(2)->findDefinition(id(length)), level(length)) << "from one level down";
    }
}

TEST_F(WidgetTreeDepthTest, AChainFarPastTheLimitIsBuiltWalkedAndSearchedWithoutACrash)
{
    const QString prefix = load(FarPastTheLimit, Link::Child);
    Widget* root = GUIManager::createWidget(prefix + "0", nullptr, 0);
    EXPECT_EQ(builtLevels(root), Limit);
    delete root;
    DeepestVisit visitor;
    WidgetDefinitionWalker(&visitor).walk(GUIManager::getDefinition(prefix + "0"));
    EXPECT_EQ(visitor.visits, Limit);
    const QString last = prefix + QString::number(FarPastTheLimit - 1);
    EXPECT_EQ(GUIManager::getDefinition(prefix + "0")->findDefinition(last), nullptr);
    EXPECT_EQ(errorsNaming(prefix, Limit).size(), 2) << "one for the build, one for the walk";
}

// Widgets in the tree of root, root among them.
int widgetsIn(const Widget* root)
{
    int count = 1;
    for (const Widget* child : root->getChildren())
        count += widgetsIn(child);
    return count;
}

// Definitions that each name the next one twice make a tree that doubles with every level:
// building, walking and searching it stop at WidgetDefinition::MaxTreeSize definitions, where
// forty levels would once have made a trillion widgets.
TEST_F(WidgetTreeDepthTest, ChildrenNamedTwiceOnEveryLevelStopAtTheSizeLimit)
{
    QByteArray widgets;
    const int levels = 40;
    for (int i = 0; i < levels; ++i) {
        const QByteArray child = "<child id=\"twin" + QByteArray::number(i + 1) + "\"/>";
        widgets += "<widget type=\"Widget\" id=\"twin" + QByteArray::number(i) + "\">" +
                   (i + 1 < levels ? child + child : QByteArray()) + "</widget>\n";
    }
    loadWidgets(widgets);
    logged.lines.clear();

    Widget* root = GUIManager::createWidget("twin0", nullptr, 0);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(widgetsIn(root), WidgetDefinition::MaxTreeSize);
    delete root;
    DeepestVisit visitor;
    WidgetDefinitionWalker(&visitor).walk(GUIManager::getDefinition("twin0"));
    EXPECT_EQ(visitor.visits, WidgetDefinition::MaxTreeSize);
    EXPECT_EQ(GUIManager::getDefinition("twin0")->findDefinition("missing"), nullptr);
    const QStringList errors = logged.lines.filter("more than");
    EXPECT_EQ(errors.size(), 2) << "one for the build, one for the walk";

    // The next tree is counted afresh.
    root = GUIManager::createWidget("twin30", nullptr, 0);
    EXPECT_EQ(widgetsIn(root), (1 << 10) - 1);
    delete root;
}

// A tree at the limit of real widgets is built, shown, clicked, updated, drawn and deleted on a
// thread with a small stack: the limit keeps every walk over the tree far from the stack's end.
TEST_F(WidgetTreeDepthTest, ATreeAtTheLimitRunsOnASmallThreadStack)
{
    loadWidgets(chain("button", Limit, Link::Child, "Button"));
    bool done = false;
    const std::unique_ptr<QThread> thread(QThread::create([&done] {
        Widget* root = GUIManager::createWidget("button0", nullptr, 0);
        root->setActive(true);
        moveTo(1, 1);
        click(1, 1);
        tick();
        GUIManager::renderWidget(root);
        done = builtLevels(root) == Limit;
        delete root;
    }));
    thread->setStackSize(512 * 1024);
    thread->start();
    thread->wait();
    EXPECT_TRUE(done);
}

} // namespace
