// The libFuzzer entry of a fuzz program: the program holds exactly one target (see
// FuzzTargetRegistry), which receives every input. Qt runs on the offscreen platform; the game's
// pack is looked for beside the program's folder, as the build puts it.
#include "FuzzEnvironment.h"
#include "FuzzTargetRegistry.h"

#include <QApplication>
#include <QtGlobal>
#include <physfs.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

FuzzTargetRegistry::Target target = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Lives as long as the process: libFuzzer never returns to a point where it could go.
    new QApplication(*argc, *argv);
    if (PHYSFS_init((*argv)[0]) == 0 || FuzzTargetRegistry::targets().size() != 1)
        std::abort();
    target = FuzzTargetRegistry::targets().first();
    FuzzEnvironment::start(QCoreApplication::applicationDirPath() + "/../done.yay");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    target(QByteArray::fromRawData(reinterpret_cast<const char*>(data), int(size)));
    return 0;
}
