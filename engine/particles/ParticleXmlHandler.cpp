/*
 * Reads particle XML into description trees with a state machine driven by the parser's start and
 * end events. The state names the element whose children are expected, while system, emitter,
 * particle, affector and target point to the descriptions being filled. Each description is
 * attached to its owner as soon as it is made, so a parse that breaks off leaves the part read so
 * far in the table. A property element sets its value on the innermost open description and then
 * shuts out everything nested in it until it closes.
 */
#include "engine/particles/ParticleXmlHandler.h"

#include "engine/core/Helpers.h"
#include "engine/core/Logger.h"
#include "engine/core/Path.h"
#include "engine/core/PathXmlHandler.h"
#include "engine/core/ResourceTracker.h"
#include "engine/particles/AffectorInfoFactory.h"
#include "engine/particles/BezierAffectorInfo.h"
#include "engine/particles/ColourAffectorInfo.h"
#include "engine/particles/EmitterInfo.h"
#include "engine/particles/NewtonianAffectorInfo.h"
#include "engine/particles/ParticleEnums.h"
#include "engine/particles/ParticleInfo.h"
#include "engine/particles/ParticleSystemInfo.h"
#include "engine/particles/RotationAffectorInfo.h"
#include "engine/particles/ScaleAffectorInfo.h"
#include "engine/particles/TargetAffectorInfo.h"
#include "engine/particles/TargetInfo.h"
#include "engine/render/TextureManager.h"

#include <QHash>

#include <algorithm>

namespace {

const QString valueAttribute = QStringLiteral("value");

// The start speed and direction that newtonian and target affectors share; false for another
// element.
template <typename Info>
bool readStartMotion(const XmlHandler& reader, Info* info, const QString& name,
                     const QXmlAttributes& attrs)
{
    // Works for an Info type that has setSpeed and setDirection. True means that the name was
    // taken, which tells the caller to open the element as a property.
    if (name == QLatin1String("speed"))
        info->setSpeed(reader.readFloatRange(valueAttribute, attrs, true, FloatRange()));
    else if (name == QLatin1String("direction"))
        info->setDirection(reader.readFloatRange(valueAttribute, attrs, true, FloatRange()));
    else
        return false;
    return true;
}

} // namespace

ParticleXmlHandler::ParticleXmlHandler(NamedTable<ParticleSystemInfo>* table)
    : table(table)
{
}

// The open descriptions are not deleted here, because each was handed to its owner when it was
// made, and the systems belong to the table.
ParticleXmlHandler::~ParticleXmlHandler() = default;

bool ParticleXmlHandler::startElement(const QString&, const QString&, const QString& qName,
                                      const QXmlAttributes& attrs)
{
    // Inside a skipped affector only the depth is counted: its own start tag set skipDepth to 1, a
    // child raises it to 2, and the affector's end tag brings it back to 0, where normal reading
    // resumes.
    if (skipDepth > 0)
        ++skipDepth;
    else if (propertyElement.isEmpty())
        startInState(qName, attrs);
    // Returning false would make the parser stop, so an element that does not fit is passed over
    // and the rest of the file is still read.
    return true;
}

bool ParticleXmlHandler::endElement(const QString&, const QString&, const QString& qName)
{
    // Skipped content is tested first so that its end tags cannot close the holder: a particle
    // element inside a skipped affector would otherwise end the particle that is open around it.
    if (skipDepth > 0) {
        --skipDepth;
    } else if (!propertyElement.isEmpty()) {
        // Only the property's own end tag closes it. End tags of elements nested in it are
        // ignored, just as their start tags were.
        if (qName == propertyElement) {
            state = holderState;
            propertyElement.clear();
        }
    } else if (state == QLatin1String("particle_system") && qName == state) {
        // Only the pointer is dropped, as the table keeps the system. The end tag must match the
        // state, so the end of an element that was never opened changes nothing.
        system = nullptr;
        state = QStringLiteral("top");
    } else if (state == QLatin1String("emitter") && qName == state) {
        endEmitter();
    } else if (state == QLatin1String("particle") && qName == state) {
        particle = nullptr;
        state = QStringLiteral("emitter");
    } else if (state == QLatin1String("affector_target_target")
               && qName == QLatin1String("target")) {
        // Here the state differs from the tag, which is why the tag is compared separately:
        // affector_target is the target affector, and affector_target_target is a target inside
        // it.
        target = nullptr;
        state = QStringLiteral("affector_target");
    } else if (inAffectorState() && qName == QLatin1String("affector")) {
        endAffector();
    }
    return true;
}

