#include "FuzzEngine.h"

#include "FuzzKeptEngine.h"

#include "engine/gui/GUIManager.h"
#include "engine/particles/ParticleSystemRegistry.h"
#include "engine/render/SpriteManager.h"
#include "engine/render/TextManager.h"
#include "engine/render/TextureManager.h"

// Managers kept by an earlier target of the program would otherwise stay, with what they hold.
FuzzEngine::FuzzEngine()
{
    FuzzKeptEngine::shutdown();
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
