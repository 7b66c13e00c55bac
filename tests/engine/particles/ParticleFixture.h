#pragma once

// Shared set-up of the particle tests: a record of logged lines, and the software device with
// a texture manager that reads from the mounted pack, beside an initialised particle registry.

#include "engine/particles/ParticleSystemRegistry.h"
#include "support/LoggedLines.h"
#include "support/SpriteFixture.h"

class ParticleTextureTest : public SpriteTest
{
protected:
    void SetUp() override
    {
        SpriteTest::SetUp();
        TextureManager::destroy();
        TextureManager::create(true);
        ParticleSystemRegistry::init();
    }

    void TearDown() override
    {
        ParticleSystemRegistry::shutdown();
        SpriteTest::TearDown();
    }

    LoggedLines logged;
};
