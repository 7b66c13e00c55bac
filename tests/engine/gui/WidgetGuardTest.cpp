#include "engine/gui/WidgetGuard.h"

#include "engine/gui/Widget.h"

#include "GuiTestSupport.h"

#include <new>

namespace {

using WidgetGuardTest = GuiTest;

// A guard reads its widget until the widget's destruction begins, whatever else is destroyed
// meanwhile, and reads null from then on, even once a new widget is made at the same address.
TEST_F(WidgetGuardTest, ReadsTheWidgetUntilItsDestructionAndNeverAnotherAtItsAddress)
{
    auto* kept = new Widget("kept", 0, nullptr);
    alignas(Widget) unsigned char storage[sizeof(Widget)];
    auto* first = new (storage) Widget("first", 0, nullptr);
    const WidgetGuard keptGuard(kept);
    const WidgetGuard firstGuard(first);
    EXPECT_EQ(firstGuard.get(), first);

    const WidgetGuard childGuard(new Widget("child", 0, kept));

    first->~Widget();
    EXPECT_EQ(keptGuard.get(), kept) << "another widget's destruction leaves it alone";
    auto* second = new (storage) Widget("second", 0, nullptr);
    ASSERT_EQ(static_cast<void*>(second), static_cast<void*>(first));
    EXPECT_EQ(firstGuard.get(), nullptr) << "a new widget at the address is not the old one";
    EXPECT_EQ(WidgetGuard(second).get(), second);
    second->~Widget();

    delete kept;
    EXPECT_EQ(keptGuard.get(), nullptr);
    EXPECT_EQ(childGuard.get(), nullptr) << "deleted with its parent";
    EXPECT_EQ(WidgetGuard().get(), nullptr);
}

} // namespace
