// Particle files read into the registry from a real test pack: every reading rule, the first
// id winning across files, skipped affectors, broken files, the pool limit and the nesting limit.
#include "engine/core/BezierPath.h"
#include "engine/particles/BezierAffectorInfo.h"
#include "engine/particles/ColourAffectorInfo.h"
#include "engine/particles/EmitterInfo.h"
#include "engine/particles/NewtonianAffectorInfo.h"
#include "engine/particles/ParticleEnums.h"
#include "engine/particles/ParticleInfo.h"
#include "engine/particles/ParticleSystemInfo.h"
#include "engine/particles/ParticleSystemRegistry.h"
#include "engine/particles/RotationAffectorInfo.h"
#include "engine/particles/ScaleAffectorInfo.h"
#include "engine/particles/TargetAffectorInfo.h"
#include "engine/particles/TargetInfo.h"
#include "support/MountedPack.h"

#include "ParticleFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Feeds the particle registry from XML strings in a mounted pack and compares the descriptions it
// builds, and the lines it logs, with the expected ones. The raw strings are the input of several
// tests at once, so an element added to one can shift affector indices, id lists and warning
// counts elsewhere. The fixture mounts the pack, starts the log record, initialises the registry
// and loads the list, in that order, before each test body. The registry's state is static and is
// emptied again after each test. The last test runs without the fixture, to reach the registry
// before init and after shutdown.
const char* listXml = R"xml(<doc>
  <file name="xml/particles/rules.xml" />
  <file name="xml/particles/later.xml" />
  <file name="xml/particles/missing.xml" />
  <file name="xml/particles/cut.xml" />
  <file name="xml/particles/single.xml" />
</doc>)xml";

// Every reading rule: defaults when elements or attributes are missing, the value forms, the
// affector kinds, skipped affectors and repeated or empty ids.
const char* rulesXml = R"xml(<effects>
  <particle_system id="defaults">
    <emitter>
      <particle />
    </emitter>
  </particle_system>
  <particle_system id="readers">
    <emitter>
      <spawn_amount value="5" />
      <spawn_delay value="rand(0.2,0.5)" />
      <spawn_max />
      <life_time />
      <create_condition value="parent_death" />
      <position_type value="global" />
      <initial_pos min_x="-10" max_y="20" />
      <affector type="colour"><red start="0" /><alpha /><speed value="rand(7, 7)" /></affector>
      <affector type="sparkle"><speed value="rand(1, 2)" /><particle /><emitter /></affector>
      <affector type="newtonian">
        <speed value="rand(10, 20)" /><direction value="rand(0,360)" />
        <acceleration value="(0, 98)" />
      </affector>
      <affector type="target">
        <speed value="rand(5, 5)" /><die_at_target value="FALSE" />
        <target><id value="first" /><type value="relative" /><target_point value="(10, 20)" />
          <distance value="4" /><max_speed value="50" /><max_turn_angle value="2" />
          <close_enough_distance /></target>
        <target><type value="sideways" /></target>
      </affector>
      <affector type="bezier">
        <path file="xml/paths/swing.xml" /><total_time value="rand(1, 2)" />
        <turn_with_path value="true" /><die_at_end value="false" />
      </affector>
      <affector type="bezier"><path file="xml/paths/none.xml" /></affector>
      <emitter>
        <spawn_amount value="rand(5, 5)" />
        <create_condition value="later" />
        <position_type />
        <emitter><spawn_max value="7" /></emitter>
        <particle>
          <colour value="(300, -5, 128, 255)" />
          <scale value="(2, 3)" />
          <angle value="45" />
          <affector type="rotation"><angle /></affector>
          <affector type="rotation" />
          <affector type="colour">
            <red start="0" end="510" /><alpha end="-1" />
            <action type="ping_pong" counter="3" /><timer type="fixed" value="2.5" />
          </affector>
          <affector type="scale">
            <width_height locked="TRUE" /><start width="2" /><end height="0.5" />
            <action type="bounce" /><timer type="often" />
          </affector>
          <affector type="sparkle"><angle start="9" /></affector>
        </particle>
      </emitter>
      <particle><life_time value="rand(0.5, 1)" /><colour /><scale value="2" /></particle>
    </emitter>
  </particle_system>
  <particle_system id="defaults"><emitter /><emitter /></particle_system>
  <particle_system id=""><emitter /></particle_system>
  <particle_system><emitter /></particle_system>
