#pragma once

// Shared set-up of the particle tests: a record of logged lines, and the software device with
// a texture manager that reads from the mounted pack, beside an initialised particle registry.

#include "engine/core/Logger.h"
#include "engine/particles/ParticleSystemRegistry.h"
#include "engine/render/SpriteFixture.h"

#include <QStringList>

// Opens the logger for its lifetime and keeps every line logged meanwhile.
class LoggedLines
{
public:
    LoggedLines()
    {
        EXPECT_TRUE(Logger::open(QString(), false));
        QObject::connect(Logger::instance(), &Logger::logMessage,
                         [this](const QString& line) { lines << line; });
    }
    ~LoggedLines() { Logger::close(); }
    LoggedLines(const LoggedLines&) = delete;
    LoggedLines& operator=(const LoggedLines&) = delete;

    QStringList lines;
};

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
