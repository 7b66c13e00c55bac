// A scrambled file on disk: read whole through the scrambled device, then parsed as an XML
// file through the scrambled layer, as the player file is read.
#include "FuzzEnvironment.h"
#include "FuzzTargetRegistry.h"

#include "engine/core/FileListHandler.h"
#include "engine/core/ScrambledFileDevice.h"

OSTREL_FUZZ_TARGET(scrambled_file)
{
    const QString path = FuzzEnvironment::diskFile(data, QStringLiteral("scrambled"));
    ScrambledFileDevice device(path);
    if (device.open(QIODevice::ReadOnly))
        device.readAll();
    device.close();
    FileListHandler reader;
    reader.parse(path, false, true);
}