</effects>)xml";

// "readers" repeats an id of rules.xml, so this file checks the rule of the first id across files.
// The nested maxima of "huge" multiply to 400 * 400 * 4000000000 = 640000000000000, past 32 bits
// though each number fits in them. "largest" must meet MaxPoolSize exactly, and "one_over" asks
// for one more particle per emitter, so both need new numbers if that constant changes.
const char* laterXml = R"xml(<more>
  <particle_system id="readers" />
  <particle_system id="second"><emitter /><emitter /></particle_system>
  <particle_system id="third" />
  <particle_system id="huge">
    <emitter><spawn_max value="400" />
      <emitter><spawn_max value="400" /><particle><spawn_max value="4000000000" /></particle></emitter>
    </emitter>
  </particle_system>
  <particle_system id="largest">
    <emitter><spawn_max value="4" /><particle><spawn_max value="24999" /></particle></emitter>
  </particle_system>
  <particle_system id="one_over">
    <emitter><spawn_max value="4" /><particle><spawn_max value="25000" /></particle></emitter>
  </particle_system>
</more>)xml";

// Broken off inside a particle: what was read stays.
const char* cutXml = R"xml(<x><particle_system id="cut"><emitter><spawn_max value="4" /><particle><angle value="3" /><affector type="scale"><start width=)xml";

// Here the system is the root element itself, while the other files wrap theirs in roots of
// differing names.
const char* singleXml = R"xml(<particle_system id="single"><emitter /></particle_system>)xml";

// The paths stand in the reverse order of their ids and have 1 and 4 points, so a test can tell
// which one an affector took. It expects swing_a, second in the file but first by id.
const char* pathsXml = R"xml(<paths>
  <bezier_path id="swing_b"><point pos="(5, 5)" /></bezier_path>
  <bezier_path id="swing_a"><point pos="(0, 0)" /><point pos="(10, 0)" /><point pos="(20, 0)" />
    <point pos="(30, 0)" /></bezier_path>
</paths>)xml";

// A particle file of systems whose emitters nest at, just past and far past the nesting limit;
// the reader stops inside the last, deeper than any document may nest.
QByteArray deepXml()
{
    // Writes all the opening tags and then as many closing ones, so each emitter lies inside the
    // one before: 2 levels give <emitter><emitter></emitter></emitter>.
    const auto nested = [](const char* id, int levels) {
        return QByteArray("<particle_system id=\"") + id + "\">"
            + QByteArray("<emitter>").repeated(levels) + QByteArray("</emitter>").repeated(levels)
            + "</particle_system>";
    };
    // Taken from the registry, so the two systems around the limit follow the constant when it
    // changes.
    const int limit = ParticleSystemRegistry::MaxEmitterDepth;
    // The order matters: reading ends inside the last system, so a system placed after it would
    // not be reached.
    return "<effects>" + nested("at_limit", limit) + nested("one_too_deep", limit + 1)
        + nested("far_too_deep", 50000) + "</effects>";
}

// A system of emitters nested levels deep.
ParticleSystemInfo* nestedSystem(const QString& id, int levels)
{
    auto* system = new ParticleSystemInfo(id);
    auto* emitter = new EmitterInfo(system);
    system->addEmitter(emitter);
    // Starts at 2 because the emitter made above is already level 1; with levels = 3 the loop runs
    // for 2 and 3 and leaves a chain of three. Each new emitter is hung on the deepest one so far
    // and then takes its place.
    for (int level = 2; level <= levels; ++level) {
        auto* child = new EmitterInfo(emitter);
        emitter->addChild(child);
        emitter = child;
    }
    return system;
}

