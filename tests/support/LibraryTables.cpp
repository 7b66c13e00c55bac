#include "support/LibraryTables.h"

#include <QCoreApplication>
#include <QScriptEngine>
#include <fontconfig/fontconfig.h>

#include <optional>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// A script engine needs an application object; a program that makes its own later gets a
// short-lived one here. The library's first collection of garbage makes a lasting allocation
// of its own as well (a test whose script makes many thousands of objects sets one off).
void makeScriptTables()
{
    int argc = 1;
    char name[] = "tests";
    char* argv[] = {name, nullptr};
    std::optional<QCoreApplication> application;
    if (QCoreApplication::instance() == nullptr)
        application.emplace(argc, argv);
    QScriptEngine firstEngine;
    firstEngine.collectGarbage();
}

} // namespace

void makeLibraryTablesUnchecked()
{
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler uncheckedAllocations;
#endif
    FcInit();
    makeScriptTables();
}
