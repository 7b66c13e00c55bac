/*
 * Selects OpenAL Soft's output through environment variables, either by driver name or by a
 * generated configuration file.
 */
#include "support/OpenALOutput.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

void useOpenALNullDevice()
{
    qputenv("ALSOFT_DRIVERS", "null");
}

void useNoOpenALDriver()
{
    qputenv("ALSOFT_DRIVERS", "no_such_driver");
}

QString useOpenALWaveFile()
{
    static QTemporaryDir folder;
    // The initialiser runs once per process, so later calls return the same path without setting
    // the environment again.
    static const QString wavePath = [] {
        const QString path = folder.filePath("out.wav");
        const QString configPath = folder.filePath("alsoft.conf");
        QFile config(configPath);
        if (config.open(QIODevice::WriteOnly | QIODevice::Text)) {
            config.write("[general]\ndrivers=wave\nchannels=mono\nsample-type=int16\n"
                         "frequency=44100\n[wave]\nfile=" + QFile::encodeName(path) + "\n");
        }
        qputenv("ALSOFT_CONF", QFile::encodeName(configPath));
        // A driver list in the environment would take precedence over the drivers entry in the
        // file.
        qunsetenv("ALSOFT_DRIVERS");
        return path;
    }();
    return wavePath;
}
