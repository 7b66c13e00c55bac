// The main of the test programs that make the engine. The engine makes the Qt application
// object itself and can be made once per process, so this main makes none, and when more
// than one test is selected it runs each in a process of its own (this program again, with a
// filter naming one test), reporting the failures of all. CTest runs every test on its own
// anyway; this keeps running the program by hand right.
#include "platform/d3d9/DrawQueue.h"
#include "support/LibraryTables.h"

#include <QByteArray>
#include <QtGlobal>
#include <gtest/gtest.h>
#include <physfs.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

const char* const childVariable = "OSTREL_ENGINE_TEST_CHILD";

// The full names of the tests the filter of this run selects, read from the program's own
// --gtest_list_tests output.
std::vector<std::string> selectedTests(const std::string& program, const std::string& filter)
{
    std::vector<std::string> names;
    const std::string command = "'" + program + "' --gtest_list_tests '--gtest_filter=" + filter
                                + "' 2>/dev/null";
    FILE* list = popen(command.c_str(), "r");
    if (!list)
        return names;
    std::string suite;
    char buffer[1024];
    while (std::fgets(buffer, sizeof buffer, list)) {
        std::string line(buffer);
        line = line.substr(0, line.find_first_of("#\n"));
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        if (line.empty())
            continue;
        if (line[0] != ' ')
            suite = line;
        else
            names.push_back(suite + line.substr(line.find_first_not_of(' ')));
    }
    pclose(list);
    return names;
}

// Runs one test in a child process; true when it passed.
bool runAlone(const std::string& program, const std::string& test)
{
    const pid_t child = fork();
    if (child == 0) {
        setenv(childVariable, "1", 1);
        const std::string filter = "--gtest_filter=" + test;
        execl(program.c_str(), program.c_str(), filter.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child)
        return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

int runEachAlone(const std::string& program, const std::vector<std::string>& tests)
{
    std::vector<std::string> failed;
    for (const std::string& test : tests)
        if (!runAlone(program, test))
            failed.push_back(test);
    std::printf("[ processes ] %zu tests, each in its own process; %zu failed\n", tests.size(),
                failed.size());
    for (const std::string& test : failed)
        std::printf("[  FAILED  ] %s\n", test.c_str());
    return failed.empty() ? 0 : 1;
}

// Whether the filter names a single test, as CTest's runs do: that test runs in this process
// without listing the tests first, which would start the program once more.
bool namesOneTest(const std::string& filter)
{
    return !filter.empty() && filter.find_first_of("*?:-") == std::string::npos;
}

// The path of this program.
std::string programPath()
{
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    return length > 0 ? std::string(path, size_t(length)) : std::string();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Tests take frames as fast as they need them: the frame loop and the software device's
    // presents run unpaced unless the run sets OSTREL_UNPACED=0 (the program runs clear it).
    if (qEnvironmentVariableIsEmpty("OSTREL_UNPACED"))
        qputenv("OSTREL_UNPACED", "1");
    testing::InitGoogleTest(&argc, argv);
    if (!qEnvironmentVariableIsSet(childVariable) && !testing::GTEST_FLAG(list_tests)
        && !namesOneTest(testing::GTEST_FLAG(filter))) {
        const std::string program = programPath();
        const std::vector<std::string> tests =
            selectedTests(program, testing::GTEST_FLAG(filter));
        if (tests.size() > 1)
            return runEachAlone(program, tests);
    }
    // The tests draw small frames: one drawing thread spares the machine the other threads'
    // waits, which add up when many tests run side by side.
    DrawQueue::setThreadCount(1);
    makeLibraryTablesUnchecked();
    if (PHYSFS_init(argv[0]) == 0)
        return 2;
    const int result = RUN_ALL_TESTS();
    PHYSFS_deinit();
    return result;
}
