// A language list; the string files it names come from the game's pack.
#include "FuzzEngine.h"
#include "FuzzEnvironment.h"
#include "FuzzTargetRegistry.h"

#include "engine/render/TextManager.h"

OSTREL_FUZZ_TARGET(language_list)
{
    FuzzEngine engine;
    TextManager::loadLanguageList(FuzzEnvironment::packFile(data), true);
}
