/*
 * Keeps one platform object behind a static pointer and forwards the static calls to it. create()
 * has to run before the forwarding calls can reach a platform, and destroy() ends that until
 * create() runs again.
 */
#include "engine/core/PlatformManager.h"

#include "engine/core/LinuxPlatform.h"

#include <cstdint>
#include <cstring>

PlatformManager* PlatformManager::manager = nullptr;

PlatformManager::PlatformManager(Platform* platform)
    : platform(platform)
{
}

PlatformManager::~PlatformManager()
{
    delete platform;
}

bool PlatformManager::create()
{
    if (manager)
        return false;
    manager = new PlatformManager(new LinuxPlatform);
    return true;
}

void PlatformManager::destroy()
{
    delete manager;
    // Without this reset the forwarding calls would use a deleted object and create() would refuse
    // to run.
    manager = nullptr;
}

bool PlatformManager::setDisplayMode(bool fullScreen, int width, int height, int bitsPerPixel)
{
    return manager && manager->platform->setDisplayMode(fullScreen, width, height, bitsPerPixel);
}

bool PlatformManager::restoreDisplayMode()
{
    return manager && manager->platform->restoreDisplayMode();
}

QGLContext* PlatformManager::createGLContext(const QGLFormat& format, bool fullScreen, int width,
                                             int height)
{
    if (!manager)
        return nullptr;
    return manager->platform->createGLContext(format, fullScreen, width, height);
}

QString PlatformManager::userName()
{
    if (!manager)
        return QString();
    return manager->platform->userName();
}

bool PlatformManager::isBigEndian()
{
    const std::uint16_t one = 1;
    unsigned char first = 0;
    // Copies the byte at the lowest address: 1 is stored as 01 00 on a little-endian processor,
    // giving false, and as 00 01 on a big-endian one, giving true.
    std::memcpy(&first, &one, 1);
    return first != 1;
}
