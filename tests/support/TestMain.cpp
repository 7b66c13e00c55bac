// The main of every test program: a QApplication (widgets, scripts and images need one), the
// offscreen platform unless the test run chose another, and PhysicsFS started once per process.
#include <QApplication>
#include <QtGlobal>
#include <gtest/gtest.h>
#include <physfs.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    if (PHYSFS_init(argv[0]) == 0)
        return 2;
    const int result = RUN_ALL_TESTS();
    PHYSFS_deinit();
    return result;
}
