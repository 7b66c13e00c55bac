// The particle description model: enumeration texts, the random draw of ranges, the affector
// factories, clamped colours, and textures loaded with a description and again after the
// texture manager re-created its textures, on the software device.
#include "engine/core/BezierPath.h"
#include "engine/particles/Affector.h"
#include "engine/particles/AffectorInfoFactory.h"
#include "engine/particles/BezierAffectorInfo.h"
#include "engine/particles/ColourAffectorInfo.h"
#include "engine/particles/EmitterInfo.h"
#include "engine/particles/ParticleEnums.h"
#include "engine/particles/ParticleInfo.h"
#include "engine/particles/ParticleSystemInfo.h"
#include "engine/particles/TargetAffectorInfo.h"
#include "engine/particles/TargetInfo.h"
#include "ParticleFixture.h"

#include <cmath>

#include <memory>

// Checks the description objects directly, mostly without a registry or a device. The plain tests
// build small trees of system, emitter and particle by hand; what is added to an owner is
// allocated with new and goes with that owner, while objects on the stack are never added to one.
// The last test instead goes through the static registry and texture manager: it packs images and
// XML, loads them, and follows one texture through a reload, the removal of its description and a
// second reload.
TEST(ParticleEnumsTest, TextsAndValuesBothWays)
{
    using FromText = int (*)(const QString&);
    using ToText = QString (*)(int);
    // One row for each pair of conversions. Unknown texts of the first two enumerations fall back
    // to value 0, those of the others to the number just past the last valid one. The two
    // directions need not agree: an unknown position text gives 0, which is "relative", but an
    // unknown number gives "global".
    const struct
    {
        FromText fromText;
        ToText toText;
        QStringList texts;
        int otherValue;      // the value of a text of no value
        QString otherText;   // the text of a number of no value
    } cases[] = {
        {createConditionFromText, createConditionText, {"instantly", "parent_death"}, 0, "instantly"},
        {positionTypeFromText, positionTypeText, {"relative", "global"}, 0, "global"},
        {affectorKindFromText, affectorKindText,
         {"newtonian", "colour", "scale", "rotation", "target", "bezier"}, 6, "invalid"},
        {actionTypeFromText, actionTypeText, {"random", "loop", "ping_pong"}, 3, "invalid"},
        {timerTypeFromText, timerTypeText, {"life_time", "fixed"}, 2, "invalid"},
        {targetTypeFromText, targetTypeText, {"absolute", "relative", "directional"}, 3, "invalid"},
    };
    for (const auto& c : cases) {
        // The position of a text in the row is its expected value, so the texts have to stay in
        // the order of the enumeration.
        for (int value = 0; value < c.texts.size(); ++value) {
            EXPECT_EQ(c.fromText(c.texts[value]), value) << qPrintable(c.texts[value]);
            EXPECT_EQ(c.toText(value), c.texts[value]);
        }
        // Near misses: a capital, a leading space, and a space in place of the underscore. The
        // match is exact, with no trimming or folding of case.
        for (const char* other : {"", "Colour", " random", "parent death"})
            EXPECT_EQ(c.fromText(other), c.otherValue) << other;
        EXPECT_EQ(c.toText(-1), c.otherText);
        EXPECT_EQ(c.toText(99), c.otherText);
    }
}

TEST(ParticleModelTest, RangesDrawFromMinUpToButExcludingMax)
{
    // A fixed seed keeps the two checks after the loop from passing or failing by luck from one
    // run to the next.
    std::srand(7);
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int i = 0; i < 2000; ++i) {
        // An empty range is not an error; it gives its one value exactly.
        EXPECT_EQ((FloatRange{2, 2}).random(), 2.0f);
        const float u = (FloatRange{0, 1}).random();
        EXPECT_GE(u, 0.0f);
        EXPECT_LT(u, 1.0f);
        lowest = std::min(lowest, u);
        highest = std::max(highest, u);
        // A range whose min is the larger runs downwards: 5 is possible and -5 is not, just as 5 +
        // u * (-5 - 5) gives for u from 0 up to but excluding 1.
        const float down = (FloatRange{5, -5}).random();
        EXPECT_LE(down, 5.0f);
        EXPECT_GT(down, -5.0f);
    }
    // Shows that the draws spread over the whole range. For even draws the chance that 2000 of
    // them all miss the lowest hundredth is 0.99^2000, about 2 in a thousand million.
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
}

