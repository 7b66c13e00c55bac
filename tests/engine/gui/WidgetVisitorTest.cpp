/*
 * Walks trees of widgets and of widget definitions with visitors that note what they are shown,
 * then compares the notes with the expected order and depths. Widget walks follow live children,
 * so an action run during a visit can change the tree under the walker, while definition walks
 * look child ids up among the loaded definitions. The printer test collects Qt's debug output
 * through a message handler that is put back before the results are compared. ObjectVisitor is a
 * Q_OBJECT class defined in a source file, which is why the moc output is included at the end.
 */
#include "engine/gui/WidgetDefinitionVisitor.h"
#include "engine/gui/WidgetDefinitionWalker.h"
#include "engine/gui/WidgetTreePrinter.h"
#include "engine/gui/WidgetTreeWalker.h"
#include "engine/gui/WidgetVisitor.h"

#include "GuiTestSupport.h"
#include "engine/gui/WidgetDefinition.h"

#include <functional>

namespace {

using VisitorTest = GuiTest;

// Notes "id@depth" for every visit, "const id@depth" for every const visit, and runs an
// optional action on each visited widget.
class NotingVisitor : public WidgetVisitor
{
public:
    void visit(Widget* widget, int depth) override
    {
        // The note is taken before the action runs, as the action may change the tree. An action
        // left unset is skipped, since calling an empty std::function throws.
        visits << QString("%1@%2").arg(widget->getId()).arg(depth);
        if (action)
            action(widget);
    }
    void visitConst(const Widget* widget, int depth) override
    {
        visits << QString("const %1@%2").arg(widget->getId()).arg(depth);
    }

    QStringList visits;
    std::function<void(Widget*)> action;
};

class NotingDefinitionVisitor : public WidgetDefinitionVisitor
{
public:
    void visit(const WidgetDefinition* definition, int depth) override
    {
        visits << QString("%1@%2").arg(definition->getId()).arg(depth);
    }

    QStringList visits;
};

TEST_F(VisitorTest, WidgetWalkIsPreOrderWithDepths)
{
    Widget root("root", 0, nullptr);
    Widget a("a", 0, &root);
    Widget b("b", 0, &a);
    Widget c("c", 0, &root);
    Widget single("single", 0, nullptr);

    NotingVisitor visitor;
    WidgetTreeWalker walker(&visitor);
    walker.walk(&root);
    walker.walkConst(&single);
    walker.walk(nullptr);
    walker.walkConst(nullptr);
    // One visitor collects all four walks: walk reports through visit, walkConst through
    // visitConst, and the two null roots add nothing.
    EXPECT_EQ(visitor.visits, (QStringList{"root@0", "a@1", "b@2", "c@1", "const single@0"}));
}

TEST_F(VisitorTest, WidgetWalkSeesChildrenAddedToTheVisitedNodeOnly)
{
    Widget root("root", 0, nullptr);
    Widget a("a", 0, &root);
    auto* doomed = new Widget("doomed", 0, &root);
    Widget c("c", 0, &root);

    NotingVisitor visitor;
    // "added" joins the root during the root's own visit, before its children are gone through, so
    // it is visited last. "late" joins when that pass is already under way and is missed. "doomed"
    // is deleted before its turn and must be skipped, not touched.
    visitor.action = [&](Widget* widget) {
        if (widget == &root)
            new Widget("added", 0, &root);
        if (widget == &a) {
            delete doomed;
            new Widget("late", 0, &root);
        }
    };
    WidgetTreeWalker(&visitor).walk(&root);
    EXPECT_EQ(visitor.visits, (QStringList{"root@0", "a@1", "c@1", "added@1"}));
}

// A QObject that visits widgets, as the dialogs and the tool tip do.
class ObjectVisitor : public QObject, public WidgetVisitor
{
    Q_OBJECT
    Q_INTERFACES(WidgetVisitor)

public:
    void visit(Widget*, int) override {}
    void visitConst(const Widget*, int) override {}
};

TEST_F(VisitorTest, AVisitingQObjectAnswersForItsVisitorPart)
{
    ObjectVisitor object;
    WidgetVisitor* visitor = &object;
    // With two base classes the visitor part lies at another address than the QObject part. The
    // cast by name must return the visitor's address, or using the result as a WidgetVisitor would
    // go wrong.
    EXPECT_EQ(object.qt_metacast("WidgetVisitor"), static_cast<void*>(visitor));
    EXPECT_EQ(qobject_cast<WidgetVisitor*>(&object), visitor);
    QObject plain;
    EXPECT_EQ(plain.qt_metacast("WidgetVisitor"), nullptr);
}

TEST_F(VisitorTest, DefinitionWalkFollowsChildIdsAndSkipsMissingOnesAndCycles)
{
    loadWidgets(R"xml(
  <widget id="root" type="Widget" base_widget="base"><child id="a"/><child id="missing"/><child id="c"/></widget>
  <widget id="a" type="Widget"><child id="b"/></widget>
  <widget id="b" type="Widget"><child id="root"/><child id="b"/></widget>
  <widget id="c" type="Widget"/>
  <widget id="base" type="Widget"><child id="not_followed"/></widget>
  <widget id="not_followed" type="Widget"/>)xml");

    NotingDefinitionVisitor visitor;
    WidgetDefinitionWalker walker(&visitor);
    walker.walk(GUIManager::getDefinition("root"));
    walker.walk(nullptr);
    // "b" names the root and itself, both already on the path down to it, so neither is entered
    // again. The missing id does not stop "c" from being visited, and the base widget's children
    // are not followed.
    EXPECT_EQ(visitor.visits, (QStringList{"root@0", "a@1", "b@2", "c@1"}));
}

// Shared at namespace level because a Qt message handler is a plain function pointer and cannot
// capture a local list.
QStringList printedLines;

void collectDebugLines(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtDebugMsg)
        printedLines << message;
}

TEST_F(VisitorTest, TreePrinterFormatsOneLinePerWidget)
{
    Widget root("root", 0, nullptr);
    Widget ok("ok_button", 0, &root);
    ok.setPosition(120.7f, 40.0f);
    ok.setVisible(true);
    Widget left("left", 0, &ok);
    left.setPosition(-3.9f, 0.2f);
    // Activating sets both visible and enabled, hence "v, e" in the expected line.
    left.setActive(true);
    Widget other("other", 0, nullptr);

    printedLines.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectDebugLines);
    WidgetTreePrinter printer;
    printer.printTree(&root);
    printer.printTree(nullptr);
    printer.printWidgets({});
    // A plain list has no depth, so "left" is printed without the indentation it has inside the
    // tree.
    printer.printWidgets({&other, &left});
    qInstallMessageHandler(previous);

    // Coordinates are cut towards zero, not rounded: 120.7 prints as 120, -3.9 as -3 and 0.2 as 0.
    EXPECT_EQ(printedLines, (QStringList{"root (Widget, !v, !e) (0, 0)",
                                         "  ok_button (Widget, v, !e) (120, 40)",
                                         "    left (Widget, v, e) (-3, 0)",
                                         "other (Widget, !v, !e) (0, 0)",
                                         "left (Widget, v, e) (-3, 0)"}));
}

} // namespace

#include "WidgetVisitorTest.moc"