// Gives each test a freshly loaded registry and the log of that loading. Pointers taken from the
// registry are borrowed and last only while it holds their system.
class ParticleFilesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // missing.xml and none.xml are referred to by other files but left out here, which is what
        // the tests of absent files rely on. deep.xml is packed but not listed, so only the
        // nesting test loads it and the other tests' id lists and log counts stay free of it.
        pack = std::make_unique<MountedPack>(QMap<QString, QByteArray>{
            {"xml/particles.xml", listXml},
            {"xml/particles/rules.xml", rulesXml},
            {"xml/particles/later.xml", laterXml},
            {"xml/particles/cut.xml", cutXml},
            {"xml/particles/single.xml", singleXml},
            {"xml/particles/deep.xml", deepXml()},
            {"xml/paths/swing.xml", pathsXml}});
        // A fatal failure in SetUp makes googletest skip the test body, so no test looks for
        // systems in a pack that did not mount. TearDown still runs then, with the registry never
        // initialised and the log pointer null.
        ASSERT_TRUE(pack->isMounted());
        // Made before the loading, since the tests count the warnings which that loading writes.
        logged = std::make_unique<LoggedLines>();
        ParticleSystemRegistry::init();
        ParticleSystemRegistry::loadFileList("xml/particles.xml", true);
    }

    void TearDown() override
    {
        // The registry is static and outlives this object; shutdown empties it, so the next test
        // does not meet this one's systems. It comes before the log record is dropped.
        ParticleSystemRegistry::shutdown();
        logged.reset();
    }

    // The first top-level emitter of "readers" in rules.xml. Nothing is checked on the way, so the
    // system must be registered and have an emitter.
    static EmitterInfo* readers() { return ParticleSystemRegistry::find("readers")->emitters()[0]; }

    // Gives null both for an index out of range, where value() returns a null pointer, and for an
    // affector of another kind, where the cast fails, so a single ASSERT_NE covers both. The index
    // counts the affectors that were kept: the newtonian one is third in its emitter's XML but has
    // index 0, as the two before it are skipped.
    template <typename T>
    static T* affectorOf(const CommonInfo* holder, int index)
    {
        return dynamic_cast<T*>(holder->affectors().value(index));
    }

    // Declared before the log record and so destroyed after it, as members go in reverse order.
    std::unique_ptr<MountedPack> pack;
    std::unique_ptr<LoggedLines> logged;
};

} // namespace

TEST_F(ParticleFilesTest, RegistersEachIdOnceInFileOrderTheFirstWinning)
{
    // Follows the files in list order: rules.xml gives two ids, its second "defaults" and the
    // systems with an empty or no id adding nothing. later.xml gives "second", "third" and
    // "largest", its "readers" being a repeat and two systems being over the pool limit. The
    // missing file adds none, and the last two files add one each.
    EXPECT_EQ(ParticleSystemRegistry::getIds(),
              QStringList({"defaults", "readers", "second", "third", "largest", "cut", "single"}));
    // The first "defaults" has one emitter and the repeated one two, so the count shows which of
    // them was kept.
    EXPECT_EQ(ParticleSystemRegistry::find("defaults")->emitters().size(), 1);
    EXPECT_EQ(ParticleSystemRegistry::find("second")->emitters().size(), 2);
    // A system without emitters is still a valid entry.
    EXPECT_TRUE(ParticleSystemRegistry::find("third")->emitters().isEmpty());
    EXPECT_EQ(ParticleSystemRegistry::find("unknown"), nullptr);
}

TEST_F(ParticleFilesTest, AbsentElementsKeepTheDescriptionDefaults)
{
    const EmitterInfo* emitter = ParticleSystemRegistry::find("defaults")->emitters()[0];
    ASSERT_EQ(emitter->particles().size(), 1);
    // The casts give the braced list a single element type; an emitter pointer beside a particle
    // pointer would not let the loop deduce one.
    for (const CommonInfo* info : {static_cast<const CommonInfo*>(emitter),
                                   static_cast<const CommonInfo*>(emitter->particles()[0])}) {
        EXPECT_EQ(info->getCreateCondition(), CREATE_INSTANTLY);
        EXPECT_EQ(info->getSpawnAmount(), (UIntRange{1, 1}));
        EXPECT_EQ(info->getSpawnDelay(), (FloatRange{1, 1}));
        EXPECT_EQ(info->getSpawnMax(), 1u);
        EXPECT_EQ(info->getInitialPosition(), (Float4{0, 0, 0, 0}));
        // The lifetime of a description with no life_time element. An element that lacks its value
        // gives 1 to 10 instead, as the next test checks.
        EXPECT_EQ(info->getLifeTime(), (FloatRange{1e8f, 1e8f}));
        EXPECT_EQ(info->getPositionType(), POSITION_RELATIVE);
        EXPECT_TRUE(info->affectors().isEmpty());
    }
    const ParticleInfo* particle = emitter->particles()[0];
    EXPECT_TRUE(particle->getTexture().isEmpty());
    EXPECT_EQ(particle->getColour(), (Float4{1, 1, 1, 1}));
    EXPECT_EQ(particle->getScale(), (Float2{1, 1}));
    EXPECT_EQ(particle->getAngle(), 0.0f);
    // The links back to the owner are checked too: particle to emitter, and top-level emitter to
    // system.
    EXPECT_EQ(particle->getEmitter(), emitter);
    EXPECT_EQ(emitter->getSystem(), ParticleSystemRegistry::find("defaults"));
}