TEST(ParticleModelTest, FactoriesMakeTheKindsTheirHolderTakes)
{
    ParticleSystemInfo system("s");
    auto* emitter = new EmitterInfo(&system);
    system.addEmitter(emitter);
    auto* particle = new ParticleInfo(emitter);
    emitter->addParticle(particle);
    // Runs from one below the first kind to one past the invalid value, -1 to 7, so numbers
    // outside the enumeration are tried on both sides.
    for (int kind = -1; kind <= AFFECTOR_INVALID + 1; ++kind) {
        // The factories do not add the affector to its holder; the caller owns it, and here it is
        // gone at the end of each round.
        std::unique_ptr<AffectorInfo> forEmitter(createAffectorInfoForEmitter(kind, emitter));
        std::unique_ptr<AffectorInfo> forParticle(createAffectorInfoForParticle(kind, particle));
        // Emitters take only the kinds that move them; colour, scale and rotation are for
        // particles alone.
        const bool moving = kind == AFFECTOR_NEWTONIAN || kind == AFFECTOR_TARGET
                            || kind == AFFECTOR_BEZIER;
        const bool valid = kind >= 0 && kind < AFFECTOR_INVALID;
        EXPECT_EQ(forEmitter != nullptr, moving) << kind;
        EXPECT_EQ(forParticle != nullptr, valid) << kind;
        if (forEmitter) {
            EXPECT_EQ(forEmitter->type(), kind);
            EXPECT_EQ(forEmitter->getEmitterHolder(), emitter);
            // Exactly one of the two holders is set, so code can tell from them what the affector
            // belongs to.
            EXPECT_EQ(forEmitter->getParticleHolder(), nullptr);
            // A running affector of the kind; without a holder its update does nothing.
            std::unique_ptr<Affector> running(forEmitter->createForEmitter(nullptr));
            ASSERT_NE(running, nullptr);
            // The running affector points back to its description without owning it. It is
            // declared later and so destroyed first, while the description still exists.
            EXPECT_EQ(running->getInfo(), forEmitter.get());
            running->update(0.1f);
        }
        if (forParticle) {
            EXPECT_EQ(forParticle->type(), kind);
            EXPECT_EQ(forParticle->getParticleHolder(), particle);
            EXPECT_EQ(forParticle->getEmitterHolder(), nullptr);
        }
    }
    // Owned lists: add ignores null, remove detaches without deleting.
    AffectorInfo* affector = createAffectorInfoForParticle(AFFECTOR_COLOUR, particle);
    particle->addAffector(affector);
    particle->addAffector(nullptr);
    EXPECT_EQ(particle->affectors().size(), 1);
    // After this the particle no longer owns the affector, so the test has to delete it itself.
    particle->removeAffector(affector);
    EXPECT_TRUE(particle->affectors().isEmpty());
    delete affector;
    system.addEmitter(nullptr);
    EXPECT_EQ(system.emitters().size(), 1);
}

TEST(ParticleModelTest, ColoursAreClampedAndAffectorsOwnTheirParts)
{
    ParticleSystemInfo system("s");
    // Emitter and particle are on the stack and name their parents without being added to them; an
    // owner that had them in its list would delete them.
    EmitterInfo emitter(&system);
    ParticleInfo particle(&emitter);
    // Values are clamped to 0..1, and a NaN becomes 0. That needs care in a clamp, as each ordered
    // comparison with NaN is false and the result depends on how the tests are arranged.
    particle.setColour(Float4{1.7f, -0.2f, 0.5f, NAN});
    EXPECT_EQ(particle.getColour(), (Float4{1, 0, 0.5f, 0}));
    ColourAffectorInfo colour(&particle);
    colour.setStartColour(Float4{1.7f, -0.2f, 0.25f, 1});
    colour.setEndColour(Float4{-1, 2, 0, 0.75f});
    EXPECT_EQ(colour.getStartColour(), (Float4{1, 0, 0.25f, 1}));
    EXPECT_EQ(colour.getEndColour(), (Float4{0, 1, 0, 0.75f}));

    TargetAffectorInfo target(&emitter);
    EXPECT_EQ(target.target(0), nullptr);
    target.addTarget(new TargetInfo);
    target.addTarget(nullptr);
    target.addTarget(new TargetInfo);
    target.target(1)->setId("second");
    // An index past the end is ignored. Removing index 0 then moves the target called "second"
    // from 1 to 0; the null added above never took a place.
    target.removeTarget(5);
    target.removeTarget(0);
    ASSERT_EQ(target.targetCount(), 1);
    EXPECT_EQ(target.target(0)->getId(), "second");
    EXPECT_EQ(target.target(0)->getCloseEnoughDistance(), 3.0f);

    BezierAffectorInfo bezier(&particle);
    // A new affector already has a path with no points, so callers may use getPath() without a
    // null check, and any point on it is (0, 0).
    const auto* empty = dynamic_cast<const BezierPath*>(bezier.getPath());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getNumPoints(), 0u);
    EXPECT_EQ(bezier.getPath()->pointAt(0.5f), (Float2{0, 0}));
    auto* curve = new BezierPath("curve");
    bezier.setPath(curve);
    // Setting null is ignored and the earlier path stays, which keeps getPath() from ever giving
    // null here.
    bezier.setPath(nullptr);
    EXPECT_EQ(bezier.getPath(), curve);
}

