#pragma once

// The engine's services that loaders fill, made fresh for one input and deleted with everything
// the input loaded: the texture, sprite, text and GUI managers and the particle registry (whose
// widget loaders join the GUI manager's). The render facade of FuzzEnvironment stays. Managers
// that FuzzKeptEngine keeps are deleted first.
class FuzzEngine
{
public:
    FuzzEngine();
    ~FuzzEngine();

    FuzzEngine(const FuzzEngine&) = delete;
    FuzzEngine& operator=(const FuzzEngine&) = delete;
};