void ParticleXmlHandler::startInState(const QString& name, const QXmlAttributes& attrs)
{
    // A system refused for an empty or already registered id leaves the state at top. Its emitters
    // then arrive here, match nothing and are dropped with all their contents.
    if (state == QLatin1String("top")) {
        if (name == QLatin1String("particle_system"))
            startParticleSystem(attrs);
    } else if (state == QLatin1String("particle_system")) {
        if (name == QLatin1String("emitter"))
            startEmitter();
    } else if (state == QLatin1String("emitter")) {
        startInEmitter(name, attrs);
    } else if (state == QLatin1String("particle")) {
        startInParticle(name, attrs);
    } else if (state == QLatin1String("affector_target_target")) {
        if (readTargetProperty(name, attrs))
            openProperty(name);
    } else if (inAffectorState()) {
        startInAffector(name, attrs);
    }
}

void ParticleXmlHandler::startInEmitter(const QString& name, const QXmlAttributes& attrs)
{
    // The elements that open a new description are tried before the properties. A property is
    // opened only after a reader has taken it, so an unknown name leaves the state as it is.
    if (name == QLatin1String("emitter"))
        startEmitter();
    else if (name == QLatin1String("particle"))
        startParticle();
    else if (name == QLatin1String("affector"))
        startAffector(attrs);
    else if (readCommonProperty(emitter, name, attrs))
        openProperty(name);
}

void ParticleXmlHandler::startInParticle(const QString& name, const QXmlAttributes& attrs)
{
    // The particle's own properties are tried only when the common reader refuses the name; the
    // two sets of names do not overlap.
    if (name == QLatin1String("affector"))
        startAffector(attrs);
    else if (readCommonProperty(particle, name, attrs) || readParticleProperty(name, attrs))
        openProperty(name);
}

void ParticleXmlHandler::startInAffector(const QString& name, const QXmlAttributes& attrs)
{
    // The type test is what makes the cast in startTarget valid. In another kind of affector a
    // target element is offered to the property readers instead.
    if (affector->type() == AFFECTOR_TARGET && name == QLatin1String("target"))
        startTarget();
    else if (readAffectorProperty(name, attrs))
        openProperty(name);
}

void ParticleXmlHandler::startParticleSystem(const QXmlAttributes& attrs)
{
    const QString id = readString("id", attrs, true, QString());
    if (id.isEmpty())
        return;
    // Recorded before the duplicate check, so that a repeated id counts as declared too.
    ResourceTracker::markDeclared("particle_system", id);
    if (table->contains(id))
        return;
    system = new ParticleSystemInfo(id);
    // The system enters the table while still empty and is filled in place. Its size is therefore
    // unknown here, and ParticleSystemRegistry::loadFile checks the limits after the parse.
    table->insert(id, system);
    state = QStringLiteral("particle_system");
}

// A top-level emitter in a particle_system, a child emitter in an emitter.
void ParticleXmlHandler::startEmitter()
{
    // The pointer tells the two cases apart, not the state, which is plain emitter at every depth.
    // The nesting itself is held in the parent links that endEmitter follows back.
    if (emitter) {
        auto* child = new EmitterInfo(emitter);
        emitter->addChild(child);
        emitter = child;
    } else {
        emitter = new EmitterInfo(system);
        system->addEmitter(emitter);
    }
    state = QStringLiteral("emitter");
}

void ParticleXmlHandler::startParticle()
{
    particle = new ParticleInfo(emitter);
    emitter->addParticle(particle);
    state = QStringLiteral("particle");
}

