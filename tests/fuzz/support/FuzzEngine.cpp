#include "FuzzEngine.h"

#include "engine/gui/GUIManager.h"
#include "engine/particles/ParticleSystemRegistry.h"
#include "engine/render/SpriteManager.h"
#include "engine/render/TextManager.h"
#include "engine/render/TextureManager.h"

FuzzEngine::FuzzEngine()
{
    TextureManager::create(true);
    SpriteManager::create();
    TextManager::create();
    GUIManager::create();
    ParticleSystemRegistry::init();
}

// Widgets and sprites let go of their sprites, fonts and textures before those go.
FuzzEngine::~FuzzEngine()
{
    GUIManager::destroy();
    ParticleSystemRegistry::shutdown();
    TextManager::destroy();
    SpriteManager::destroy();
    TextureManager::destroy();
}