// An element that is present but has no value, or one that can't be read, goes through the
// reader's default, which may differ from the default of an absent element.
TEST_F(ParticleFilesTest, ElementsWithoutTheirValueTakeTheReaderDefaults)
{
    const EmitterInfo* top = readers();
    EXPECT_EQ(top->getSpawnAmount(), (UIntRange{1, 1}));       // "5" is no range
    EXPECT_EQ(top->getSpawnDelay(), (FloatRange{0.2f, 0.5f}));
    EXPECT_EQ(top->getSpawnMax(), 1u);
    // The clearest case of the two kinds of default: an empty life_time gives 1 to 10, an absent
    // one 1e8.
    EXPECT_EQ(top->getLifeTime(), (FloatRange{1, 10}));
    EXPECT_EQ(top->getCreateCondition(), CREATE_PARENT_DEATH);
    EXPECT_EQ(top->getPositionType(), POSITION_GLOBAL);
    // Only min_x and max_y are given, the first and last components; the two absent ones read as
    // 0.
    EXPECT_EQ(top->getInitialPosition(), (Float4{-10, 0, 0, 20}));

    ASSERT_EQ(top->children().size(), 1);
    const EmitterInfo* child = top->children()[0];
    EXPECT_EQ(child->getParent(), top);
    // Only a top-level emitter knows its system. A nested one has its parent emitter instead, so
    // code that needs the system has to climb through the parents.
    EXPECT_EQ(child->getSystem(), nullptr);
    EXPECT_EQ(child->getSpawnAmount(), (UIntRange{5, 5}));
    // The file says "later", which is no known condition, and the reader falls back to the first
    // one.
    EXPECT_EQ(child->getCreateCondition(), CREATE_INSTANTLY);
    EXPECT_EQ(child->getPositionType(), POSITION_RELATIVE);
    ASSERT_EQ(child->children().size(), 1);
    EXPECT_EQ(child->children()[0]->getSpawnMax(), 7u);

    // The top emitter's own particle comes after the nested emitter closed.
    ASSERT_EQ(top->particles().size(), 1);
    const ParticleInfo* plain = top->particles()[0];
    EXPECT_EQ(plain->getLifeTime(), (FloatRange{0.5f, 1}));
    // An empty colour element leaves white, and the scale "2" is not a pair, so it leaves (1, 1)
    // rather than (2, 2).
    EXPECT_EQ(plain->getColour(), (Float4{1, 1, 1, 1}));
    EXPECT_EQ(plain->getScale(), (Float2{1, 1}));

    ASSERT_EQ(child->particles().size(), 1);
    const ParticleInfo* particle = child->particles()[0];
    // Channels are divided by 255 and clamped to 0..1: 300 gives 1, -5 gives 0, 128 gives about
    // 0.502 and 255 gives 1.
    EXPECT_EQ(particle->getColour(), (Float4{1, 0, 128 / 255.0f, 1}));
    EXPECT_EQ(particle->getScale(), (Float2{2, 3}));
    EXPECT_EQ(particle->getAngle(), 45.0f);
}

