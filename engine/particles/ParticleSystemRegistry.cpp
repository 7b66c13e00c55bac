#include "engine/particles/ParticleSystemRegistry.h"

#include "engine/core/ContentErrors.h"
#include "engine/core/ListedFiles.h"
#include "engine/core/NamedTable.h"
#include "engine/gui/LoaderRegistration.h"
#include "engine/particles/ParticleLayerLoader.h"
#include "engine/particles/ParticlePanelLoader.h"
#include "engine/particles/ParticleSystemInfo.h"
#include "engine/particles/ParticleXmlHandler.h"

namespace {

NamedTable<ParticleSystemInfo>* table = nullptr;

} // namespace

void ParticleSystemRegistry::init()
{
    if (table)
        return;
    table = new NamedTable<ParticleSystemInfo>;
    registerWidgetLoaders();
}

// The GUI manager keeps the first loader of a name; a loader it did not take (no manager, or
// the name taken by an earlier init) is deleted here.
void ParticleSystemRegistry::registerWidgetLoaders()
{
    registerNewLoaders({new ParticlePanelLoader(), new ParticleLayerLoader()});
}

void ParticleSystemRegistry::loadFileList(const QString& listFile, bool fromPack)
{
    if (!table)
        return;
    loadListedFiles(listFile, fromPack,
                    [fromPack](const QString& file) { loadFile(file, fromPack); });
}

// Descriptions over the pool or the nesting limit are taken out again once the file is read, so
// that a file broken part-way is checked as well.
void ParticleSystemRegistry::loadFile(const QString& file, bool fromPack)
{
    if (!table)
        return;
    const QStringList before = table->names();
    ParticleXmlHandler reader(table);
    reader.parse(file, fromPack, false);
    for (const QString& id : table->names().mid(before.size()))
        if (!fitsLimits(table->value(id), file))
            delete table->take(id);
}

ParticleSystemInfo* ParticleSystemRegistry::find(const QString& id)
{
    return table ? table->value(id) : nullptr;
}

bool ParticleSystemRegistry::add(ParticleSystemInfo* info)
{
    if (!table || !info || table->contains(info->id()) || !fitsLimits(info, QString()))
        return false;
    return table->insert(info->id(), info);
}

bool ParticleSystemRegistry::remove(const QString& id)
{
    if (!table || !table->contains(id))
        return false;
    delete table->take(id);
    return true;
}

QStringList ParticleSystemRegistry::getIds()
{
    return table ? table->names() : QStringList();
}

void ParticleSystemRegistry::shutdown()
{
    delete table;
    table = nullptr;
}

// The nesting is checked first: the pool count recurses once per level.
bool ParticleSystemRegistry::fitsLimits(const ParticleSystemInfo* info, const QString& file)
{
    QString excess;
    if (info->emitterDepth(MaxEmitterDepth + 1) > MaxEmitterDepth)
        excess = QString("would nest emitters deeper than %1 levels").arg(MaxEmitterDepth);
    else if (info->poolSize(MaxPoolSize + 1) > MaxPoolSize)
        excess = QString("would hold more than %1 emitters and particles").arg(MaxPoolSize);
    else
        return true;
    reportContentError(
        __FILE__, __LINE__,
        QString("%1: the particle system \"%2\" %3; it is not registered")
            .arg(file.isEmpty() ? QStringLiteral("(added)") : file, info->id(), excess));
    return false;
}
