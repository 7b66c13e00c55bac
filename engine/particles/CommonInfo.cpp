/*
 * Owns the affector descriptions in its list and deletes them with itself; one detached by
 * removeAffector() is the caller's to delete from then on.
 */
#include "engine/particles/CommonInfo.h"

#include "engine/particles/AffectorInfo.h"
#include "engine/particles/ParticleEnums.h"

CommonInfo::CommonInfo()
    : createCondition(CREATE_INSTANTLY), positionType(POSITION_RELATIVE)
{
}

CommonInfo::~CommonInfo()
{
    qDeleteAll(affectorInfos);
}

void CommonInfo::addAffector(AffectorInfo* affector)
{
    if (affector)
        affectorInfos.append(affector);
}

void CommonInfo::removeAffector(AffectorInfo* affector)
{
    affectorInfos.removeOne(affector);
}
