/*
 * Builds a scroll bar from a definition and connects it to its parts. create makes the widget and
 * passes it to load, which runs the panel's loading, then sets the range, value and step size, and
 * last looks the parts up by id from the scroll bar itself. A part is found only if findWidget can
 * reach it at that moment.
 */
#include "engine/gui/ScrollBarLoader.h"

#include "engine/gui/Button.h"
#include "engine/gui/ScrollBar.h"
#include "engine/gui/StretchBar.h"
#include "engine/gui/WidgetDefinition.h"

namespace {

// The descendant of root named by the attribute when it is of type T; null otherwise.
template <typename T>
T* partOf(ScrollBar* root, const WidgetDefinition* def, const char* attribute)
{
    const QString id = def->getString(QLatin1String(attribute), false, QString());
    // The cast gives null both when no widget was found and when it has another type, so one
    // result covers both cases.
    return id.isEmpty() ? nullptr : qobject_cast<T*>(root->findWidget(id));
}

} // namespace

ScrollBarLoader::ScrollBarLoader()
    : PanelLoader(QStringLiteral("ScrollBar"))
{
}

Widget* ScrollBarLoader::create(const WidgetDefinition* def, int layer, Widget* parent)
{
    auto* scrollBar = new ScrollBar(def->getId(), layer, parent);
    load(scrollBar, def);
    return scrollBar;
}

void ScrollBarLoader::load(ScrollBar* scrollBar, const WidgetDefinition* def)
{
    if (!scrollBar || !def)
        return;
    PanelLoader::load(scrollBar, def);
    // The range goes before the value because setValue clamps: with 0..100 a value of 250 becomes
    // 100, while against the initial range 0..0 it would become 0.
    scrollBar->setRange(def->getFloat(QStringLiteral("minimum"), false, 0.0f),
                        def->getFloat(QStringLiteral("maximum"), false, 0.0f));
    scrollBar->setValue(def->getFloat(QStringLiteral("value"), false, 0.0f));
    scrollBar->setStepSize(def->getFloat(QStringLiteral("step_size"), false, 0.1f));
    scrollBar->setDecreaseButton(partOf<Button>(scrollBar, def, "decrease_button"));
    scrollBar->setIncreaseButton(partOf<Button>(scrollBar, def, "increase_button"));
    scrollBar->setSlider(partOf<StretchBar>(scrollBar, def, "slider"));
}

QStringList ScrollBarLoader::dataNames() const
{
    return PanelLoader::dataNames() + QStringList{"minimum", "maximum", "value", "step_size",
                                                  "decrease_button", "increase_button", "slider"};
}
