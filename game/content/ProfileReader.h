#pragma once

#include "engine/core/XmlHandler.h"

class PlayerProfile;

// Reads the player file into the options store: the options, each player with its level,
// door, use-item, script, dialog and story records, and the current player. Elements in
// unexpected places are passed over (their children read as if they stood in the parent);
// attributes that are missing or do not parse take their defaults, numbers out of range are
// clamped. Parse it once with XmlHandler::parse (scrambled, not from the pack) while the store
// exists; what was read before an error stays in the store.
class ProfileReader : public XmlHandler
{
public:
    ProfileReader();

    // Acts on the element by the element state; see the source for the table.
    bool startElement(const QString& namespaceURI, const QString& localName,
                      const QString& qName, const QXmlAttributes& atts) override;

    // Returns to the enclosing state when the element of the current state closes.
    bool endElement(const QString& namespaceURI, const QString& localName,
                    const QString& qName) override;

private:
    void readOptions(const QXmlAttributes& atts);
    bool readPlayer(const QXmlAttributes& atts);
    bool readCurrentProfile(const QXmlAttributes& atts);
    bool readPlayerChild(const QString& element, const QXmlAttributes& atts);
    bool readLevel(const QXmlAttributes& atts);
    bool readLevelChild(const QString& element, const QXmlAttributes& atts);
    QString readId(const QXmlAttributes& atts, const QString& name = QStringLiteral("id")) const;

    // The player being read (owned by the store) and the level being read.
    PlayerProfile* currentProfile = nullptr;
    QString currentLevelId;
};
