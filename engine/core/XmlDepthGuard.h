#pragma once

#include <QString>
#include <QXmlContentHandler>

// A content handler that passes every notification on to another handler and refuses an
// element nested deeper than a limit: its startElement then returns false, which stops the
// reader with a fatal error before it recurses any deeper. XmlHandler::parse puts one between
// the reader and the loader, so every loader gets the limit without counting for itself.
class XmlDepthGuard : public QXmlContentHandler
{
public:
    // Guards handler (not owned), allowing elements down to maxDepth levels, the root being 1.
    XmlDepthGuard(QXmlContentHandler* handler, int maxDepth);

    // True when an element nested deeper than the limit stopped the reading.
    bool tooDeep() const;

    // The notifications, each passed on unchanged; startElement refuses a level beyond the
    // limit without passing it on.
    void setDocumentLocator(QXmlLocator* locator) override;
    bool startDocument() override;
    bool endDocument() override;
    bool startPrefixMapping(const QString& prefix, const QString& uri) override;
    bool endPrefixMapping(const QString& prefix) override;
    bool startElement(const QString& namespaceURI, const QString& localName,
                      const QString& qName, const QXmlAttributes& attrs) override;
    bool endElement(const QString& namespaceURI, const QString& localName,
                    const QString& qName) override;
    bool characters(const QString& text) override;
    bool ignorableWhitespace(const QString& text) override;
    bool processingInstruction(const QString& target, const QString& data) override;
    bool skippedEntity(const QString& name) override;
    // The guarded handler's message, or the guard's own after it refused an element.
    QString errorString() const override;

protected:
    // The level of the element being read, the root being 1; 0 outside the root.
    int currentDepth() const;

private:
    QXmlContentHandler* handler;
    int maxDepth;
    int depth = 0;
    bool refused = false;
};