void ParticleXmlHandler::startAffector(const QXmlAttributes& attrs)
{
    const QString type = readString("type", attrs, true, QString());
    const int kind = affectorKindFromText(type);
    // particle is tested first because emitter stays set while a particle is open. Once the
    // particle's end tag has cleared it, a following affector goes to the emitter again.
    affector = particle ? createAffectorInfoForParticle(kind, particle)
                        : createAffectorInfoForEmitter(kind, emitter);
    if (!affector) {
        warn(QString("an affector of type \"%1\" does not act on %2; it is skipped")
                 .arg(type, particle ? "a particle" : "an emitter"));
        skipDepth = 1;
        return;
    }
    if (particle)
        particle->addAffector(affector);
    else
        emitter->addAffector(affector);
    // The state is built from the type as written in the file, while inAffectorState builds it
    // from the affector's kind. Both must give the same text, or the affector's properties and its
    // end tag would not be recognised.
    state = "affector_" + type;
}

void ParticleXmlHandler::startTarget()
{
    target = new TargetInfo;
    static_cast<TargetAffectorInfo*>(affector)->addTarget(target);
    state = QStringLiteral("affector_target_target");
}

// A child emitter's end makes its parent current again.
void ParticleXmlHandler::endEmitter()
{
    // With B nested in A, the end of B makes A current and the state stays emitter. The end of A
    // gives null, which also lets startEmitter treat the next emitter as a top-level one.
    emitter = emitter->getParent();
    if (!emitter)
        state = QStringLiteral("particle_system");
}

void ParticleXmlHandler::endAffector()
{
    // The affector knows which holder it was made for, so the state to return to need not be saved
    // when it starts.
    state = affector->getParticleHolder() ? QStringLiteral("particle")
                                          : QStringLiteral("emitter");
    affector = nullptr;
}

void ParticleXmlHandler::openProperty(const QString& name)
{
    // A scale element in a particle saves particle and moves to particle_scale. One saved state is
    // enough, because startElement opens nothing inside a property.
    holderState = state;
    propertyElement = name;
    state = state + '_' + name;
}

// An affector is open and no element inside it (a target or a property).
bool ParticleXmlHandler::inAffectorState() const
{
    // The null test must come first, since the type is read from the affector. With a target
    // affector open, affector_target matches, while affector_target_speed and
    // affector_target_target do not.
    return affector && state == "affector_" + affectorKindText(affector->type());
}

void ParticleXmlHandler::warn(const QString& message) const
{
    Logger::log(Logger::LEVEL_WARNING, __FILE__, __LINE__,
                QString("%1: %2").arg(fileName, message));
}

// Serves emitters and particles alike through their shared CommonInfo. The result says only
// whether the name is a common property, not whether its value was usable.
bool ParticleXmlHandler::readCommonProperty(CommonInfo* info, const QString& name,
                                            const QXmlAttributes& attrs)
{
    if (name == QLatin1String("create_condition")) {
        // The reader returns text, so the default is converted to text and back. The two
        // conversions must agree for it to come out as CREATE_INSTANTLY; the other enum properties
        // work the same way.
        info->setCreateCondition(createConditionFromText(
            readString(valueAttribute, attrs, true, createConditionText(CREATE_INSTANTLY))));
    } else if (name == QLatin1String("spawn_amount")) {
        info->setSpawnAmount(readUIntRange(valueAttribute, attrs, true, UIntRange{1, 1}));
    } else if (name == QLatin1String("spawn_delay")) {
        info->setSpawnDelay(readFloatRange(valueAttribute, attrs, true, FloatRange{1, 1}));
    } else if (name == QLatin1String("spawn_max")) {
        // For a particle this is the number that each ParticleSpawner allocates at once. The count
        // is not bounded here; the registry weighs it against the pool limit after the file is
        // read.
        info->setSpawnMax(readUInt(valueAttribute, attrs, true, 1));
    } else if (name == QLatin1String("initial_pos")) {
        // The area is packed as minimum x, minimum y, maximum x, maximum y, and code using the
        // Float4 has to keep to that order.
        info->setInitialPosition(Float4{readFloat("min_x", attrs, true, 0.0f),
                                        readFloat("min_y", attrs, true, 0.0f),
                                        readFloat("max_x", attrs, true, 0.0f),
                                        readFloat("max_y", attrs, true, 0.0f)});
    } else if (name == QLatin1String("position_type")) {
        info->setPositionType(positionTypeFromText(
            readString(valueAttribute, attrs, true, positionTypeText(POSITION_RELATIVE))));
    } else if (name == QLatin1String("life_time")) {
        info->setLifeTime(readFloatRange(valueAttribute, attrs, true, FloatRange{1, 10}));
    } else {
        return false;
    }
    return true;
}

