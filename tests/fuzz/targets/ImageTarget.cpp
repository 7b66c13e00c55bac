// An image file of any format Qt reads, loaded as textures are.
#include "FuzzEnvironment.h"
#include "FuzzTargetRegistry.h"

#include "engine/core/Helpers.h"

#include <QImage>

#include <memory>

OSTREL_FUZZ_TARGET(image)
{
    std::unique_ptr<QImage> image(loadImage(FuzzEnvironment::packFile(data, "image"), true));
}
