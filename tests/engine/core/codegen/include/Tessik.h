#pragma once

// The engine header that generated constant definitions include: what they use of the engine.
#include "engine/core/Constant.h"
#include "engine/core/Settings.h"

#include <QString>

#include <cstddef>