TEST_F(ParticleFilesTest, AffectorsTheirHolderDoesNotTakeAddNothingAndSkipTheirChildren)
{
    const EmitterInfo* top = readers();
    // colour and "sparkle" were skipped with their children: no particle or emitter inside
    // them reached the emitter, and no speed was written anywhere.
    ASSERT_EQ(top->affectors().size(), 4);
    // The order is that of the file with the skipped affectors left out, so later tests can
    // address affectors by these indices.
    const int kinds[] = {AFFECTOR_NEWTONIAN, AFFECTOR_TARGET, AFFECTOR_BEZIER, AFFECTOR_BEZIER};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(top->affectors()[i]->type(), kinds[i]) << i;
    // The skipped "sparkle" holds an emitter and a particle of its own; had the reader gone into
    // it, both counts would be 2.
    EXPECT_EQ(top->children().size(), 1);
    EXPECT_EQ(top->particles().size(), 1);
    const ParticleInfo* particle = top->children()[0]->particles()[0];
    ASSERT_EQ(particle->affectors().size(), 4);
    // Counts every warning that names rules.xml, so a new element there that the reader warns
    // about changes it. The whole log is printed on a mismatch.
    EXPECT_EQ(logged->lines.filter("[Warning]").filter("rules.xml").size(), 4)
        << logged->lines.join('\n').toStdString();
    // One stands on the top emitter and one on the nested emitter's particle.
    EXPECT_EQ(logged->lines.filter("\"sparkle\"").size(), 2);
    // The path file without paths, which the pack lacks.
    EXPECT_EQ(logged->lines.filter("[Warning]").filter("none.xml").size(), 1);
    EXPECT_EQ(logged->lines.filter("none.xml: there is no such file in the pack").size(), 1);
}

TEST_F(ParticleFilesTest, AffectorPropertiesReadTheirFormsAndDefaults)
{
    const EmitterInfo* top = readers();
    const auto* newtonian = affectorOf<NewtonianAffectorInfo>(top, 0);
    ASSERT_NE(newtonian, nullptr);
    EXPECT_EQ(newtonian->getSpeed(), (FloatRange{10, 20}));
    EXPECT_EQ(newtonian->getDirection(), (FloatRange{0, 360}));
    EXPECT_EQ(newtonian->getAcceleration(), (Float2{0, 98}));
    EXPECT_EQ(newtonian->getEmitterHolder(), top);

    const auto* target = affectorOf<TargetAffectorInfo>(top, 1);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->getSpeed(), (FloatRange{5, 5}));
    EXPECT_FALSE(target->getDieAtTarget());
    ASSERT_EQ(target->targetCount(), 2);
    const TargetInfo* first = target->target(0);
    EXPECT_EQ(first->getId(), "first");
    EXPECT_EQ(first->getType(), TARGET_RELATIVE);
    EXPECT_EQ(first->getTargetPoint(), (Float2{10, 20}));
    EXPECT_EQ(first->getDistance(), 4.0f);
    EXPECT_EQ(first->getMaxSpeed(), 50.0f);
    EXPECT_EQ(first->getMaxTurnAngle(), 2.0f);
    // The element is there without a value, and the reader's default equals that of a new
    // TargetInfo.
    EXPECT_EQ(first->getCloseEnoughDistance(), 3.0f);
    // An unknown type does not drop the target: it is still counted and carries the invalid value.
    EXPECT_EQ(target->target(1)->getType(), TARGET_INVALID);

    const auto* bezier = affectorOf<BezierAffectorInfo>(top, 2);
    ASSERT_NE(bezier, nullptr);
    EXPECT_EQ(bezier->getTotalTime(), (FloatRange{1, 2}));
    EXPECT_TRUE(bezier->getTurnWithPath());
    // The file has no element for this flag, unlike the two flags around it.
    EXPECT_FALSE(bezier->getStartAngleFromPath());
    EXPECT_FALSE(bezier->getDieAtEnd());
    // getPath() returns a more general type, and the id and the number of points are those of
    // BezierPath, hence the cast.
    const auto* path = dynamic_cast<const BezierPath*>(bezier->getPath());
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->getId(), "swing_a");
    EXPECT_EQ(path->getNumPoints(), 4u);
    // A path file that can't be read leaves an empty path, not a null one.
    const auto* empty = dynamic_cast<const BezierPath*>(affectorOf<BezierAffectorInfo>(top, 3)->getPath());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getNumPoints(), 0u);

    const ParticleInfo* particle = top->children()[0]->particles()[0];
    const auto* rotation = affectorOf<RotationAffectorInfo>(particle, 0);
    ASSERT_NE(rotation, nullptr);
    EXPECT_EQ(rotation->getStartAngle(), 1.0f);   // the element without attributes
    EXPECT_EQ(rotation->getEndAngle(), 1.0f);
    const auto* untouched = affectorOf<RotationAffectorInfo>(particle, 1);
    EXPECT_EQ(untouched->getStartAngle(), 0.0f);  // no angle element at all
    EXPECT_EQ(untouched->getEndAngle(), 0.0f);
    EXPECT_EQ(untouched->getParticleHolder(), particle);

    const auto* colour = affectorOf<ColourAffectorInfo>(particle, 2);
    ASSERT_NE(colour, nullptr);
    EXPECT_EQ(colour->getStartColour(), (Float4{0, 1, 1, 1}));
    // Red ends at 510, which is 2 after the division by 255 and is clamped to 1; alpha ends at -1
    // and is clamped to 0. Channels that are not given stay at 1.
    EXPECT_EQ(colour->getEndColour(), (Float4{1, 1, 1, 0}));
    EXPECT_EQ(colour->getActionType(), ACTION_PING_PONG);
    EXPECT_EQ(colour->getCounter(), 3u);
    EXPECT_EQ(colour->getTimerType(), TIMER_FIXED);
    EXPECT_EQ(colour->getTimerValue(), 2.5f);

    const auto* scale = affectorOf<ScaleAffectorInfo>(particle, 3);
    ASSERT_NE(scale, nullptr);
    // Written as TRUE in the file, so capitals count as well.
    EXPECT_TRUE(scale->isLocked());
    // Start names only a width and end only a height; the side left out is 1. Being locked does
    // not copy one side to the other while reading.
    EXPECT_EQ(scale->getStartScale(), (Float2{2, 1}));
    EXPECT_EQ(scale->getEndScale(), (Float2{1, 0.5f}));
    // "bounce" and "often" are unknown words; they give the invalid values and the affector is
    // kept all the same.
    EXPECT_EQ(scale->getActionType(), ACTION_INVALID);
    EXPECT_EQ(scale->getTimerType(), TIMER_INVALID);
}

