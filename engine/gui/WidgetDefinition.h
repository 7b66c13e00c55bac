#pragma once

#include "engine/core/Vectors.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>
#include <QVector>

// One `widget` element of a widget file: its id, its type (which selects the loader), the id
// of the definition it inherits attributes and lists from (base_widget), its named attributes
// and lists, and the ordered ids of its children.
//
// attribute() and listData() fall back along the base_widget chain, resolved through the GUI
// manager's registry at every look-up; a chain that loops ends where it would come back to a
// definition already visited. The type and the child ids are never inherited.
//
// The typed getters read attribute(name) and return defaultValue when it is missing, empty or
// does not parse; warnIfMissing is accepted and has no effect.
//
// A tree of definitions, linked by child ids, nests at most MaxTreeDepth levels and holds at
// most MaxTreeSize definitions: whatever builds or walks one leaves out a definition that would
// stand deeper or come past the last, as it leaves out one that closes a cycle.
class WidgetDefinition
{
public:
    // The most levels a tree of definitions may nest, its top-level definition being level 1;
    // a child, and a tool tip made while its owner is built, stands one level below. The
    // sample screens nest six levels. Building, showing, updating, drawing and deleting a tree
    // each recurse once per level, at up to two kilobytes of stack a level in a sanitized build,
    // so that a chain of ids some thousands deep overflows the main thread's stack; 128 levels
    // stay within a quarter of a megabyte, which even a small thread's stack holds.
    static constexpr int MaxTreeDepth = 128;

    // Whether the definition id may stand at level (counted from 1) of the tree whose
    // top-level definition is rootId: true up to MaxTreeDepth; beyond it false, with a content
    // error reported that names both.
    static bool fitsTreeDepth(int level, const QString& id, const QString& rootId);

    // The most definitions one tree holds. A definition that names the same child twice, that
    // child the next one twice and so on makes a tree that doubles with every level, which the
    // depth limit does not bound (2 to the 128th widgets). The sample's largest screen holds a
    // few hundred widgets; ten thousand are built in well under a second in a few megabytes.
    static constexpr int MaxTreeSize = 10000;

    // Counts one more definition (id) into a tree whose top-level definition is rootId and
    // which holds *count of them so far; whether it still fits MaxTreeSize. The first one that
    // does not reports a content error naming both; counting goes on, so no later one logs again.
    static bool fitsTreeSize(int* count, const QString& id, const QString& rootId);

    WidgetDefinition(const QString& id, const QString& type, const QString& baseWidget);

    // The id, and the type name that selects the loader.
    QString getId() const;
    QString getType() const;
    // The id of the base definition; empty for none.
    QString getBaseWidget() const;
    // The widget file the definition was read from, named in reports of its errors; empty for
    // one made otherwise.
    void setSourceFile(const QString& fileName);
    QString getSourceFile() const;

    // Stores the value or list under name; true when an earlier one was replaced.
    bool setAttribute(const QString& name, const QString& value);
    bool setListData(const QString& name, const QStringList& list);

    // Appends a child id; repeats are kept.
    void addChildId(const QString& id);
    // The child ids in document order, duplicates kept.
    QStringList getChildIds() const;

    // The own or inherited value; a null string when none.
    QString attribute(const QString& name) const;
    // The own or inherited list; an empty list when none. An own empty list hides the base's.
    QStringList listData(const QString& name) const;

    // This definition when its id matches, else the first match of a depth-first search of
    // the child definitions, no deeper than MaxTreeDepth levels and through no more than
    // MaxTreeSize definitions; null when none.
    const WidgetDefinition* findDefinition(const QString& id) const;

    // The text as written.
    QString getString(const QString& name, bool warnIfMissing, const QString& defaultValue) const;
    // Exactly "true" or "false"; anything else gives the default.
    bool getBool(const QString& name, bool warnIfMissing, bool defaultValue) const;
    // Base-10 integers and floats as QString's conversions accept them.
    int getInt(const QString& name, bool warnIfMissing, int defaultValue) const;
    unsigned int getUInt(const QString& name, bool warnIfMissing, unsigned int defaultValue) const;
    float getFloat(const QString& name, bool warnIfMissing, float defaultValue) const;

    // The tuple forms "(a, b)", "(a, b, c)" and "(a, b, c, d)".
    Int2 getInt2(const QString& name, bool warnIfMissing, const Int2& defaultValue) const;
    UInt2 getUInt2(const QString& name, bool warnIfMissing, const UInt2& defaultValue) const;
    Float2 getFloat2(const QString& name, bool warnIfMissing, const Float2& defaultValue) const;
    Int3 getInt3(const QString& name, bool warnIfMissing, const Int3& defaultValue) const;
    UInt3 getUInt3(const QString& name, bool warnIfMissing, const UInt3& defaultValue) const;
    Float3 getFloat3(const QString& name, bool warnIfMissing, const Float3& defaultValue) const;
    Int4 getInt4(const QString& name, bool warnIfMissing, const Int4& defaultValue) const;
    UInt4 getUInt4(const QString& name, bool warnIfMissing, const UInt4& defaultValue) const;
    Float4 getFloat4(const QString& name, bool warnIfMissing, const Float4& defaultValue) const;

    // Every entry of the list parsed as "(x, y)"; the default as a whole when the list is
    // empty or one entry does not parse.
    QVector<Float2> getFloat2List(const QString& name, bool warnIfMissing,
                                  const QVector<Float2>& defaultValue) const;

    // The definitions to consult, this one first, then its bases, without repeats. Held on the
    // stack for the usual short chains: every attribute lookup walks one.
    using Chain = QVarLengthArray<const WidgetDefinition*, 8>;
    Chain inheritanceChain() const;

    // The names of the values and lists that this definition holds itself, not inherited,
    // sorted.
    QStringList getOwnDataNames() const;

private:
    QString id;
    QString type;
    QString baseWidget;
    QString sourceFile;
    QHash<QString, QString> attributes;
    QHash<QString, QStringList> lists;
    QStringList childIds;
};
