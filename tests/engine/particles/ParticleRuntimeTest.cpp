// Running particle systems from descriptions built in code, with the random generator seeded
// and ranges of one value: spawner batches and pools, lives, the six affectors after known
// times, and the system's end.
#include "RuntimeFixture.h"

#include "engine/core/Path.h"
#include "engine/particles/BezierAffectorInfo.h"
#include "engine/particles/ColourAffectorInfo.h"
#include "engine/particles/NewtonianAffector.h"
#include "engine/particles/NewtonianAffectorInfo.h"
#include "engine/particles/ParticleEnums.h"
#include "engine/particles/RotationAffectorInfo.h"
#include "engine/particles/ScaleAffectorInfo.h"
#include "engine/particles/TargetAffectorInfo.h"
#include "engine/particles/TargetInfo.h"

#include <cmath>

namespace {

using ParticleRuntimeTest = SeededTest;

// Counts the emissions of systemDead().
std::shared_ptr<int> countDeaths(ParticleSystem* system)
{
    auto count = std::make_shared<int>(0);
    QObject::connect(system, &ParticleSystem::systemDead, [count] { ++*count; });
    return count;
}

NewtonianAffectorInfo* addNewtonian(CommonInfo* holder, NewtonianAffectorInfo* info, float speed,
                                    float direction, Float2 acceleration = Float2{})
{
    info->setSpeed(FloatRange{speed, speed});
    info->setDirection(FloatRange{direction, direction});
    info->setAcceleration(acceleration);
    holder->addAffector(info);
    return info;
}

// A curve that points straight down until t = 0.5 and has no direction after it.
class StoppingPath : public Path
{
public:
    StoppingPath() : Path("stopping") {}
    Float2 pointAt(float t) const override { return Float2{0.0f, 10.0f * t}; }
    Float2 directionAt(float t) const override
    {
        return t <= 0.5f ? Float2{0.0f, 1.0f} : Float2{0.0f, 0.0f};
    }
};

} // namespace

