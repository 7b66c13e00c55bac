#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

class ParticleSystemInfo;

// The process-wide table of particle-system descriptions by id, in the order they were read,
// filled from the particle files that a file list names. The first description of an id wins,
// across files too. Every static call does nothing and returns null, false or an empty list
// before init and after shutdown.
//
// A running system keeps every emitter and particle its description can have alive at once in
// pools made when it starts, and nested emitters multiply their counts. A description whose
// pools would hold more than MaxPoolSize emitters and particles in all is refused, with a log
// line naming its file and id; so is one whose emitters nest deeper than MaxEmitterDepth.
class ParticleSystemRegistry
{
public:
    // The most emitters and particles one running system may hold in its pools. The sample
    // effects hold a few hundred; at a few hundred bytes an item, the limit keeps one system
    // in the tens of megabytes, so that a mistyped or hostile count cannot exhaust memory.
    static constexpr quint64 MaxPoolSize = 100000;

    // The most levels that emitters may nest, a top-level emitter being level 1. The sample
    // effects nest two, and a real one rarely more than three (sparks that trail smoke). A
    // running system recurses through a few calls per level when it is built, updated and
    // drawn: in a sanitized build the 254 levels that the XML reader's limit lets a file nest
    // need over 256 KB of stack, more than a small thread has, while 32 run within 64 KB.
    static constexpr int MaxEmitterDepth = 32;

    // Makes the table once (later calls do nothing) and registers the widget loaders of the
    // particle panel and layer with the GUI manager.
    static void init();

    // Reads the file list (engine default "xml/particles.xml") from the pack or from disk and
    // loads each particle file it names, in list order, with the same flag.
    static void loadFileList(const QString& listFile, bool fromPack);

    // Reads one particle file, adding each description whose id is not registered yet.
    static void loadFile(const QString& file, bool fromPack);

    // The description of the id, or null.
    static ParticleSystemInfo* find(const QString& id);

    // Registers info under its id and takes ownership; false, storing nothing and leaving info
    // to the caller, for a null description, an id already registered or one over the pool or
    // the nesting limit.
    static bool add(ParticleSystemInfo* info);

    // Deletes the description of the id with its emitter descriptions; false for an unknown id.
    static bool remove(const QString& id);

    // The ids of all descriptions, in the order they were registered.
    static QStringList getIds();

    // Deletes every description and the table.
    static void shutdown();

private:
    static void registerWidgetLoaders();
    static bool fitsLimits(const ParticleSystemInfo* info, const QString& file);
};
