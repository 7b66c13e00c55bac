#pragma once

#include "CoreTestFiles.h"

// A test with a temporary folder in which it writes the files it reads.
class FolderFileTest : public TemporaryFolderTest
{
protected:
    // Writes the file into the folder and returns its path.
    QString writeFile(const QString& name, const QByteArray& text)
    {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(text) == text.size()) << name.toStdString();
        return file.fileName();
    }
};