TEST_F(ParticleFilesTest, BrokenFilesKeepWhatWasReadAndMissingOnesAddNothing)
{
    // value(0) gives null for an empty list, so a lost emitter fails the assertion below instead
    // of reading past the end.
    const EmitterInfo* cut = ParticleSystemRegistry::find("cut")->emitters().value(0);
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->getSpawnMax(), 4u);
    ASSERT_EQ(cut->particles().size(), 1);
    // The text ends inside the particle's scale affector, after its angle was complete. Whether
    // the half-read affector was added is left open here.
    EXPECT_EQ(cut->particles()[0]->getAngle(), 3.0f);
    // The list goes on after the missing and the broken file.
    EXPECT_NE(ParticleSystemRegistry::find("single"), nullptr);
}

TEST_F(ParticleFilesTest, DescriptionsOverThePoolLimitAreRefusedWithALogLine)
{
    // ~ binds tighter than >>, so the argument is 2^32 - 1 = 4294967295. "largest" is registered
    // although it equals MaxPoolSize, which makes the limit inclusive.
    EXPECT_EQ(ParticleSystemRegistry::find("largest")->poolSize(~quint64(0) >> 32),
              ParticleSystemRegistry::MaxPoolSize);
    for (const char* id : {"huge", "one_over"}) {
        EXPECT_EQ(ParticleSystemRegistry::find(id), nullptr) << id;
        // The quotes belong to the search text, so a line counts only when it holds the id as a
        // whole quoted word.
        const QStringList lines = logged->lines.filter(QString("\"%1\"").arg(id));
        ASSERT_EQ(lines.size(), 1) << id;
        EXPECT_TRUE(lines[0].contains("xml/particles/later.xml")) << lines[0].toStdString();
    }
    auto* huge = new ParticleSystemInfo("added");
    auto* emitter = new EmitterInfo(huge);
    emitter->setSpawnMax(ParticleSystemRegistry::MaxPoolSize + 1);
    huge->addEmitter(emitter);
    // A refused description stays with the caller, who may change it and offer it again, as
    // happens next. Once accepted it belongs to the registry and is not deleted here.
    EXPECT_FALSE(ParticleSystemRegistry::add(huge));
    emitter->setSpawnMax(2);
    EXPECT_TRUE(ParticleSystemRegistry::add(huge));
}

