#pragma once

#include <QString>

class QGLContext;
class QGLFormat;

// The services that differ between operating systems: switching the display into a
// full-screen video mode and back, making the OpenGL context of the OpenGL render window and
// the login name of the user. Reached through PlatformManager.
class Platform
{
public:
    virtual ~Platform();

    // Switches the display to width x height at bitsPerPixel when fullScreen is true and
    // returns whether the display took the mode; with fullScreen false, returns the display to
    // its stored desktop mode and returns true.
    virtual bool setDisplayMode(bool fullScreen, int width, int height, int bitsPerPixel) = 0;

    // Returns the display to its stored desktop mode; true.
    virtual bool restoreDisplayMode() = 0;

    // Makes a new OpenGL context of the given format; the caller owns it. The default ignores
    // the full-screen flag and the size.
    virtual QGLContext* createGLContext(const QGLFormat& format, bool fullScreen, int width,
                                        int height);

    // The login name of the user, or a null string when it is unknown.
    virtual QString userName() = 0;
};
