#pragma once

#include <QMap>
#include <QString>

class Constant;
class QIODevice;

// A store of named, typed constants, sorted by name, that owns every Constant in it. The game
// reads its constants at run time through the typed getters; generateCode() turns the store
// into the source files "constants.h" and "constants.cpp" that define the same constants in code.
class Settings
{
public:
    // An empty store.
    Settings();
    // Deletes every constant.
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // Stores the constant under its name and takes ownership of it. A different constant stored
    // under that name before is deleted; storing a constant that the store holds already keeps
    // it (moved to its current name). A null constant is ignored.
    void setConstant(Constant* constant);

    // Look-ups by exact name (no sanitising); null, 0 or false when absent.
    bool contains(const QString& name) const;
    Constant* getConstant(const QString& name) const;
    int getType(const QString& name) const;

    // Typed getters: the value when a constant of the name exists and has the getter's type,
    // otherwise 0, 0.0 or an empty string.
    int getInt(const QString& name) const;
    unsigned int getUInt(const QString& name) const;
    float getFloat(const QString& name) const;
    QString getString(const QString& name) const;
    // True when the value of the constant is exactly "true", whatever its type.
    bool getBool(const QString& name) const;

    // Writes "constants.h" and "constants.cpp" into the current directory. Needs the constant
    // "config_static_constants": when its value is "true", every constant is written as a
    // literal. Returns true when everything was written; false, writing nothing, without that
    // constant or when a file does not open.
    bool generateCode() const;

    // Writes the contents of both generated files; false at the first write that fails.
    bool writeCode(QIODevice* header, QIODevice* source, bool staticOnly) const;

    // Writes one constant: its macro to the header and, when it is read at run time, its
    // registration to the source. False when a device or the constant is null, the name cannot
    // name a macro, or a write fails.
    bool writeConstant(QIODevice* header, QIODevice* source, Constant* constant,
                       bool staticOnly) const;

    // Writes the text as 8-bit characters; true when every byte was written or the device is null.
    static bool writeString(QIODevice* device, const QString& text);

private:
    bool writeBlocks(QIODevice* header, QIODevice* source, bool staticOnly) const;

    QMap<QString, Constant*> constants;
};
