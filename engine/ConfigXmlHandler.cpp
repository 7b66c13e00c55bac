/*
 * Fills the config record while the parser walks the file, with the inherited state holding either
 * "top" or the name of the known element now open. Values are read only at "top", through the
 * accessor table that EngineConfig also saves from.
 */
#include "engine/ConfigXmlHandler.h"

#include "engine/EngineConfig.h"

ConfigXmlHandler::ConfigXmlHandler(EngineConfig* config)
    : config(config)
{
}

bool ConfigXmlHandler::startElement(const QString&, const QString&, const QString& qName,
                                    const QXmlAttributes& attrs)
{
    if (state == "top" && readField(qName, attrs))
        state = qName;
    return true;
}

bool ConfigXmlHandler::endElement(const QString&, const QString&, const QString& qName)
{
    // Only the element that set the state resets it: an id closing inside data leaves the state at
    // "data".
    if (state != "top" && state == qName)
        state = "top";
    return true;
}

bool ConfigXmlHandler::readField(const QString& qName, const QXmlAttributes& attrs)
{
    for (const EngineConfig::FileField& field : EngineConfig::fileFields) {
        if (qName == QLatin1String(field.element)) {
            const QString current = (config->*field.get)();
            (config->*field.set)(readString(field.attribute, attrs, true, current));
            return true;
        }
    }
    if (qName == QLatin1String(EngineConfig::windowElement)) {
        config->setWindowSize(
            readUInt2(EngineConfig::windowAttribute, attrs, true, config->windowSize()));
        return true;
    }
    return false;
}
