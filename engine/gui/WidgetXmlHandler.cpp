/*
 * Builds widget definitions from SAX notifications with a small state machine. An accepted start
 * tag moves the state inwards and its end tag moves it back out; a rejected element leaves the
 * state as it was, so its end tag and its content find no matching branch. Between a widget's
 * start and end tag, current points to the definition that data, lists and child ids are added to.
 */
#include "engine/gui/WidgetXmlHandler.h"

#include "engine/gui/WidgetDefinition.h"

namespace {

// The state holds the name of the innermost accepted element, so the tags double as states; this
// one stands for being outside any accepted widget.
const QString topState = QStringLiteral("top");
const QString widgetTag = QStringLiteral("widget");
const QString dataTag = QStringLiteral("data");
const QString listDataTag = QStringLiteral("list_data");
const QString elementTag = QStringLiteral("element");
const QString childTag = QStringLiteral("child");

} // namespace

WidgetXmlHandler::WidgetXmlHandler(QHash<QString, WidgetDefinition*>* registry, QStringList* ids)
    : registry(registry)
    , ids(ids)
{
}

bool WidgetXmlHandler::startElement(const QString&, const QString&, const QString& qName,
                                    const QXmlAttributes& attrs)
{
    if (state == topState && qName == widgetTag) {
        startWidget(attrs);
    } else if (state == widgetTag && qName == dataTag) {
        const QString name = readString(QStringLiteral("name"), attrs, true, QString());
        const QString value = readString(QStringLiteral("value"), attrs, true, QString());
        if (!name.isEmpty() && !value.isEmpty()) {
            current->setAttribute(name, value);
            state = dataTag;
        }
    } else if (state == widgetTag && qName == listDataTag) {
        // Cleared before the name is checked, so entries of an earlier list cannot leak into this
        // one.
        pendingList.clear();
        pendingListName = readString(QStringLiteral("name"), attrs, true, QString());
        if (!pendingListName.isEmpty())
            state = listDataTag;
    } else if (state == widgetTag && qName == childTag) {
        const QString id = readString(QStringLiteral("id"), attrs, true, QString());
        if (!id.isEmpty()) {
            current->addChildId(id);
            state = childTag;
        }
    } else if (state == listDataTag && qName == elementTag) {
        const QString value = readString(QStringLiteral("value"), attrs, true, QString());
        if (!value.isEmpty()) {
            pendingList.append(value);
            state = elementTag;
        }
    }
    // An ignored element does not end the reading: returning false would tell the SAX reader to
    // stop.
    return true;
}

void WidgetXmlHandler::startWidget(const QXmlAttributes& attrs)
{
    const QString id = readString(QStringLiteral("id"), attrs, true, QString());
    const QString type = readString(QStringLiteral("type"), attrs, true, QString());
    // Returning with the state still at top is what skips the rejected widget's content. The check
    // for a known id must come before the insert, because QHash::insert replaces the stored
    // pointer and the first definition would be lost.
    if (id.isEmpty() || type.isEmpty() || !registry || registry->contains(id))
        return;
    const QString base = readString(QStringLiteral("base_widget"), attrs, false, QString());
    current = new WidgetDefinition(id, type, base);
    current->setSourceFile(fileName);
    // From here on the registry owns the definition and current only borrows it.
    registry->insert(id, current);
    if (ids)
        ids->append(id);
    state = widgetTag;
}

bool WidgetXmlHandler::endElement(const QString&, const QString&, const QString& qName)
{
    if (state == widgetTag && qName == widgetTag) {
        current = nullptr;
        state = topState;
    } else if ((state == dataTag && qName == dataTag) || (state == childTag && qName == childTag)) {
        // Both stored their values at the start tag, so only the state goes back.
        state = widgetTag;
    } else if (state == listDataTag && qName == listDataTag) {
        // The list is handed over whole at its end tag: entries "a" and "b" arrive together in
        // reading order, and a list cut off before this tag is not set at all.
        current->setListData(pendingListName, pendingList);
        pendingListName = QString();
        pendingList.clear();
        state = widgetTag;
    } else if (state == elementTag && qName == elementTag) {
        state = listDataTag;
    }
    return true;
}

XmlElementNames WidgetXmlHandler::elementNames() const
{
    return {{"widget", {"id", "type", "base_widget"}},
            {"data", {"name", "value"}},
            {"list_data", {"name"}},
            {"element", {"value"}},
            {"child", {"id"}}};
}
