// The particle wrappers: a script starts and stops a particle panel, reads and moves its
// system, and runs on while a particle layer deletes a dead system whose wrapper it holds.

#include "ScriptFixture.h"

#include "engine/particles/EmitterInfo.h"
#include "engine/particles/ParticleInfo.h"
#include "engine/particles/ParticleLayer.h"
#include "engine/particles/ParticlePanel.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemInfo.h"
#include "engine/script/ScriptObject.h"

#include <QPointer>

#include <cstdlib>

namespace {

class ScriptParticleTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        std::srand(1234);
        // One emitter of 0.1 s spawning one particle of 0.3 s: the effect ends within a second.
        auto* emitter = new EmitterInfo(&spark);
        setCounts(emitter, 0.1f);
        spark.addEmitter(emitter);
        auto* particle = new ParticleInfo(emitter);
        setCounts(particle, 0.3f);
        emitter->addParticle(particle);
    }

    static void setCounts(CommonInfo* info, float life)
    {
        info->setSpawnAmount(UIntRange{1, 1});
        info->setSpawnMax(1);
        info->setLifeTime(FloatRange{life, life});
        info->setSpawnDelay(FloatRange{1.0f, 1.0f});
    }

    // The engine object behind a wrapper value; null when detached or not a wrapper.
    static QObject* wrapped(const QScriptValue& value)
    {
        auto* wrapper = qobject_cast<ScriptObject*>(value.toQObject());
        return wrapper ? wrapper->getObject() : nullptr;
    }

    ParticleSystemInfo spark{"spark"};
};

} // namespace

TEST_F(ScriptParticleTest, EachParticleClassGetsItsOwnWrapper)
{
    ParticlePanel panel("panel", 0, nullptr);
    ParticleLayer layer("layer", 0, nullptr);
    ParticleSystem system(&spark);
    Script script;
    const struct {
        QObject* object;
        const char* wrapper;
    } cases[] = {{&panel, "ScriptParticlePanel"},
                 {&layer, "ScriptParticleLayer"},
                 {&system, "ScriptParticleSystem"}};
    for (const auto& c : cases) {
        const QScriptValue value = script.wrapObject(c.object);
        ASSERT_NE(nullptr, value.toQObject()) << c.wrapper;
        EXPECT_STREQ(c.wrapper, value.toQObject()->metaObject()->className());
        EXPECT_EQ(c.object, wrapped(value));
    }
    // A panel without a system hands out undefined.
    EXPECT_TRUE(script.wrapObject(&panel).property("particleSystem").isUndefined());
}

TEST_F(ScriptParticleTest, AScriptStartsAndStopsAPanelAndReadsAndMovesItsSystem)
{
    ParticlePanel panel("panel", 0, nullptr);
    panel.setAutoStart(false);
    panel.setParticleSystem(new ParticleSystem(&spark));
    const QPointer<ParticleSystem> first = panel.getParticleSystem();
    auto script = load("var before;\n"
                       "function init() {\n"
                       "  before = panel.particleSystem;\n"
                       "  panel.x = 40; panel.y = 30;\n"
                       "  panel.start();\n"
                       "}\n"
                       "function read() {\n"
                       "  return [before === panel.particleSystem, before.alive].join(' ');\n"
                       "}\n"
                       "function restart() {\n"
                       "  panel.stop();\n"
                       "  var after = panel.particleSystem;\n"
                       "  var result = [before === after, before.alive, after.alive].join(' ');\n"
                       "  before = after;\n"
                       "  panel.start();\n"
                       "  return result;\n"
                       "}\n");
    script->exposeWidget(&panel, "panel");
    script->init();
    EXPECT_TRUE(panel.isStarted());

    panel.update(0.05f);
    EXPECT_EQ((Float2{40.0f, 30.0f}), first->getWorldPosition()) << "the system follows its panel";
    EXPECT_EQ("true true", script->getGlobal("read").call().toString());

    // stop() replaces the system: the old value is detached and reads not alive, the new one
    // wraps the fresh system, which plays from the moved panel once started again.
    const int wrappers = script->wrapperCount();
    EXPECT_EQ("false false true", script->getGlobal("restart").call().toString());
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(wrappers + 1, script->wrapperCount()) << "the detached wrapper stays owned";
    EXPECT_EQ(panel.getParticleSystem(), wrapped(script->getGlobal("before")));
    EXPECT_TRUE(panel.isStarted());
    panel.update(0.05f);
    EXPECT_EQ((Float2{40.0f, 30.0f}), panel.getParticleSystem()->getWorldPosition());
    EXPECT_FALSE(script->hasError());
}

TEST_F(ScriptParticleTest, AScriptRunsOnWhileALayerDeletesTheDeadSystemItHolds)
{
    ParticleLayer layer("layer", 0, nullptr);
    auto* system = new ParticleSystem(&spark);
    const QPointer<ParticleSystem> watch(system);
    layer.addParticleSystem(system);
    auto script = load("var deaths = 0, aliveAtDeath, updates = 0;\n"
                       "function init() {\n"
                       "  effect.systemDead.connect(function() { deaths++; aliveAtDeath = effect.alive; });\n"
                       "}\n"
                       "function update(dt) { updates++; layer.x = layer.x + 1; effect.alive; }\n"
                       "function isDone() { return !effect.alive; }\n");
    script->exposeWidget(&layer, "layer");
    script->exposeWidget(system, "effect");
    script->init();
    const int wrappers = script->wrapperCount();

    int frames = 0;
    while (watch && frames < 100) {
        EXPECT_FALSE(script->isDone());
        EXPECT_EQ(0, script->getGlobal("deaths").toInt32());
        layer.update(0.1f);
        script->update(0.1f);
        ++frames;
    }
    ASSERT_TRUE(watch.isNull()) << "the effect never ended";
    EXPECT_EQ(1, script->getGlobal("deaths").toInt32()) << "called in the update that ended it";
    EXPECT_FALSE(script->getGlobal("aliveAtDeath").toBool());
    EXPECT_TRUE(layer.getParticleSystems().isEmpty());

    // The script keeps running over its detached wrapper.
    for (int i = 0; i < 3; ++i) {
        layer.update(0.1f);
        script->update(0.1f);
    }
    EXPECT_TRUE(script->isDone());
    EXPECT_EQ(frames + 3, script->getGlobal("updates").toInt32());
    EXPECT_EQ(1, script->getGlobal("deaths").toInt32());
    EXPECT_FLOAT_EQ(float(frames + 3), layer.getX());
    EXPECT_FALSE(script->hasError());
    EXPECT_EQ(wrappers, script->wrapperCount());

    // A new system, wherever it lies, gets a wrapper of its own.
    ParticleSystem next(&spark);
    EXPECT_EQ(&next, wrapped(script->wrapObject(&next)));
    EXPECT_EQ(wrappers + 1, script->wrapperCount());
}
