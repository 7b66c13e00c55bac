/*
 * Steps a state string through a tracker file: "top", "tracker", then "unused" or "used", and back
 * at the matching end tags. A tag that does not fit the current state changes nothing and reading
 * goes on, so other elements are passed over. The category set on entering a tracker receives the
 * ids of its children until the end tag clears it.
 */
#include "engine/core/TrackerXmlHandler.h"

#include "engine/core/ResourceCategory.h"

TrackerXmlHandler::TrackerXmlHandler(QList<ResourceCategory*>* categoryList)
    : categories(categoryList)
{
}

bool TrackerXmlHandler::startElement(const QString&, const QString&, const QString& qName,
                                     const QXmlAttributes& attrs)
{
    if (state == QLatin1String("top") && qName == QLatin1String("tracker")) {
        const QString name = readString("category_id", attrs, true, QString());
        // The state stays "top", so the unused and used children of a tracker without a name match
        // no branch.
        if (name.isEmpty())
            return true;
        category = ResourceCategory::findOrMake(categories, name);
        state = QStringLiteral("tracker");
    } else if (state == QLatin1String("tracker") && qName == QLatin1String("unused")) {
        state = QStringLiteral("unused");
        category->markDeclared(readString("id", attrs, true, QString("")));
    } else if (state == QLatin1String("tracker") && qName == QLatin1String("used")) {
        state = QStringLiteral("used");
        category->markUsed(readString("id", attrs, true, QString("")));
    }
    return true;
}

bool TrackerXmlHandler::endElement(const QString&, const QString&, const QString& qName)
{
    if ((state == QLatin1String("unused") && qName == QLatin1String("unused"))
        || (state == QLatin1String("used") && qName == QLatin1String("used"))) {
        state = QStringLiteral("tracker");
    } else if (state == QLatin1String("tracker") && qName == QLatin1String("tracker")) {
        state = QStringLiteral("top");
        category = nullptr;
    }
    return true;
}
