#pragma once

#include <QString>

class Platform;
class QGLContext;
class QGLFormat;

// The process-wide facade of the platform layer. It owns the Platform of this operating
// system; while it does not exist, every call that needs the platform does nothing and
// returns false, a null pointer or a null string.
class PlatformManager
{
public:
    // Makes the facade and the platform of this operating system. False, changing nothing,
    // when the facade exists already.
    static bool create();

    // Deletes the platform and the facade; nothing when the facade does not exist.
    static void destroy();

    // Switches into (fullScreen true) or out of a full-screen display mode; see Platform.
    static bool setDisplayMode(bool fullScreen, int width, int height, int bitsPerPixel);

    // Returns the display to its desktop mode; false without a platform.
    static bool restoreDisplayMode();

    // A new OpenGL context that the caller owns; null without a platform.
    static QGLContext* createGLContext(const QGLFormat& format, bool fullScreen, int width,
                                       int height);

    // The login name of the user; a null string without a platform or when it is unknown.
    static QString userName();

    // Whether the processor stores the most significant byte of a 16-bit value first. Needs no
    // platform.
    static bool isBigEndian();

private:
    explicit PlatformManager(Platform* platform);
    ~PlatformManager();
    PlatformManager(const PlatformManager&) = delete;
    PlatformManager& operator=(const PlatformManager&) = delete;

    static PlatformManager* manager;
    Platform* platform;
};
