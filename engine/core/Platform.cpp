/*
 * Gives platforms a default context factory that uses only the format.
 */
#include "engine/core/Platform.h"

#include <QGLContext>

Platform::~Platform() = default;

QGLContext* Platform::createGLContext(const QGLFormat& format, bool, int, int)
{
    return new QGLContext(format);
}
