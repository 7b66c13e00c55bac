#include "XvfbServer.h"

#include <QElapsedTimer>

XvfbServer::XvfbServer(int width, int height, int depth)
{
    // -displayfd: the server picks a free display and writes its number once it is ready.
    server.start(QStringLiteral("Xvfb"),
                 {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                  QStringLiteral("0"), QStringLiteral("%1x%2x%3").arg(width).arg(height).arg(depth),
                  QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    // Long waits for the server to start and be ready: a machine busy with other work has taken
    // more than twenty seconds, and a server that is ready ends the wait at once.
    if (!server.waitForStarted(60000))
        return;
    QElapsedTimer clock;
    clock.start();
    while (!server.canReadLine() && clock.elapsed() < 60000
           && server.state() == QProcess::Running)
        server.waitForReadyRead(100);
    const QByteArray line = server.readLine().trimmed();
    bool isNumber = false;
    line.toInt(&isNumber);
    if (isNumber)
        displayName = QLatin1Char(':') + QString::fromLatin1(line);
}

XvfbServer::~XvfbServer()
{
    if (server.state() == QProcess::NotRunning)
        return;
    server.terminate();
    if (!server.waitForFinished(10000))
        server.kill();
    server.waitForFinished(10000);
}

QString XvfbServer::display() const
{
    return displayName;
}

qint64 XvfbServer::processId() const
{
    return server.processId();
}
