// Widget files that name sprites, fonts, strings and widgets that do not exist, or give
// attributes that are not numbers: every widget of the set is still made, shown, drawn, clicked
// and typed into through the GUI manager, and deleted, without a crash.
#include "ControlsFixture.h"

#include "engine/gui/ButtonDialog.h"
#include "engine/gui/ToolTip.h"

namespace {

class HostileWidgetFileTest : public ControlsTest
{
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        addBoxFont("<string id=\"empty\"></string>");
        mountWidgets(R"xml(
  <widget id="button" type="Button"><data name="sprite" value="no_such_sprite"/>
    <data name="button_id" value="x"/><data name="width" value="40"/><data name="height" value="-5"/></widget>
  <widget id="toggle" type="ToggleButton"><data name="sprite" value="no_such_sprite"/>
    <data name="width" value="40"/><data name="height" value="40"/></widget>
  <widget id="static" type="StaticLabel"><data name="string" value="no_such_string"/>
    <data name="width" value="40"/><data name="height" value="40"/></widget>
  <widget id="blockless" type="StaticLabel"><data name="string" value="empty"/>
    <data name="width" value="40"/><data name="height" value="40"/></widget>
  <widget id="dynamic" type="DynamicLabel"><data name="font_id" value="no_such_font"/>
    <data name="font_char_spacing" value="a"/><data name="font_line_spacing" value="b"/>
    <data name="text" value="a long text"/><data name="overflow_text" value="..."/>
    <data name="red" value="abc"/><data name="align" value="sideways"/><data name="width" value="10"/></widget>
  <widget id="field" type="TextField"><data name="font_id" value="no_such_font"/>
    <data name="font_char_spacing" value="0"/><data name="font_line_spacing" value="0"/>
    <data name="allowed_chars" value="abc"/><data name="max_length" value="-1"/>
    <data name="allow_overflow" value="FALSE"/><data name="cursor" value="|"/>
    <data name="width" value="40"/><data name="height" value="40"/></widget>
  <widget id="colour" type="ColorPanel"><data name="red" value="x"/><data name="alpha" value="-3"/>
    <data name="width" value="40"/><data name="height" value="40"/></widget>
  <widget id="wrong_tip" type="Widget"><data name="tool_tip" value="button"/>
    <data name="width" value="40"/><data name="height" value="40"/></widget>
  <widget id="missing_tip" type="Widget"><data name="tool_tip" value="no_such_tip"/>
    <data name="width" value="40"/><data name="height" value="40"/></widget>
  <widget id="bare_tip" type="ToolTip"><data name="activation_delay" value="soon"/></widget>
  <widget id="tip_as_child" type="Widget"><data name="width" value="40"/><data name="height" value="40"/>
    <child id="bare_tip"/><child id="static"/></widget>
  <widget id="dialog_of_labels" type="Widget"><data name="width" value="40"/><data name="height" value="40"/>
    <child id="static"/><child id="dynamic"/><child id="field"/><child id="button"/></widget>)xml");
    }
};

TEST_F(HostileWidgetFileTest, EveryWidgetSurvivesMissingResourcesAndBadAttributes)
{
    for (const char* id : {"button", "toggle", "static", "blockless", "dynamic", "field", "colour",
                           "wrong_tip", "missing_tip", "dialog_of_labels"}) {
        Widget* widget = createShown(id);
        ASSERT_NE(widget, nullptr) << id;
        GUIManager::setKeyFocusWidget(widget->findWidget("field"));
        tick();
        moveAndClick(5, 5);
        typeText("abcabc");
        type(Qt::Key_Backspace);
        type(Qt::Key_Return);
        tick();
        moveTo(100, 100);
        tick();
        widget->getAbsoluteBoundingRect();
        delete widget;
        EXPECT_EQ(GUIManager::getKeyFocusWidget(), nullptr) << id;
    }
}

TEST_F(HostileWidgetFileTest, ToolTipWithoutLabelsOrOwnerIgnoresItsText)
{
    auto* tip = qobject_cast<ToolTip*>(GUIManager::createWidget("bare_tip", nullptr, 0));
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->getActivationDelay(), 0.0f);
    tip->setStaticText("no_such_string");
    tip->setDynamicText("text");
    tip->setActive(true);
    tick();
    EXPECT_TRUE(GUIManager::getTopLevelWidgets().isEmpty());
    delete tip;

    ButtonDialog dialog("dialog_of_labels", 1);
    dialog.show();
    dialog.setText("a longer text than fits");
    moveAndClick(5, 5);
    typeText("cab");
    tick();
    // Without a font every width is 0, and max_length "-1" is no number: no limit.
    EXPECT_EQ(dialog.getText(), "cab");
    dialog.hide();

    // Dialogs whose root is a tool tip or a button.
    for (const char* id : {"bare_tip", "button"}) {
        ButtonDialog odd(id, 1);
        odd.setHideOnClick(true);
        odd.show();
        moveAndClick(5, 5);
        typeText("a");
        tick();
        odd.hide();
    }
    EXPECT_EQ(GUIManager::getTopLevelWidgets().size(), 1) << "only the dialog of labels is left";
}

// A tool tip takes itself out of the parent it is made for; one named as a child would belong to
// no widget and live on after its tree.
TEST_F(HostileWidgetFileTest, ToolTipNamedAsAChildIsNotMade)
{
    Widget* widget = GUIManager::createWidget("tip_as_child", nullptr, 0);
    ASSERT_NE(widget, nullptr);
    ASSERT_EQ(widget->getChildren().size(), 1);
    EXPECT_EQ(widget->getChildren().first()->getId(), "static");
    EXPECT_EQ(GUIManager::createWidget("bare_tip", widget, 0), nullptr);
    EXPECT_EQ(widget->getChildren().size(), 1);
    delete widget;
}

} // namespace