bool ParticleXmlHandler::readParticleProperty(const QString& name, const QXmlAttributes& attrs)
{
    if (name == QLatin1String("texture_file")) {
        const QString file = readString(valueAttribute, attrs, true, QString());
        // A failure is reported only for a non-empty name with a texture manager present, so a run
        // without one stays quiet. The particle is kept in either case.
        if (!particle->setTexture(file) && !file.isEmpty() && TextureManager::instance())
            warn(QString("the texture \"%1\" does not load").arg(file));
    } else if (name == QLatin1String("colour")) {
        // Without a value the colour is opaque white, 255 in all four components.
        const Int4 bytes = readInt4(valueAttribute, attrs, true, Int4{255, 255, 255, 255});
        const int rgba[4] = {bytes.x, bytes.y, bytes.z, bytes.w};
        particle->setColour(colorFromBytes(rgba));
    } else if (name == QLatin1String("scale")) {
        particle->setScale(readFloat2(valueAttribute, attrs, true, Float2{1, 1}));
    } else if (name == QLatin1String("angle")) {
        particle->setAngle(readFloat(valueAttribute, attrs, true, 0.0f));
    } else {
        return false;
    }
    return true;
}

bool ParticleXmlHandler::readAffectorProperty(const QString& name, const QXmlAttributes& attrs)
{
    // Each cast relies on type() naming the real class of the affector. A new kind needs a case
    // here, as the default refuses all of its properties.
    switch (affector->type()) {
    case AFFECTOR_NEWTONIAN:
        return readNewtonianProperty(static_cast<NewtonianAffectorInfo*>(affector), name, attrs);
    case AFFECTOR_COLOUR:
        return readColourProperty(static_cast<ColourAffectorInfo*>(affector), name, attrs);
    case AFFECTOR_SCALE:
        return readScaleProperty(static_cast<ScaleAffectorInfo*>(affector), name, attrs);
    case AFFECTOR_ROTATION:
        return readRotationProperty(static_cast<RotationAffectorInfo*>(affector), name, attrs);
    case AFFECTOR_TARGET:
        return readTargetAffectorProperty(static_cast<TargetAffectorInfo*>(affector), name,
                                          attrs);
    case AFFECTOR_BEZIER:
        return readBezierProperty(static_cast<BezierAffectorInfo*>(affector), name, attrs);
    default:
        return false;
    }
}

bool ParticleXmlHandler::readNewtonianProperty(NewtonianAffectorInfo* info, const QString& name,
                                               const QXmlAttributes& attrs)
{
    // Other names go to the shared reader, whose result then decides whether the property is
    // opened.
    if (name != QLatin1String("acceleration"))
        return readStartMotion(*this, info, name, attrs);
    info->setAcceleration(readFloat2(valueAttribute, attrs, true, Float2()));
    return true;
}

// The last resort of the colour, scale and rotation readers, which try their own names first.
// False from here therefore means that the whole affector does not know the name.
bool ParticleXmlHandler::readTimedProperty(TimedAffectorInfo* info, const QString& name,
                                           const QXmlAttributes& attrs)
{
    if (name == QLatin1String("action")) {
        info->setActionType(actionTypeFromText(
            readString("type", attrs, true, actionTypeText(ACTION_RANDOM))));
        // One action element sets both the type and the counter, so a later one without a counter
        // puts the counter back to 0.
        info->setCounter(readUInt("counter", attrs, true, 0));
    } else if (name == QLatin1String("timer")) {
        info->setTimerType(timerTypeFromText(
            readString("type", attrs, true, timerTypeText(TIMER_LIFE_TIME))));
        info->setTimerValue(readFloat(valueAttribute, attrs, true, 0.0f));
    } else {
        return false;
    }
    return true;
}

