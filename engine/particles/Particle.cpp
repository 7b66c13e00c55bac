#include "engine/particles/Particle.h"

#include "engine/particles/Affector.h"
#include "engine/particles/AffectorInfo.h"
#include "engine/particles/Emitter.h"
#include "engine/particles/ParticleEnums.h"
#include "engine/particles/ParticleInfo.h"
#include "engine/render/RenderManager.h"
#include "engine/render/TextureManager.h"

#include <cmath>
#include <utility>

namespace {

// Angles smaller than this draw without a rotation.
constexpr float MinimumAngle = 0.000001f;

} // namespace

Particle::Particle(ParticleInfo* info, Emitter* emitter)
    : info(info), emitter(emitter)
{
    affectorList.reserve(info->affectors().size());
    for (AffectorInfo* affectorInfo : info->affectors())
        if (Affector* affector = affectorInfo->createForParticle(this))
            affectorList.append(affector);
}

Particle::~Particle()
{
    qDeleteAll(affectorList);
}

void Particle::start()
{
    const Float4 area = info->getInitialPosition();
    const float x = FloatRange{area.x, area.z}.random();
    const float y = FloatRange{area.y, area.w}.random();
    pos = Float2{x, y};
    lifeLeft = info->getLifeTime().random();
    rgba = info->getColour();
    size = info->getScale();
    degrees = info->getAngle();
    for (Affector* affector : affectorList)
        affector->start();
}

void Particle::update(float dt)
{
    // Read through the constant list: the changeable one checks at every step whether it must
    // copy its items first.
    for (Affector* affector : std::as_const(affectorList))
        affector->update(dt);
    lifeLeft -= dt;
}

// A global particle is translated from where its emitter is drawn, so that it lands on its own
// position whatever kinds the emitters above it are.
void Particle::draw()
{
    const QString& texture = info->getTexture();
    if (texture.isEmpty())
        return;
    const Float2 textureSize = TextureManager::getTextureSize(texture);
    RenderManager::pushMatrix();
    TextureManager::bindTexture(texture);
    RenderManager::setColor(rgba);
    if (info->getPositionType() == POSITION_GLOBAL) {
        const Float2 origin = emitter->drawnPosition();
        RenderManager::translate(pos.x - origin.x, pos.y - origin.y, 0.0f);
    } else {
        RenderManager::translate(pos.x, pos.y, 0.0f);
    }
    RenderManager::scale(size.x, size.y, 0.0f);
    if (std::fabs(degrees) >= MinimumAngle)
        RenderManager::rotate(degrees, 0.0f, 0.0f, -1.0f);
    const float halfWidth = textureSize.x / 2.0f;
    const float halfHeight = textureSize.y / 2.0f;
    RenderManager::drawQuad(Float2{-halfWidth, -halfHeight}, Float2{halfWidth, halfHeight});
    RenderManager::popMatrix();
}

ParticleSystem* Particle::particleSystem() const
{
    return emitter ? emitter->particleSystem() : nullptr;
}
