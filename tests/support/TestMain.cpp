// The main of every test program: a QApplication (widgets, scripts and images need one), the
// offscreen platform unless the test run chose another, one drawing thread, PhysicsFS started
// once per process, and the libraries' process-wide tables made before the leak checker watches.
#include "platform/d3d9/DrawQueue.h"
#include "support/LibraryTables.h"

#include <QApplication>
#include <QtGlobal>
#include <gtest/gtest.h>
#include <physfs.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Tests take frames as fast as they need them: the frame loop and the software device's
    // presents run unpaced unless the run sets OSTREL_UNPACED=0 (the program runs clear it).
    if (qEnvironmentVariableIsEmpty("OSTREL_UNPACED"))
        qputenv("OSTREL_UNPACED", "1");
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    makeLibraryTablesUnchecked();
    // The tests draw small frames: one drawing thread spares the machine the other threads'
    // waits, which add up when many tests run side by side. Tests of the threads set their own.
    DrawQueue::setThreadCount(1);
    if (PHYSFS_init(argv[0]) == 0)
        return 2;
    const int result = RUN_ALL_TESTS();
    PHYSFS_deinit();
    return result;
}
