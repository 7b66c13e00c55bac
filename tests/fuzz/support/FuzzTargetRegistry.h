#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

// The fuzz targets compiled into a program, by name. Each file below tests/fuzz/targets defines
// one target with OSTREL_FUZZ_TARGET; a libFuzzer program holds one of them, the corpus replay
// test holds them all.
class FuzzTargetRegistry
{
public:
    // A target: hands the bytes to one engine loader, exactly as a file of that kind.
    using Target = void (*)(const QByteArray& data);

    // Files the target under the name; called by OSTREL_FUZZ_TARGET before main.
    FuzzTargetRegistry(const char* name, Target target);

    // Every target of the program, by name.
    static const QMap<QString, Target>& targets();

private:
    static QMap<QString, Target>& table();
};

// Defines the fuzz target `name`: the body reads the input from `data` (a QByteArray).
#define OSTREL_FUZZ_TARGET(name)                                                               \
    static void fuzzTarget_##name(const QByteArray& data);                                     \
    static const FuzzTargetRegistry fuzzTargetRegistration_##name(#name, fuzzTarget_##name);   \
    static void fuzzTarget_##name(const QByteArray& data)
