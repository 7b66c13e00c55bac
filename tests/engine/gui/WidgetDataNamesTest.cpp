// A widget file's data and list names that no loader reads (a misspelt `strng` on a label, whose
// text then stays blank) are said when the widget is built, naming the file, the definition that
// holds the name and the name; the names the loaders read, those of the loaders they build on and
// those the game reads elsewhere are not.
#include "GuiTestSupport.h"
#include "support/LoggedLines.h"

namespace {

struct Case
{
    const char* name;
    QByteArray widgets;
    // The names registered as read elsewhere.
    QStringList otherNames;
    // What is said, "%1" standing for the widget file.
    QStringList said;
};

const Case cases[] = {
    {"AMisspeltDataName",
     R"x(<widget id="label" type="StaticLabel"><data name="strng" value="hello" /></widget>)x",
     {},
     {R"x(%1: widget "label" has the unknown data name "strng"; it is passed over)x"}},
    {"TheNamesOfTheLoaderAndOfTheLoadersItBuildsOn",
     R"x(<widget id="label" type="StaticLabel">
          <data name="string" value="hello" /><data name="pos_x" value="4" />
          <data name="tool_tip" value="none" /><data name="alpha_override" value="0.5" />
          <list_data name="bounding_polygon"><element value="(0, 0)" /></list_data>
        </widget>)x",
     {},
     {}},
    {"AMisspeltListName",
     R"x(<widget id="panel" type="Panel">
          <list_data name="bounding_polygn"><element value="(0, 0)" /></list_data>
        </widget>)x",
     {},
     {R"x(%1: widget "panel" has the unknown data name "bounding_polygn"; it is passed over)x"}},
    {"ANameOfAnotherType",
     R"x(<widget id="panel" type="ColorPanel"><data name="string" value="hello" /></widget>)x",
     {},
     {R"x(%1: widget "panel" has the unknown data name "string"; it is passed over)x"}},
    {"AMisspeltNameInTheDefinitionInheritedFrom",
     R"x(<widget id="base" type="ColorPanel"><data name="gren" value="9" /></widget>
        <widget id="panel" type="ColorPanel" base_widget="base">
          <data name="red" value="9" />
        </widget>)x",
     {},
     {R"x(%1: widget "base" has the unknown data name "gren"; it is passed over)x"}},
    {"ANameTheGameReadsElsewhere",
     R"x(<widget id="marker" type="ColorPanel"><data name="level_id" value="a" /></widget>)x",
     {"level_id"},
     {}},
    // The type is said; its names may be right for the type meant.
    {"TheNamesOfAnUnknownType",
     R"x(<widget id="panel" type="ColourPanel"><data name="red" value="9" /></widget>)x",
     {},
     {R"x(%1: widget "panel" has the unknown type "ColourPanel"; it is made as a plain Widget)x"}},
};

// A failure names the case, not its bytes.
void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.name;
}


class WidgetDataNamesTest : public GuiTest, public testing::WithParamInterface<Case>
{
};

TEST_P(WidgetDataNamesTest, SaysTheNamesNoLoaderReadsWhenTheWidgetIsBuilt)
{
    const Case& c = GetParam();
    GUIManager::registerDataNames(c.otherNames);
    const QString file = loadWidgets(c.widgets);
    const QStringList ids = GUIManager::getDefinitionIds();
    LoggedLines logged;
    delete GUIManager::createWidget(ids.last(), nullptr, 0);
    QStringList expected;
    for (const QString& said : c.said)
        expected << said.arg(file);
    EXPECT_EQ(logged.errorMessages(), expected);
}

INSTANTIATE_TEST_SUITE_P(AWidgetFile, WidgetDataNamesTest, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
