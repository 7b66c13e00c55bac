#pragma once

#include "engine/core/NamedTable.h"
#include "engine/core/XmlHandler.h"

class AffectorInfo;
class BezierAffectorInfo;
class ColourAffectorInfo;
class CommonInfo;
class EmitterInfo;
class NewtonianAffectorInfo;
class ParticleInfo;
class ParticleSystemInfo;
class RotationAffectorInfo;
class ScaleAffectorInfo;
class TargetAffectorInfo;
class TargetInfo;
class TimedAffectorInfo;

// Reads a particle file: `particle_system` elements (the root itself or any number under a
// root of any name), each with nested `emitter` elements holding property elements, child
// emitters, `particle` elements and `affector` elements; every value is an attribute.
//
// Each particle_system with a new, non-empty id becomes a ParticleSystemInfo entered in the
// table as soon as its start tag is read, so a file broken part-way keeps what was read; a
// repeated or empty id is passed over with everything in it. A property element without its
// attribute, or with one that does not read as its form, takes the reader's default for it;
// an absent element leaves the description's default.
//
// An affector of a type its holder does not take (a colour affector in an emitter) or of no
// type is skipped with its children, up to its own end tag, with a warning; so are textures
// that do not load (while a texture manager exists) and path files without a path. Other
// elements that the reader does not take are passed over, their children read in the same
// place; in a pack file an element or attribute of a name it never reads is reported.
class ParticleXmlHandler : public XmlHandler
{
public:
    // A reader that enters the descriptions it reads in table, which must outlive it.
    explicit ParticleXmlHandler(NamedTable<ParticleSystemInfo>* table);
    ~ParticleXmlHandler() override;

    // The SAX notifications of XmlHandler; both always go on reading.
    bool startElement(const QString& namespaceURI, const QString& localName,
                      const QString& qName, const QXmlAttributes& attrs) override;
    bool endElement(const QString& namespaceURI, const QString& localName,
                    const QString& qName) override;

protected:
    // The elements and attributes that the reader takes, wherever they stand.
    XmlElementNames elementNames() const override;

private:
    void startInState(const QString& name, const QXmlAttributes& attrs);
    void startInEmitter(const QString& name, const QXmlAttributes& attrs);
    void startInParticle(const QString& name, const QXmlAttributes& attrs);
    void startInAffector(const QString& name, const QXmlAttributes& attrs);
    void startParticleSystem(const QXmlAttributes& attrs);
    void startEmitter();
    void startParticle();
    void startAffector(const QXmlAttributes& attrs);
    void startTarget();
    void endEmitter();
    void endAffector();
    // Enters the state of the property element name, which its end tag leaves.
    void openProperty(const QString& name);
    bool inAffectorState() const;
    void warn(const QString& message) const;

    // Each stores the property element name into the description and returns true, or returns
    // false, changing nothing, for an element that is no property of that description.
    bool readCommonProperty(CommonInfo* info, const QString& name, const QXmlAttributes& attrs);
    bool readParticleProperty(const QString& name, const QXmlAttributes& attrs);
    bool readAffectorProperty(const QString& name, const QXmlAttributes& attrs);
    bool readNewtonianProperty(NewtonianAffectorInfo* info, const QString& name,
                               const QXmlAttributes& attrs);
    bool readTimedProperty(TimedAffectorInfo* info, const QString& name,
                           const QXmlAttributes& attrs);
    bool readColourProperty(ColourAffectorInfo* info, const QString& name,
                            const QXmlAttributes& attrs);
    bool readScaleProperty(ScaleAffectorInfo* info, const QString& name,
                           const QXmlAttributes& attrs);
    bool readRotationProperty(RotationAffectorInfo* info, const QString& name,
                              const QXmlAttributes& attrs);
    bool readTargetAffectorProperty(TargetAffectorInfo* info, const QString& name,
                                    const QXmlAttributes& attrs);
    bool readBezierProperty(BezierAffectorInfo* info, const QString& name,
                            const QXmlAttributes& attrs);
    bool readTargetProperty(const QString& name, const QXmlAttributes& attrs);
    void readPathFile(BezierAffectorInfo* info, const QXmlAttributes& attrs);

    NamedTable<ParticleSystemInfo>* table;
    ParticleSystemInfo* system = nullptr;
    EmitterInfo* emitter = nullptr;
    ParticleInfo* particle = nullptr;
    AffectorInfo* affector = nullptr;
    TargetInfo* target = nullptr;
    // The open property element and the state its end tag goes back to; empty when none.
    QString propertyElement;
    QString holderState;
    // The open elements of a skipped affector, itself included; 0 when none is skipped.
    int skipDepth = 0;
};