// The running system recurses once per level of emitters, so a description nested past the
// limit is refused as a whole, also when its file nests emitters until the XML reader stops.
TEST_F(ParticleFilesTest, EmittersNestedPastTheLimitAreRefusedWithALogLine)
{
    // Loaded on top of the list from SetUp; its ids are new, so none is refused as a repeat.
    ParticleSystemRegistry::loadFile("xml/particles/deep.xml", true);
    EXPECT_NE(ParticleSystemRegistry::find("at_limit"), nullptr);
    for (const char* id : {"one_too_deep", "far_too_deep"}) {
        EXPECT_EQ(ParticleSystemRegistry::find(id), nullptr) << id;
        const QStringList lines = logged->lines.filter(QString("\"%1\"").arg(id));
        ASSERT_EQ(lines.size(), 1) << id;
        EXPECT_TRUE(lines[0].contains("xml/particles/deep.xml")) << lines[0].toStdString();
        // The wording tells this refusal from others that would also name the id and the file.
        EXPECT_TRUE(lines[0].contains("nest")) << lines[0].toStdString();
    }

    const int limit = ParticleSystemRegistry::MaxEmitterDepth;
    // Held by a smart pointer because the refusal leaves it with the test. The system one level
    // shallower is handed over without one, since the registry takes it. Both use the same id,
    // which shows that a refusal does not reserve it.
    std::unique_ptr<ParticleSystemInfo> tooDeep(nestedSystem("added", limit + 1));
    EXPECT_FALSE(ParticleSystemRegistry::add(tooDeep.get()));
    EXPECT_TRUE(ParticleSystemRegistry::add(nestedSystem("added", limit)));
}

// Uses no fixture, so it starts with a registry that is not initialised and has to shut it down
// itself.
TEST(ParticleRegistryTest, AddRemoveAndCallsOutsideInitAndShutdown)
{
    ParticleSystemRegistry::loadFileList("xml/particles.xml", true);
    EXPECT_TRUE(ParticleSystemRegistry::getIds().isEmpty());
    // Lives on the stack, so the registry must refuse it both times: before init, and later
    // because its id is taken. Accepting it would make the registry owner of an object it can't
    // delete.
    ParticleSystemInfo outside("a");
    EXPECT_FALSE(ParticleSystemRegistry::add(&outside));
    EXPECT_FALSE(ParticleSystemRegistry::remove("a"));
    EXPECT_EQ(ParticleSystemRegistry::find("a"), nullptr);

    ParticleSystemRegistry::init();
    // A second init is allowed, and one shutdown is enough to undo both.
    ParticleSystemRegistry::init();
    auto* a = new ParticleSystemInfo("a");
    a->addEmitter(new EmitterInfo(a));
    EXPECT_TRUE(ParticleSystemRegistry::add(a));
    EXPECT_FALSE(ParticleSystemRegistry::add(&outside));
    EXPECT_FALSE(ParticleSystemRegistry::add(nullptr));
    EXPECT_EQ(ParticleSystemRegistry::find("a"), a);
    EXPECT_TRUE(ParticleSystemRegistry::add(new ParticleSystemInfo("b")));
    EXPECT_EQ(ParticleSystemRegistry::getIds(), QStringList({"a", "b"}));
    EXPECT_FALSE(ParticleSystemRegistry::remove("c"));
    // The registry owned this description, so the pointer is not used after this line; only the id
    // is looked up.
    EXPECT_TRUE(ParticleSystemRegistry::remove("a"));
    EXPECT_EQ(ParticleSystemRegistry::find("a"), nullptr);
    EXPECT_EQ(ParticleSystemRegistry::getIds(), QStringList({"b"}));
    ParticleSystemRegistry::shutdown();
    // Shutting down twice is allowed as well, so a clean-up path need not know whether it already
    // ran.
    ParticleSystemRegistry::shutdown();
    EXPECT_TRUE(ParticleSystemRegistry::getIds().isEmpty());
}
