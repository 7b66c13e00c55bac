// The particle layer and panel in a real widget tree: made by their loaders from a widget file,
// updated and drawn by the GUI manager on the software device, with systems that die, are
// taken out or added while the layer walks its list.
#include "RuntimeFixture.h"

#include "engine/gui/ControlsFixture.h"
#include "engine/particles/ParticleLayer.h"
#include "engine/particles/ParticlePanel.h"
#include "engine/particles/ParticleSystemRegistry.h"

#include <QPointer>

namespace {

const char* panelWidgets = R"xml(
  <widget id="auto" type="ParticlePanel"><data name="particle" value="dot_burst"/>
    <data name="pos_x" value="100"/><data name="pos_y" value="100"/></widget>
  <widget id="waiting" type="ParticlePanel"><data name="particle" value="dot_burst"/>
    <data name="auto_start" value="false"/>
    <data name="pos_x" value="300"/><data name="pos_y" value="100"/></widget>
  <widget id="empty" type="ParticlePanel"><data name="pos_x" value="500"/></widget>
  <widget id="misspelt" type="ParticlePanel"><data name="particle" value="dot_brust"/></widget>
  <widget id="layer" type="ParticleLayer"><data name="pos_x" value="30"/>
    <data name="pos_y" value="40"/></widget>
)xml";

class ParticleWidgetsTest : public ControlsTest
{
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        ParticleSystemRegistry::init();
        std::srand(1234);
        addImage("dot.png", solidImage(32, 32, qRgb(255, 255, 255)));
        mountWidgets(panelWidgets);
        registerDotBurst();
    }

    // Registers "dot_burst": one white dot that lives 0.3 s, from an emitter of 0.1 s.
    static void registerDotBurst()
    {
        auto* info = new ParticleSystemInfo("dot_burst");
        auto* emitter = new EmitterInfo(info);
        setCounts(emitter, 1, 1, 1, 0.1f);
        info->addEmitter(emitter);
        auto* particle = new ParticleInfo(emitter);
        setCounts(particle, 1, 1, 1, 0.3f);
        particle->setTexture("dot.png");
        emitter->addParticle(particle);
        ASSERT_TRUE(ParticleSystemRegistry::add(info));
    }

    void TearDown() override
    {
        ControlsTest::TearDown();
        ParticleSystemRegistry::shutdown();
    }

    // Whether anything is drawn in the 40 x 40 square around (x, y).
    static bool litAround(const QImage& frame, int x, int y)
    {
        return litPixels(frame, QRect(x - 20, y - 20, 40, 40)) > 0;
    }
};

} // namespace

TEST_F(ParticleWidgetsTest, LoadersAreRegisteredOnceAndPanelsStartAsTheirFileSays)
{
    EXPECT_TRUE(GUIManager::hasLoader("ParticlePanel"));
    EXPECT_TRUE(GUIManager::hasLoader("ParticleLayer"));
    // Making the registry again files nothing twice (a loader left over would leak).
    ParticleSystemRegistry::shutdown();
    ParticleSystemRegistry::init();
    ParticleSystemRegistry::init();
    registerDotBurst();

    auto* autoPanel = createShown<ParticlePanel>("auto");
    auto* waiting = createShown<ParticlePanel>("waiting");
    auto* empty = createShown<ParticlePanel>("empty");
    auto* misspelt = createShown<ParticlePanel>("misspelt");
    ASSERT_TRUE(autoPanel && waiting && empty && misspelt);
    EXPECT_TRUE(autoPanel->isAutoStart());
    EXPECT_FALSE(autoPanel->isStarted());
    EXPECT_FALSE(waiting->isAutoStart());
    // No particle attribute: no system at all; an unknown id: a system that is dead at once.
    EXPECT_EQ(empty->getParticleSystem(), nullptr);
    ASSERT_NE(misspelt->getParticleSystem(), nullptr);
    EXPECT_FALSE(misspelt->getParticleSystem()->isAlive());

    QImage frame = tick(0.02f);
    EXPECT_TRUE(autoPanel->isStarted());
    EXPECT_TRUE(litAround(frame, 100, 100));
    for (int step = 0; step < 3; ++step) {
        frame = tick(0.02f);
        EXPECT_FALSE(waiting->isStarted());
        EXPECT_FALSE(litAround(frame, 300, 100));
    }
    waiting->start();
    frame = tick(0.02f);
    EXPECT_TRUE(litAround(frame, 300, 100));
    EXPECT_EQ(waiting->getParticleSystem()->getWorldPosition(), (Float2{300, 100}));
}