TEST_F(ParticleRuntimeTest, BatchesStartTheDrawnCountUpToThePool)
{
    struct Case
    {
        uint amountMin, amountMax, max;
        int running;
    };
    // (3, 3) over a pool of 2 starts 2; (5, 3) wraps its difference and starts every free one;
    // a pool of 0 never starts anything.
    for (const Case& c : {Case{3, 3, 2, 2}, Case{5, 3, 4, 4}, Case{1, 1, 3, 1}, Case{2, 2, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.amountMin << ".." << c.amountMax << " of " << c.max);
        OneEmitter effect;
        setCounts(effect.emitter, c.amountMin, c.amountMax, c.max);
        ParticleSystem system(effect.system.get());
        ASSERT_EQ(system.getSpawners().size(), 1);
        EXPECT_EQ(system.getSpawners().first()->runningItems().size(), c.running);
        EXPECT_EQ(system.getSpawners().first()->freeCount(), int(c.max) - c.running);
    }
}

TEST_F(ParticleRuntimeTest, ASystemDiesOnceWhenItsLastEmitterEnds)
{
    // A pool of 0: the spawner goes in the first update, and the system with it.
    OneEmitter empty;
    setCounts(empty.emitter, 1, 1, 0);
    ParticleSystem emptySystem(empty.system.get());
    const auto emptyDeaths = countDeaths(&emptySystem);
    EXPECT_TRUE(emptySystem.isAlive());
    emptySystem.update(0.01f);
    EXPECT_FALSE(emptySystem.isAlive());
    EXPECT_EQ(*emptyDeaths, 1);

    // An emitter of 1 s life with a particle of 0.5 s: alive until the update that ends both,
    // and a top-level spawner never starts a timed batch.
    OneEmitter timed;
    setCounts(timed.emitter, 1, 1, 3, 1.0f, 0.1f);
    setCounts(timed.addParticle(), 1, 1, 1, 0.5f, 10.0f);
    ParticleSystem system(timed.system.get());
    const auto deaths = countDeaths(&system);
    for (int step = 0; step < 9; ++step) {
        system.update(0.1f);
        ASSERT_TRUE(system.isAlive()) << step;
        EXPECT_EQ(system.getSpawners().first()->runningItems().size(), 1);
    }
    for (int step = 0; step < 5; ++step)
        system.update(0.1f);
    EXPECT_FALSE(system.isAlive());
    EXPECT_EQ(*deaths, 1);
    for (int step = 0; step < 3; ++step)
        system.update(0.1f);
    EXPECT_EQ(*deaths, 1);

    // A description without emitters and an id that is not registered are dead from the
    // start: their first update says so.
    ParticleSystemInfo bare("bare");
    ParticleSystem bareSystem(&bare);
    ParticleSystem unknown(QStringLiteral("no_such_effect"));
    EXPECT_EQ(unknown.getInfo(), nullptr);
    for (ParticleSystem* dead : {&bareSystem, &unknown}) {
        const auto count = countDeaths(dead);
        EXPECT_FALSE(dead->isAlive());
        dead->update(0.1f);
        dead->update(0.1f);
        EXPECT_EQ(*count, 1);
    }
}

TEST_F(ParticleRuntimeTest, ChildSpawnersRunByTimerOrBurstAtTheirParentsDeath)
{
    // An instantly child with a delay of 0 starts one child in every update while its parent
    // lives; a parent_death child starts one per update once the parent's life is out, up to
    // its pool.
    OneEmitter effect;
    setCounts(effect.emitter, 1, 1, 1, 1.0f);
    auto* timed = new EmitterInfo(effect.emitter);
    setCounts(timed, 1, 1, 5, 100.0f, 0.0f);
    effect.emitter->addChild(timed);
    auto* burst = new EmitterInfo(effect.emitter);
    setCounts(burst, 1, 1, 3, 100.0f);
    burst->setCreateCondition(CREATE_PARENT_DEATH);
    effect.emitter->addChild(burst);
    ParticleSystem system(effect.system.get());
    Emitter* parent = firstEmitter(system);
    ASSERT_NE(parent, nullptr);
    EmitterSpawner* timedSpawner = parent->childSpawners().at(0);
    EmitterSpawner* burstSpawner = parent->childSpawners().at(1);
    EXPECT_EQ(timedSpawner->runningItems().size(), 1);
    EXPECT_EQ(burstSpawner->runningItems().size(), 0);
    system.update(0.25f);
    EXPECT_EQ(timedSpawner->runningItems().size(), 2);
    system.update(0.25f);
    EXPECT_EQ(timedSpawner->runningItems().size(), 3);
    system.update(0.25f);
    EXPECT_EQ(timedSpawner->runningItems().size(), 4);
    system.update(0.25f);
    EXPECT_LE(parent->life(), 0.0f);
    EXPECT_EQ(burstSpawner->runningItems().size(), 1);
    system.update(0.1f);
    EXPECT_EQ(burstSpawner->runningItems().size(), 2);
    system.update(0.1f);
    EXPECT_EQ(burstSpawner->runningItems().size(), 3);
    system.update(0.1f);
    EXPECT_EQ(burstSpawner->runningItems().size(), 3);
    EXPECT_EQ(timedSpawner->runningItems().size(), 4);
    EXPECT_FALSE(timedSpawner->isActive());
}

TEST_F(ParticleRuntimeTest, NewtonianMotionOfEmittersAndParticles)
{
    struct Case
    {
        float speed, direction;
        Float2 acceleration;
        float dt;
        Float2 moved;
        float newDirection;
    };
    for (const Case& c : {Case{100, 0, {0, 0}, 0.5f, {50, 0}, 0},
                          Case{100, 90, {0, 0}, 0.5f, {0, 50}, 90},
                          Case{0, 0, {0, 10}, 1.0f, {0, 10}, 90}}) {
        SCOPED_TRACE(testing::Message() << c.speed << " at " << c.direction);
        OneEmitter effect;
        NewtonianAffectorInfo* onEmitter =
            addNewtonian(effect.emitter, new NewtonianAffectorInfo(effect.emitter), c.speed,
                         c.direction, c.acceleration);
        ParticleInfo* particleInfo = effect.addParticle();
        addNewtonian(particleInfo, new NewtonianAffectorInfo(particleInfo), c.speed, c.direction,
                     c.acceleration);
        ParticleSystem system(effect.system.get());
        Emitter* emitter = firstEmitter(system);
        ASSERT_NE(emitter, nullptr);
        ASSERT_EQ(emitter->affectors().size(), 1);
        EXPECT_EQ(emitter->affectors().first()->getInfo(), onEmitter);
        system.update(c.dt);
        for (const Float2 p : {emitter->position(), firstParticle(emitter)->position()}) {
            EXPECT_NEAR(p.x, c.moved.x, 1e-4);
            EXPECT_NEAR(p.y, c.moved.y, 1e-4);
        }
        auto* motion = static_cast<NewtonianAffector*>(emitter->affectors().first());
        EXPECT_NEAR(motion->direction(), c.newDirection, 1e-4);
    }
}

TEST_F(ParticleRuntimeTest, EmittersTakeOnlyTheKindsThatMoveThem)
{
    OneEmitter effect;
    effect.emitter->addAffector(new NewtonianAffectorInfo(effect.emitter));
    effect.emitter->addAffector(new TargetAffectorInfo(effect.emitter));
    effect.emitter->addAffector(new BezierAffectorInfo(effect.emitter));
    ParticleInfo* particleInfo = effect.addParticle();
    particleInfo->addAffector(new ColourAffectorInfo(particleInfo));
    particleInfo->addAffector(new ScaleAffectorInfo(particleInfo));
    particleInfo->addAffector(new RotationAffectorInfo(particleInfo));
    particleInfo->addAffector(new NewtonianAffectorInfo(particleInfo));
    ParticleSystem system(effect.system.get());
    EXPECT_EQ(firstEmitter(system)->affectors().size(), 3);
    EXPECT_EQ(firstParticle(firstEmitter(system))->affectors().size(), 4);
}

TEST_F(ParticleRuntimeTest, TimedAffectorsLoopPingPongCountAndStop)
{
    OneEmitter effect;
    ParticleInfo* particleInfo = effect.addParticle();
    auto* rotation = new RotationAffectorInfo(particleInfo);
    rotation->setActionType(ACTION_LOOP);
    rotation->setTimerType(TIMER_FIXED);
    rotation->setTimerValue(2.0f);
    rotation->setEndAngle(360.0f);
    particleInfo->addAffector(rotation);
    auto* colour = new ColourAffectorInfo(particleInfo);
    colour->setActionType(ACTION_PING_PONG);
    colour->setTimerType(TIMER_FIXED);
    colour->setTimerValue(1.0f);
    colour->setCounter(2);
    colour->setEndColour(Float4{1, 1, 1, 0});
    particleInfo->addAffector(colour);
    auto* scale = new ScaleAffectorInfo(particleInfo);
    scale->setActionType(ACTION_LOOP);
    scale->setLocked(true);
    scale->setStartScale(Float2{2, 5});
    scale->setEndScale(Float2{4, 9});
    particleInfo->addAffector(scale);
    ParticleSystem system(effect.system.get());
    Particle* particle = firstParticle(firstEmitter(system));
    ASSERT_NE(particle, nullptr);
    // A locked scale starts with the height of its width; timed by the particle's life of
    // 1e8 s, it barely moves.
    EXPECT_EQ(particle->scale(), (Float2{2, 2}));

    // Angle after each 0.25 s (loop of 2 s) and alpha (ping_pong of 1 s, two periods).
    const float angles[] = {45, 90, 135, 180, 225, 270, 315, 360, 45, 90};
    const float alphas[] = {0.5f, 0, 0.5f, 1, 0.5f, 0, 0.5f, 1, 1, 1};
    for (int step = 0; step < 10; ++step) {
        system.update(0.25f);
        SCOPED_TRACE(step);
        EXPECT_NEAR(particle->angle(), angles[step], 1e-3);
        EXPECT_NEAR(particle->colour().w, alphas[step], 1e-5);
        EXPECT_EQ(particle->scale().x, particle->scale().y);
    }
}

TEST_F(ParticleRuntimeTest, TimersOfNoPeriodLeaveTheValueAlone)
{
    // Timer value 0, and a timer type of no kind: the start value stays for good.
    for (const int timerType : {int(TIMER_FIXED), int(TIMER_INVALID)}) {
        SCOPED_TRACE(timerType);
        OneEmitter effect;
        ParticleInfo* particleInfo = effect.addParticle();
        auto* rotation = new RotationAffectorInfo(particleInfo);
        rotation->setActionType(ACTION_LOOP);
        rotation->setTimerType(timerType);
        rotation->setTimerValue(0.0f);
        rotation->setStartAngle(30.0f);
        rotation->setEndAngle(90.0f);
        particleInfo->addAffector(rotation);
        ParticleSystem system(effect.system.get());
        Particle* particle = firstParticle(firstEmitter(system));
        for (int step = 0; step < 3; ++step) {
            system.update(0.5f);
            EXPECT_EQ(particle->angle(), 30.0f);
        }
    }
}

TEST_F(ParticleRuntimeTest, TargetsSteerTheHolderAndEndItOnArrival)
{
    struct Case
    {
        Float2 target;
        bool dieAtTarget;
        int updatesToArrive;
    };
    // 40 px away: two updates of steering (10 px, then 20 more) bring it within 10 px; on the target
    // already: no steering (there is no direction to it), yet it arrives in the first update.
    for (const Case& c : {Case{{40, 0}, true, 2}, Case{{0, 0}, true, 1}, Case{{40, 0}, false, 2}}) {
        SCOPED_TRACE(testing::Message() << c.target.x << " dies " << c.dieAtTarget);
        OneEmitter effect;
        ParticleInfo* particleInfo = effect.addParticle();
        auto* steering = new TargetAffectorInfo(particleInfo);
        steering->setDieAtTarget(c.dieAtTarget);
        auto* target = new TargetInfo;
        target->setTargetPoint(c.target);
        target->setMaxTurnAngle(1000.0f);
        target->setMaxSpeed(100.0f);
        target->setCloseEnoughDistance(10.0f);
        steering->addTarget(target);
        particleInfo->addAffector(steering);
        ParticleSystem system(effect.system.get());
        Particle* particle = firstParticle(firstEmitter(system));
        ASSERT_NE(particle, nullptr);
        int updates = 0;
        while (particle->isAlive() && updates < 20 && firstParticle(firstEmitter(system))) {
            system.update(0.1f);
            ++updates;
            if (!c.dieAtTarget && std::fabs(particle->position().x - c.target.x) <= 10.0f)
                break;
        }
        EXPECT_EQ(updates, c.updatesToArrive);
        EXPECT_TRUE(std::isfinite(particle->position().x));
        EXPECT_NEAR(particle->position().x, c.target.x, 10.0f);
        EXPECT_EQ(particle->isAlive(), !c.dieAtTarget);
    }

    // Without targets the holder stays where it is.
    OneEmitter still;
    still.emitter->addAffector(new TargetAffectorInfo(still.emitter));
    ParticleSystem system(still.system.get());
    system.setPosition(Float2{5, 5});
    system.setParentOffset(Float2{10, 10});
    system.update(1.0f);
    EXPECT_EQ(firstEmitter(system)->position(), (Float2{0, 0}));
}

TEST_F(ParticleRuntimeTest, BezierPathsCarryAndTurnTheHolder)
{
    OneEmitter effect;
    ParticleInfo* particleInfo = effect.addParticle();
    setCounts(particleInfo, 1, 1, 1, 100.0f, 100.0f);
    particleInfo->setInitialPosition(Float4{3, 4, 3, 4});
    auto* curve = new BezierAffectorInfo(particleInfo);
    curve->setPath(new StoppingPath);
    curve->setTotalTime(FloatRange{1, 1});
    curve->setTurnWithPath(true);
    curve->setStartAngleFromPath(true);
    particleInfo->addAffector(curve);
    ParticleSystem system(effect.system.get());
    Particle* particle = firstParticle(firstEmitter(system));
    ASSERT_NE(particle, nullptr);
    system.update(0.25f);
    EXPECT_EQ(particle->position(), (Float2{3, 6.5f}));
    // Straight down the screen is -90 degrees with y measured downwards.
    EXPECT_NEAR(particle->angle(), -90.0f, 1e-4);
    // Past t = 0.5 the curve has no direction: the last angle stays.
    system.update(0.5f);
    EXPECT_NEAR(particle->angle(), -90.0f, 1e-4);
    system.update(0.5f);
    EXPECT_EQ(particle->position(), (Float2{3, 14}));
    EXPECT_FALSE(particle->isAlive());

    // A total time of 0 puts the holder on the curve's end at the first update.
    OneEmitter instant;
    auto* jump = new BezierAffectorInfo(instant.emitter);
    jump->setPath(new StoppingPath);
    jump->setDieAtEnd(false);
    instant.emitter->addAffector(jump);
    ParticleSystem jumping(instant.system.get());
    jumping.update(0.01f);
    EXPECT_EQ(firstEmitter(jumping)->position(), (Float2{0, 10}));
}

TEST_F(ParticleRuntimeTest, WorldPositionIsTheParentOffsetPlusThePosition)
{
    OneEmitter effect;
    ParticleSystem system(effect.system.get());
    system.setPosition(Float2{10, 20});
    EXPECT_EQ(system.getWorldPosition(), (Float2{0, 0}));
    system.setParentOffset(Float2{100, 50});
    EXPECT_EQ(system.getWorldPosition(), (Float2{110, 70}));
    EXPECT_EQ(firstEmitter(system)->absolutePosition(), (Float2{110, 70}));
    EXPECT_EQ(system.getId(), QString("test_effect"));
}
