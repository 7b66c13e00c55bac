// A script-info file: story scripts with their requirements and results.
#include "FuzzEnvironment.h"
#include "FuzzTargetRegistry.h"

#include "engine/core/NamedTable.h"
#include "game/content/ScriptInfo.h"
#include "game/content/ScriptInfoReader.h"

OSTREL_FUZZ_TARGET(script_infos)
{
    NamedTable<ScriptInfo> scriptInfos;
    ScriptInfoReader reader(&scriptInfos);
    reader.parse(FuzzEnvironment::packFile(data), true, false);
}
