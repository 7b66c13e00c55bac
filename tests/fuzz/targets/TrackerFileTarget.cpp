// A tracker file read at start, used, and written back at shutdown, as a run of the game does.
#include "FuzzEnvironment.h"
#include "FuzzTargetRegistry.h"

#include "engine/core/ResourceTracker.h"

OSTREL_FUZZ_TARGET(tracker_file)
{
    ResourceTracker::init(FuzzEnvironment::diskFile(data, QStringLiteral("tracker.xml")));
    ResourceTracker::markDeclared(QStringLiteral("sprite"), QStringLiteral("fuzz"));
    ResourceTracker::markUsed(QStringLiteral("sprite"), QStringLiteral("fuzz"));
    ResourceTracker::shutdown();
}