TEST_F(ParticleWidgetsTest, PanelsKeepADeadEffectUntilStoppedAndStartedAgain)
{
    auto* panel = createShown<ParticlePanel>("auto");
    ASSERT_NE(panel, nullptr);
    ParticleSystem* first = panel->getParticleSystem();
    const auto deaths = countSignal(first, &ParticleSystem::systemDead);
    QImage frame;
    for (int step = 0; step < 10; ++step)
        frame = tick(0.05f);
    EXPECT_EQ(*deaths, 1);
    EXPECT_EQ(panel->getParticleSystem(), first);
    EXPECT_FALSE(litAround(frame, 100, 100));

    // Setting the system it holds deletes nothing.
    panel->setParticleSystem(first);
    EXPECT_EQ(panel->getParticleSystem(), first);

    panel->stop();
    EXPECT_FALSE(panel->isStarted());
    ParticleSystem* fresh = panel->getParticleSystem();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->isAlive());
    EXPECT_EQ(fresh->getInfo(), ParticleSystemRegistry::find("dot_burst"));
    EXPECT_FALSE(litAround(tick(0.02f), 100, 100));
    panel->start();
    EXPECT_TRUE(litAround(tick(0.02f), 100, 100));
}

TEST_F(ParticleWidgetsTest, LayersDeleteDeadSystemsInTheUpdateAndVisitEachOtherOnce)
{
    auto* layer = createShown<ParticleLayer>("layer");
    ASSERT_NE(layer, nullptr);
    ParticleSystemInfo* info = ParticleSystemRegistry::find("dot_burst");
    ParticleSystemInfo bare("bare");

    // The first dies in its first update; its slot takes the second out and adds a fourth.
    QPointer<ParticleSystem> dying = new ParticleSystem(&bare);
    auto* taken = new ParticleSystem(info);
    auto* third = new ParticleSystem(info);
    auto* added = new ParticleSystem(info);
    for (ParticleSystem* system : {dying.data(), taken, third})
        layer->addParticleSystem(system);
    layer->addParticleSystem(nullptr);
    layer->addParticleSystem(third);
    EXPECT_EQ(layer->getParticleSystems().size(), 3);
    int deaths = 0;
    QObject::connect(dying, &ParticleSystem::systemDead, [&] {
        ++deaths;
        EXPECT_TRUE(layer->removeParticleSystem(taken));
        layer->addParticleSystem(added);
    });
    tick(0.02f);
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(dying.isNull());
    EXPECT_EQ(layer->getParticleSystems(), (QVector<ParticleSystem*>{third, added}));
    EXPECT_EQ(taken->getWorldPosition(), (Float2{0, 0}));
    EXPECT_EQ(third->getWorldPosition(), (Float2{30, 40}));
    EXPECT_EQ(added->getWorldPosition(), (Float2{0, 0}));
    EXPECT_EQ(layer->findParticleSystem(info), third);
    EXPECT_EQ(layer->findParticleSystem(&bare), nullptr);

    // Taken out, a system is the caller's to add elsewhere; a second removal finds nothing.
    EXPECT_FALSE(layer->removeParticleSystem(taken));
    EXPECT_FALSE(layer->removeParticleSystem(nullptr));
    auto* other = new ParticleLayer("other", 0, nullptr);
    other->addParticleSystem(taken);
    EXPECT_TRUE(litAround(tick(0.02f), 30, 40));

    // A system whose slot takes it out itself is handed over, not deleted.
    auto* self = new ParticleSystem(&bare);
    layer->addParticleSystem(self);
    QObject::connect(self, &ParticleSystem::systemDead,
                     [&] { EXPECT_TRUE(layer->removeParticleSystem(self)); });
    tick(0.02f);
    EXPECT_FALSE(layer->getParticleSystems().contains(self));
    delete self;

    // Deleting a layer with live systems deletes them silently.
    const auto silent = countSignal(taken, &ParticleSystem::systemDead);
    QPointer<ParticleSystem> guarded = taken;
    delete other;
    EXPECT_TRUE(guarded.isNull());
    EXPECT_EQ(*silent, 0);
}
