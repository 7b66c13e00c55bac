// A string file, named by a language list as the game's are, with the game's fonts loaded so
// that its blocks find them; every string of the language is then looked up.
#include "FuzzEnvironment.h"
#include "FuzzKeptEngine.h"
#include "FuzzTargetRegistry.h"

#include "engine/render/Language.h"
#include "engine/render/TextManager.h"

OSTREL_FUZZ_TARGET(string_table)
{
    FuzzKeptEngine engine;
    engine.keepFontList(QStringLiteral("xml/font_list.xml"));
    const QString strings = FuzzEnvironment::packFile(data, QStringLiteral("strings.xml"));
    const QByteArray list = "<languages><language id=\"fuzz\" file=\"" + strings.toUtf8()
                            + "\"/></languages>";
    TextManager::loadLanguageList(FuzzEnvironment::packFile(list, QStringLiteral("languages.xml")),
                                  true);
    TextManager::setLanguage(QStringLiteral("fuzz"));
}
