// Particles drawn on the software device: the textured quad centred on its position with the
// texture's size times the scale, nothing without a texture, and the frames of relative and
// global emitters and particles at any nesting.
#include "ParticleFixture.h"
#include "RuntimeFixture.h"

#include "engine/particles/ParticleEnums.h"

#include <QRect>

namespace {

class ParticleDrawTest : public ParticleTextureTest
{
protected:
    void SetUp() override
    {
        ParticleTextureTest::SetUp();
        std::srand(1234);
        addTexture("wide", solidImage(64, 32, qRgb(255, 0, 0)));
        addTexture("square", solidImage(32, 32, qRgb(255, 255, 255)));
    }

    // The frame of the system drawn once, its holder at the origin.
    static QImage drawSystem(ParticleSystem& system)
    {
        system.setParentOffset(Float2{0, 0});
        return drawFrame([&system] { system.draw(); });
    }

    // The smallest rectangle holding every pixel that is not black; null when none is lit.
    static QRect litArea(const QImage& frame)
    {
        QRect area;
        for (int y = 0; y < frame.height(); ++y)
            for (int x = 0; x < frame.width(); ++x)
                if (rgbAt(frame, x, y) != 0u)
                    area |= QRect(x, y, 1, 1);
        return area;
    }
};

} // namespace

TEST_F(ParticleDrawTest, AParticleIsItsTexturesQuadScaledAndCentredOnItsPosition)
{
    OneEmitter effect;
    ParticleInfo* particle = effect.addParticle("wide");
    particle->setScale(Float2{2, 1});
    particle->setColour(Float4{1, 1, 1, 1});
    ParticleSystem system(effect.system.get());
    system.setPosition(Float2{200, 100});
    const QImage frame = drawSystem(system);
    // 128 x 32 around (200, 100); the device's pixel-centre rule may move a scaled edge by a
    // pixel.
    const QRect area = litArea(frame);
    EXPECT_EQ(area.size(), QSize(128, 32));
    EXPECT_NEAR(area.left(), 136, 1);
    EXPECT_NEAR(area.top(), 84, 1);
    EXPECT_EQ(rgbAt(frame, 200, 100), qRgb(255, 0, 0) & 0xFFFFFFu);

    // Half the colour's green on a white texture; without a texture nothing is drawn.
    OneEmitter tinted;
    tinted.addParticle("square")->setColour(Float4{0, 1, 0, 1});
    tinted.addParticle();
    ParticleSystem tintedSystem(tinted.system.get());
    tintedSystem.setPosition(Float2{50, 50});
    const QImage tintedFrame = drawSystem(tintedSystem);
    EXPECT_EQ(litArea(tintedFrame), QRect(34, 34, 32, 32));
    EXPECT_EQ(rgbAt(tintedFrame, 50, 50), qRgb(0, 255, 0) & 0xFFFFFFu);
}

TEST_F(ParticleDrawTest, GlobalItemsDrawAtTheirOwnPositionWhateverTheirParentsAre)
{
    struct Case
    {
        int topType, childType, particleType;
        QPoint centre;
    };
    // The system at (10, 20); the top-level emitter at (50, 60), its child at (100, 100), the
    // child's particle at (300, 300) for a global particle and (0, 0) for a relative one.
    const Case cases[] = {
        {POSITION_RELATIVE, POSITION_RELATIVE, POSITION_RELATIVE, {160, 180}},
        {POSITION_RELATIVE, POSITION_GLOBAL, POSITION_RELATIVE, {100, 100}},
        {POSITION_GLOBAL, POSITION_GLOBAL, POSITION_RELATIVE, {100, 100}},
        {POSITION_GLOBAL, POSITION_RELATIVE, POSITION_RELATIVE, {150, 160}},
        {POSITION_GLOBAL, POSITION_GLOBAL, POSITION_GLOBAL, {300, 300}},
        {POSITION_RELATIVE, POSITION_RELATIVE, POSITION_GLOBAL, {300, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.topType << c.childType << c.particleType);
        OneEmitter effect;
        effect.emitter->setPositionType(c.topType);
        effect.emitter->setInitialPosition(Float4{50, 60, 50, 60});
        auto* child = new EmitterInfo(effect.emitter);
        child->setPositionType(c.childType);
        child->setInitialPosition(Float4{100, 100, 100, 100});
        effect.emitter->addChild(child);
        auto* particle = new ParticleInfo(child);
        particle->setTexture("square");
        particle->setPositionType(c.particleType);
        if (c.particleType == POSITION_GLOBAL)
            particle->setInitialPosition(Float4{300, 300, 300, 300});
        child->addParticle(particle);
        ParticleSystem system(effect.system.get());
        system.setPosition(Float2{10, 20});
        EXPECT_EQ(litArea(drawSystem(system)).center() + QPoint(1, 1), c.centre);
    }
}