namespace {

// Two particles share one image, the next two name images of sizes that are refused, 48 being no
// power of two and 16 being too small, and the last gives no name.
const char* texturedXml = R"xml(<effects>
  <particle_system id="textured">
    <emitter>
      <particle><texture_file value="particles/dot.png" /></particle>
      <particle><texture_file value="particles/dot.png" /></particle>
      <particle><texture_file value="particles/odd.png" /></particle>
      <particle><texture_file value="particles/tiny.png" /></particle>
      <particle><texture_file /></particle>
    </emitter>
  </particle_system>
</effects>)xml";

// The test's own images and particle file in the pack.
class PackedParticleTextureTest : public ParticleTextureTest
{
protected:
    // The base set-up comes first because it creates the texture manager and the registry;
    // mounting comes last, once every image and text has been added.
    void SetUp() override
    {
        ParticleTextureTest::SetUp();
        addImage("particles/dot.png", solidImage(32, 32, qRgba(255, 255, 255, 255)));
        addImage("particles/odd.png", solidImage(48, 48, qRgba(255, 255, 255, 255)));
        addImage("particles/tiny.png", solidImage(16, 16, qRgba(255, 255, 255, 255)));
        addText("xml/particles.xml", "<doc><file name=\"xml/textured.xml\" /></doc>");
        addText("xml/textured.xml", texturedXml);
        mountPack();
    }
};

} // namespace

TEST_F(PackedParticleTextureTest, TexturesLoadWithTheDescriptionAndAgainAfterAReload)
{
    ParticleSystemRegistry::loadFileList("xml/particles.xml", true);
    // This copies the list, not the particles. They belong to the registry, so none may be read
    // after the system is removed below.
    const QVector<ParticleInfo*> particles =
        ParticleSystemRegistry::find("textured")->emitters()[0]->particles();
    ASSERT_EQ(particles.size(), 5);
    const char* names[] = {"particles/dot.png", "particles/dot.png", "particles/odd.png",
                           "particles/tiny.png", ""};
    // A description keeps the name it was given even when no texture could be made from it, as for
    // odd.png and tiny.png.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(particles[i]->getTexture(), names[i]) << i;
    // Only powers of two from 32 up become textures; the others are named in a warning.
    EXPECT_EQ(TextureManager::getTextureSize("particles/dot.png"), (Float2{32, 32}));
    EXPECT_FALSE(TextureManager::hasTexture("particles/odd.png"));
    EXPECT_FALSE(TextureManager::hasTexture("particles/tiny.png"));
    EXPECT_FALSE(TextureManager::hasTexture(""));
    // The record covers the whole test including its set-up, so nothing else may log before this.
    // The lines follow the order of the particles, and the particle without a name causes none.
    ASSERT_EQ(logged.lines.size(), 2) << logged.lines.join('\n').toStdString();
    EXPECT_TRUE(logged.lines[0].contains("odd.png"));
    EXPECT_TRUE(logged.lines[1].contains("tiny.png"));

    TextureManager::reloadAllTextures();
    EXPECT_TRUE(TextureManager::hasTexture("particles/dot.png"));
    EXPECT_EQ(particles[0]->getTexture(), "particles/dot.png");

    // The texture stays with the manager when its descriptions are gone, and a reload after
    // that reaches no deleted description.
    EXPECT_TRUE(ParticleSystemRegistry::remove("textured"));
    EXPECT_TRUE(TextureManager::hasTexture("particles/dot.png"));
    TextureManager::reloadAllTextures();
    // A reload drops the textures and the living descriptions load theirs again. With the only
    // system that used dot.png removed, nothing brings it back.
    EXPECT_FALSE(TextureManager::hasTexture("particles/dot.png"));
}
