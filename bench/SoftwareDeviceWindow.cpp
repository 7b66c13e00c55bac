/*
 * Brings up the render facade before the texture manager and the window, and stops at once when
 * the facade cannot be made.
 */
#include "SoftwareDeviceWindow.h"

#include "BenchScene.h"
#include "engine/render/RenderManager.h"
#include "engine/render/TextureManager.h"

namespace bench {

bool openSoftwareDeviceWindow()
{
    if (!RenderManager::create(RenderManager::Direct3D9))
        return false;
    TextureManager::create(false);
    return RenderManager::createWindow(DisplaySettings(frameWidth, frameHeight, 32, false),
                                       nullptr);
}

void closeSoftwareDeviceWindow()
{
    // Teardown runs in the reverse order of creation.
    TextureManager::destroy();
    RenderManager::destroy();
}

} // namespace bench
