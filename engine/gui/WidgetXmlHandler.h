#pragma once

#include "engine/core/XmlHandler.h"

#include <QHash>
#include <QString>
#include <QStringList>

class WidgetDefinition;

// Reads a widget file into a registry of widget definitions. A document element of any name
// holds `widget` elements (id, type, optional base_widget), each with `data` (name, value),
// `list_data` (name) with `element` (value) entries, and `child` (id) elements. Widget
// elements do not nest: children are referenced by id.
//
// The first definition of an id stays: a later `widget` element with a registered id is
// skipped with all its content. Elements with a missing or empty required attribute are
// ignored, and so are elements of other names (reported in a pack file). A definition is registered at its start tag, so one cut short by malformed XML
// keeps what it had received.
class WidgetXmlHandler : public XmlHandler
{
public:
    // New definitions go into registry (which owns them) and their ids, in reading order,
    // into ids when it is not null.
    WidgetXmlHandler(QHash<QString, WidgetDefinition*>* registry, QStringList* ids);

    // The SAX notifications of XmlHandler: each start or end tag moves the reading state.
    bool startElement(const QString& namespaceURI, const QString& localName,
                      const QString& qName, const QXmlAttributes& attrs) override;
    bool endElement(const QString& namespaceURI, const QString& localName,
                    const QString& qName) override;

protected:
    // The elements and attributes that startElement reads.
    XmlElementNames elementNames() const override;

private:
    void startWidget(const QXmlAttributes& attrs);

    QHash<QString, WidgetDefinition*>* registry;
    QStringList* ids;
    WidgetDefinition* current = nullptr;
    QString pendingListName;
    QStringList pendingList;
};