// red, green, blue and alpha each set one component of the start and the end colour.
bool ParticleXmlHandler::readColourProperty(ColourAffectorInfo* info, const QString& name,
                                            const QXmlAttributes& attrs)
{
    const int component = colorComponentFromName(name);
    // A result above 3 means that the name is no colour component. The test has to come before
    // component is used as an index into the four-part colours.
    if (component > 3)
        return readTimedProperty(info, name, attrs);
    // Both colours are read, changed in one component and written back, so that the components set
    // by earlier elements survive.
    Float4 start = info->getStartColour();
    Float4 end = info->getEndColour();
    // Converted to float before dividing: 51 gives 0.2, where whole-number division would give 0.
    // The result is not clamped, so 510 gives 2.
    start[component] = float(readInt("start", attrs, true, 255)) / 255.0f;
    end[component] = float(readInt("end", attrs, true, 255)) / 255.0f;
    info->setStartColour(start);
    info->setEndColour(end);
    return true;
}

bool ParticleXmlHandler::readScaleProperty(ScaleAffectorInfo* info, const QString& name,
                                           const QXmlAttributes& attrs)
{
    // Kept as a lambda so that width and height are read only for start and end, and not looked up
    // on elements that do not carry them.
    const auto readSize = [this, &attrs] {
        return Float2{readFloat("width", attrs, true, 1.0f), readFloat("height", attrs, true, 1.0f)};
    };
    if (name == QLatin1String("width_height"))
        info->setLocked(readBool("locked", attrs, true, false));
    else if (name == QLatin1String("start"))
        info->setStartScale(readSize());
    else if (name == QLatin1String("end"))
        info->setEndScale(readSize());
    else
        return readTimedProperty(info, name, attrs);
    return true;
}

bool ParticleXmlHandler::readRotationProperty(RotationAffectorInfo* info, const QString& name,
                                              const QXmlAttributes& attrs)
{
    // The same tag means something else in a particle, where angle carries a single value; here it
    // carries a start and an end.
    if (name != QLatin1String("angle"))
        return readTimedProperty(info, name, attrs);
    info->setStartAngle(readFloat("start", attrs, true, 1.0f));
    info->setEndAngle(readFloat("end", attrs, true, 1.0f));
    return true;
}

bool ParticleXmlHandler::readTargetAffectorProperty(TargetAffectorInfo* info,
                                                    const QString& name,
                                                    const QXmlAttributes& attrs)
{
    // speed and direction are read as for a newtonian affector; only die_at_target belongs to this
    // kind alone.
    if (name != QLatin1String("die_at_target"))
        return readStartMotion(*this, info, name, attrs);
    info->setDieAtTarget(readBool(valueAttribute, attrs, true, true));
    return true;
}

bool ParticleXmlHandler::readBezierProperty(BezierAffectorInfo* info, const QString& name,
                                            const QXmlAttributes& attrs)
{
    // The fallbacks differ: die_at_end without a value counts as true, while turn_with_path and
    // start_angle_from_path count as false.
    if (name == QLatin1String("die_at_end"))
        info->setDieAtEnd(readBool(valueAttribute, attrs, true, true));
    else if (name == QLatin1String("path"))
        readPathFile(info, attrs);
    else if (name == QLatin1String("total_time"))
        info->setTotalTime(readFloatRange(valueAttribute, attrs, true, FloatRange()));
    else if (name == QLatin1String("turn_with_path"))
        info->setTurnWithPath(readBool(valueAttribute, attrs, true, false));
    else if (name == QLatin1String("start_angle_from_path"))
        info->setStartAngleFromPath(readBool(valueAttribute, attrs, true, false));
    else
        return false;
    return true;
}

