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
// short-lived one here.
void makeScriptTables()
{
    int argc = 1;
    char name[] = "tests";
    char* argv[] = {name, nullptr};
    std::optional<QCoreApplication> application;
    if (QCoreApplication::instance() == nullptr)
        application.emplace(argc, argv);
    QScriptEngine firstEngine;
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
