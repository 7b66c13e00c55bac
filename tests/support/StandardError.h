#pragma once

// What a piece of code writes to standard error, for tests of what the program says there.

#include <QByteArray>

#include <cstdio>
#include <functional>
#include <unistd.h>

// What the body writes to standard error (at most a pipe's worth). A pipe, since a file would
// meet the file-size limit of a test that sets one.
inline QByteArray standardErrorOf(const std::function<void()>& body)
{
    int capture[2];
    if (pipe(capture) != 0)
        return "no capture";
    std::fflush(stderr);
    const int standardError = dup(2);
    dup2(capture[1], 2);
    close(capture[1]);
    body();
    std::fflush(stderr);
    dup2(standardError, 2);
    close(standardError);
    QByteArray said;
    char buffer[512];
    for (ssize_t n; (n = read(capture[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, int(n));
    close(capture[0]);
    return said;
}
