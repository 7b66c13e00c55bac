#pragma once

#include <QProcess>
#include <QString>

// An X server of its own for one test: Xvfb with one screen of the given size and depth, on a
// display number it chooses itself among the free ones. It stops when the object is deleted.
class XvfbServer
{
public:
    // Starts the server and waits (up to 20 s) until it accepts clients.
    XvfbServer(int width, int height, int depth);
    // Stops the server.
    ~XvfbServer();

    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // The display name (":3"); empty when the server did not start.
    QString display() const;

    // The server's process id (for the benchmark that reads its processor time); 0 when it
    // does not run.
    qint64 processId() const;

private:
    QProcess server;
    QString displayName;
};
