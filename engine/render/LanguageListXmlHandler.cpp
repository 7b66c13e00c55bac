/*
 * Loads languages while the list is being parsed: each accepted start tag runs a complete second
 * parse, of that language's string file, before the list goes on. The new Language belongs to this
 * code until the parse succeeds and it is handed to the TextManager.
 */
#include "engine/render/LanguageListXmlHandler.h"

#include "engine/render/Language.h"
#include "engine/render/StringXmlHandler.h"
#include "engine/render/TextManager.h"

LanguageListXmlHandler::LanguageListXmlHandler() = default;

LanguageListXmlHandler::~LanguageListXmlHandler() = default;

bool LanguageListXmlHandler::startElement(const QString&, const QString&, const QString& qName,
                                          const QXmlAttributes& attrs)
{
    if (state == "top" && qName == "language")
        loadLanguage(attrs);
    return true;
}

bool LanguageListXmlHandler::endElement(const QString&, const QString&, const QString& qName)
{
    if (state == "language" && qName == "language")
        state = "top";
    return true;
}

void LanguageListXmlHandler::loadLanguage(const QXmlAttributes& attrs)
{
    const QString id = readString("id", attrs, true, QString());
    const QString file = readString("file", attrs, true, QString());
    // A skipped element leaves the state at "top", so its end tag has no effect and the next
    // language is still read. The lookup comes before the string file is opened, so a known id
    // costs no parse.
    if (id.isEmpty() || file.isEmpty() || TextManager::getLanguage(id))
        return;
    Language* language = new Language(id);
    StringXmlHandler strings(language);
    if (strings.parse(file, fromPack, false))
        TextManager::addLanguage(language);
    else
        delete language;
    // Set after a failed parse as well: the element is open either way, and endElement returns to
    // "top" when it closes.
    state = "language";
}

XmlElementNames LanguageListXmlHandler::elementNames() const
{
    return {{"language", {"id", "file"}}};
}
