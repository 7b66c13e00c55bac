#pragma once

#include <QString>

// One named, typed constant of a Settings store. The constructor sanitises the name and
// normalises the value to its type, so every stored value reads back as that type.
class Constant
{
public:
    // The types; a type text that names none of them gives TYPE_UNKNOWN.
    enum Type
    {
        TYPE_UNKNOWN = 0,
        TYPE_INT = 1,
        TYPE_UINT = 2,
        TYPE_FLOAT = 3,
        TYPE_BOOLEAN = 4,
        TYPE_STRING = 5
    };

    // Makes a constant. Every character of the name other than A-Z, a-z, 0-9 and "_" becomes
    // "_". A value that is not of the type becomes "0" (int and uint), "0.0" (float, also for
    // values that are not finite) or "false" (boolean, which is lower-cased first); strings stay
    // as given. An unknown type becomes TYPE_UNKNOWN with the value "false".
    Constant(const QString& name, int type, const QString& value, bool isStatic);

    // The type named by a text, in any letter case: "INT" 1, "UINT" 2, "FLOAT" 3, "BOOL" 4,
    // "STRING" 5; anything else TYPE_UNKNOWN (0).
    static int typeFromString(const QString& text);

    QString name;
    int type;
    QString value;
    // Generated code writes a static constant as a literal instead of reading it at run time.
    bool isStatic;
};
