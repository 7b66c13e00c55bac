#pragma once

#include "engine/core/XmlHandler.h"

class EngineConfig;

// Reads an engine config file into a record: each of the ten elements id, data, widgets,
// sprite_cache, font_list, languages, particle_list, sound_infos, sound_cache and window sets
// its field from its one attribute. A missing or empty attribute keeps the field's value, as
// does a window size that is not "(w, h)" of two unsigned numbers. Elements inside one of the
// ten, and every other element, the root included, are ignored; an element given twice takes
// its last value.
class ConfigXmlHandler : public XmlHandler
{
public:
    // A reader that fills config (not owned), which must outlive the parse.
    explicit ConfigXmlHandler(EngineConfig* config);

    bool startElement(const QString& namespaceURI, const QString& localName,
                      const QString& qName, const QXmlAttributes& attrs) override;
    bool endElement(const QString& namespaceURI, const QString& localName,
                    const QString& qName) override;

private:
    // Reads the element's value into the record; false when qName is none of the ten.
    bool readField(const QString& qName, const QXmlAttributes& attrs);

    EngineConfig* config;
};
