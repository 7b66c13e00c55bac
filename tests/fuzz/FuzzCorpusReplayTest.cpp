// Replays the kept corpus of every fuzz target (tests/fuzz/corpus/<name>/) through the target,
// in this build with its sanitizers: inputs that once made a loader crash, hang or run out of
// memory, and inputs that reach a loader's less common paths, must load without a fault.
#include "FuzzEnvironment.h"
#include "FuzzTargetRegistry.h"
#include "support/PackBuilder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <string>

namespace {

QString corpusFolder(const QString& target)
{
    return QCoreApplication::applicationDirPath() + "/fuzz-corpus/" + target;
}

class FuzzCorpusReplay : public testing::TestWithParam<QString>
{
protected:
    static void SetUpTestSuite() { FuzzEnvironment::start(gamePackPath()); }
    static void TearDownTestSuite() { FuzzEnvironment::stop(); }
};

TEST_P(FuzzCorpusReplay, EveryKeptInputLoadsWithoutAFault)
{
    const QDir folder(corpusFolder(GetParam()));
    const QStringList inputs = folder.entryList(QDir::Files, QDir::Name);
    ASSERT_FALSE(inputs.isEmpty()) << "no kept input in " << folder.path().toStdString();
    const FuzzTargetRegistry::Target target = FuzzTargetRegistry::targets().value(GetParam());
    for (const QString& input : inputs) {
        SCOPED_TRACE(input.toStdString());
        QFile file(folder.filePath(input));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        target(file.readAll());
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzCorpusReplay,
                         testing::ValuesIn(FuzzTargetRegistry::targets().keys()),
                         [](const testing::TestParamInfo<QString>& info) {
                             return info.param.toStdString();
                         });

} // namespace
