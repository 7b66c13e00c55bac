// An engine config file read into a record, as Mage::loadConfig reads the game's config.
#include "FuzzEnvironment.h"
#include "FuzzTargetRegistry.h"

#include "engine/ConfigXmlHandler.h"
#include "engine/EngineConfig.h"

OSTREL_FUZZ_TARGET(engine_config)
{
    EngineConfig config;
    ConfigXmlHandler reader(&config);
    reader.parse(FuzzEnvironment::diskFile(data, QStringLiteral("config.xml")), false, false);
}
