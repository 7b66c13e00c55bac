#pragma once

// Shared set-up of the engine singleton's tests: each test makes the engine (which makes the
// application object; one engine a process) with the Direct3D 9 back-end, OpenAL's null
// device and a per-user data directory of its own, and shuts it down at its end.

#include "engine/Mage.h"
#include "engine/render/D3D9RenderSystem.h"
#include "engine/render/RenderManager.h"
#include "platform/d3d9/D3D9.h"
#include "support/MountedPack.h"
#include "support/OpenALOutput.h"

#include <QApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

class EngineTest : public testing::Test
{
protected:
    void SetUp() override
    {
        dataHome = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(dataHome->isValid());
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome->path()));
        useOpenALNullDevice();
        ASSERT_NE(createEngine(), nullptr);
    }

    void TearDown() override
    {
        if (Mage::config() && Mage::config()->isLoaded())
            Mage::unloadResources();
        Mage::shutdown();
        FrameClock::setTimeSource(nullptr);
        pack.reset();
    }

    // Mounts a pack (the path of an archive, or files to pack) for the rest of the test.
    template <typename Source>
    void mountPack(const Source& source)
    {
        pack = std::make_unique<MountedPack>(source);
        ASSERT_TRUE(pack->isMounted());
    }

    // Mounts done.yay and loads its resource lists as the game does, with the test's data
    // home as the data directory; the test's end unloads them.
    void loadGameResources()
    {
        mountGamePack();
        loadMountedResources();
    }

    // Mounts done.yay for the rest of the test.
    void mountGamePack() { mountPack(gamePackPath()); }

    // Loads the resource lists of the mounted packs as the game does, with the test's data
    // home as the data directory; the test's end unloads them.
    void loadMountedResources()
    {
        Mage::config()->setDataPath(dataHome->path());
        ASSERT_TRUE(Mage::loadResources(true));
    }

    // Makes the engine as the game does: no log, Direct3D 9, 10 effect sources, 2 music
    // streams, no tracker file, resources from the pack.
    static Mage* createEngine()
    {
        static int argc = 1;
        static char name[] = "engine_tests";
        static char* argv[] = {name, nullptr};
        return Mage::create(argc, argv, "none", 1, 10, 2, "none", true);
    }

    // Opens the render window, windowed, at the size.
    static void openWindow(int width = 1024, int height = 768)
    {
        ASSERT_TRUE(RenderManager::createWindow(DisplaySettings(width, height, 32, false),
                                                nullptr));
    }

    // The render window the facade's system made.
    static QWidget* renderWindow()
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->inherits("D3D9Widget"))
                return widget;
        return nullptr;
    }

    // The frame last presented by the software device.
    static QImage presentedFrame()
    {
        auto* system = static_cast<D3D9RenderSystem*>(RenderManager::getRenderSystem());
        return system && system->getDevice() ? system->getDevice()->lastPresentedFrame().copy()
                                             : QImage();
    }

    // Frame time that moves only when the test says: tick() then measures these steps.
    static qint64& fakeNanoseconds()
    {
        static qint64 now = 0;
        return now;
    }
    static void useFakeClock()
    {
        FrameClock::setTimeSource([] { return fakeNanoseconds(); });
    }
    static void advanceMilliseconds(double milliseconds)
    {
        fakeNanoseconds() += qint64(milliseconds * 1e6);
    }
    // One tick after the fake clock advanced by the milliseconds.
    static void tickAfter(double milliseconds)
    {
        advanceMilliseconds(milliseconds);
        Mage::instance()->tick();
    }

    // The per-user data directory of this test.
    QString dataDirectory() const { return dataHome->path() + "/Marrowlight/ostrel"; }

    std::unique_ptr<QTemporaryDir> dataHome;
    std::unique_ptr<MountedPack> pack;
};