bool ParticleXmlHandler::readTargetProperty(const QString& name, const QXmlAttributes& attrs)
{
    // target is set whenever this runs, because startInState calls it only in the state that
    // startTarget enters and the target's end tag leaves.
    if (name == QLatin1String("id")) {
        target->setId(readString(valueAttribute, attrs, true, QString()));
    } else if (name == QLatin1String("type")) {
        target->setType(targetTypeFromText(
            readString(valueAttribute, attrs, true, targetTypeText(TARGET_ABSOLUTE))));
    } else if (name == QLatin1String("target_point")) {
        target->setTargetPoint(readFloat2(valueAttribute, attrs, true, Float2()));
    } else if (name == QLatin1String("distance")) {
        target->setDistance(readFloat(valueAttribute, attrs, true, 0.0f));
    } else if (name == QLatin1String("max_speed")) {
        target->setMaxSpeed(readFloat(valueAttribute, attrs, true, 0.0f));
    } else if (name == QLatin1String("max_turn_angle")) {
        target->setMaxTurnAngle(readFloat(valueAttribute, attrs, true, 0.0f));
    } else if (name == QLatin1String("close_enough_distance")) {
        // The one numeric fallback in this method that is not zero: without a value the distance
        // is 3.
        target->setCloseEnoughDistance(readFloat(valueAttribute, attrs, true, 3.0f));
    } else {
        return false;
    }
    return true;
}

// Of several paths in the file, the one whose id sorts first is taken, so that the choice
// does not depend on hash order; the others are deleted.
void ParticleXmlHandler::readPathFile(BezierAffectorInfo* info, const QXmlAttributes& attrs)
{
    const QString file = readString("file", attrs, true, QString());
    QHash<QString, Path*> paths;
    if (!file.isEmpty()) {
        // The path file is read with the pack flag of the particle file, so both come from the
        // same kind of source. Afterwards only the filled hash is looked at.
        PathXmlHandler reader(&paths);
        reader.parse(file, fromPack, false);
    }
    // An empty file name ends here as well, since nothing was parsed for it. The info's path is
    // then left as it was, and the affector itself stays.
    if (paths.isEmpty()) {
        warn(QString("the path file \"%1\" holds no path").arg(file));
        return;
    }
    QStringList ids = paths.keys();
    std::sort(ids.begin(), ids.end());
    // take removes the chosen path from the hash, so that the qDeleteAll below does not delete
    // what the info has just been given. With ids b and a, a is handed over and b is deleted.
    info->setPath(paths.take(ids.first()));
    qDeleteAll(paths);
}

// A property element has the attribute "value" unless it is one of the others below.
XmlElementNames ParticleXmlHandler::elementNames() const
{
    // One table covers all states, so a tag with several meanings lists the attributes of each:
    // angle has value for a particle, and start and end for a rotation affector. A name added to
    // one of the readers belongs here too.
    XmlElementNames names{
        {"particle_system", {"id"}},
        {"emitter", {}},
        {"particle", {}},
        {"affector", {"type"}},
        {"target", {}},
        {"initial_pos", {"min_x", "min_y", "max_x", "max_y"}},
        {"angle", {"value", "start", "end"}},
        {"action", {"type", "counter"}},
        {"timer", {"type", "value"}},
        {"width_height", {"locked"}},
        {"start", {"width", "height"}},
        {"end", {"width", "height"}},
        {"path", {"file"}},
    };
    for (const char* colour : {"red", "green", "blue", "alpha"})
        names.insert(colour, {"start", "end"});
    for (const char* property :
         {"create_condition", "spawn_amount", "spawn_delay", "spawn_max", "position_type",
          "life_time", "texture_file", "colour", "scale", "speed", "direction", "acceleration",
          "die_at_target", "die_at_end", "total_time", "turn_with_path", "start_angle_from_path",
          "id", "type", "target_point", "distance", "max_speed", "max_turn_angle",
          "close_enough_distance"})
        names.insert(property, {valueAttribute});
    return names;
}
