#include "engine/core/Settings.h"

#include "engine/core/Constant.h"
#include "engine/core/Helpers.h"

#include <QFile>
#include <QIODevice>
#include <QStringList>

namespace {

const char* const StaticSwitchName = "config_static_constants";
// Each generated registration function registers at most this many constants.
const int ConstantsPerBlock = 100;

// The body of a C++ string literal that QString(const char*) turns back into the text:
// printable ASCII stays, quotes and backslashes are escaped, every other byte of the UTF-8
// form is written as a three-digit octal escape.
QString escapedLiteral(const QString& text)
{
    QString result;
    const QByteArray bytes = text.toUtf8();
    for (const char c : bytes) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte == '\\' || byte == '"') {
            result += QLatin1Char('\\');
            result += QLatin1Char(c);
        } else if (byte >= 0x20 && byte < 0x7f) {
            result += QLatin1Char(c);
        } else {
            result += QString("\\%1").arg(byte, 3, 8, QLatin1Char('0'));
        }
    }
    return result;
}

// A float value as a C++ float literal without its suffix: ".0" is added when the value has
// neither a point nor an exponent, so that the suffix "f" makes a valid literal.
QString floatLiteral(const QString& value)
{
    QString text = value.trimmed();
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e'), Qt::CaseInsensitive))
        text += QStringLiteral(".0");
    return text;
}

// Generated macros are named after the constant; a name that begins with a digit names none.
bool isMacroName(const QString& name)
{
    return !name.isEmpty() && !name.at(0).isDigit();
}

QString getterText(int type)
{
    switch (type) {
    case Constant::TYPE_INT: return QStringLiteral("settings->getInt(\"");
    case Constant::TYPE_UINT: return QStringLiteral("settings->getUInt(\"");
    case Constant::TYPE_FLOAT: return QStringLiteral("settings->getFloat(\"");
    case Constant::TYPE_BOOLEAN: return QStringLiteral("settings->getBool(\"");
    case Constant::TYPE_STRING: return QStringLiteral("settings->getString(\"");
    default: return QString();
    }
}

QString typeText(int type)
{
    switch (type) {
    case Constant::TYPE_INT: return QStringLiteral("TYPE_INT");
    case Constant::TYPE_UINT: return QStringLiteral("TYPE_UINT");
    case Constant::TYPE_FLOAT: return QStringLiteral("TYPE_FLOAT");
    case Constant::TYPE_BOOLEAN: return QStringLiteral("TYPE_BOOLEAN");
    case Constant::TYPE_STRING: return QStringLiteral("TYPE_STRING");
    default: return QString();
    }
}

// The end of a static constant's macro line: its literal value and the closing parentheses.
QString literalEnding(const Constant& constant)
{
    switch (constant.type) {
    case Constant::TYPE_STRING: return escapedLiteral(constant.value) + QStringLiteral("\"))\n");
    case Constant::TYPE_FLOAT: return floatLiteral(constant.value) + QStringLiteral("f)\n");
    default: return constant.value + QStringLiteral(")\n");
    }
}

// Writes texts in order to one device; false at the first that fails.
bool writeAll(QIODevice* device, const QStringList& texts)
{
    for (const QString& text : texts) {
        if (!Settings::writeString(device, text))
            return false;
    }
    return true;
}

} // namespace

Settings::Settings() = default;

Settings::~Settings()
{
    qDeleteAll(constants);
}

void Settings::setConstant(Constant* constant)
{
    if (!constant)
        return;
    // A constant held already (perhaps under an earlier name) is taken out without deleting it.
    for (auto it = constants.begin(); it != constants.end();) {
        if (it.value() == constant)
            it = constants.erase(it);
        else
            ++it;
    }
    delete constants.value(constant->name, nullptr);
    constants.insert(constant->name, constant);
}

bool Settings::contains(const QString& name) const
{
    return constants.contains(name);
}

Constant* Settings::getConstant(const QString& name) const
{
    return constants.value(name, nullptr);
}

int Settings::getType(const QString& name) const
{
    const Constant* constant = getConstant(name);
    return constant ? constant->type : int(Constant::TYPE_UNKNOWN);
}

int Settings::getInt(const QString& name) const
{
    return getType(name) == Constant::TYPE_INT ? getConstant(name)->value.toInt(nullptr, 10) : 0;
}

unsigned int Settings::getUInt(const QString& name) const
{
    return getType(name) == Constant::TYPE_UINT ? getConstant(name)->value.toUInt(nullptr, 10) : 0;
}

float Settings::getFloat(const QString& name) const
{
    return getType(name) == Constant::TYPE_FLOAT ? getConstant(name)->value.toFloat() : 0.0f;
}

QString Settings::getString(const QString& name) const
{
    return getType(name) == Constant::TYPE_STRING ? getConstant(name)->value : QString();
}

bool Settings::getBool(const QString& name) const
{
    const Constant* constant = getConstant(name);
    return constant && constant->value == QLatin1String("true");
}

bool Settings::generateCode() const
{
    if (!contains(StaticSwitchName))
        return false;
    const bool staticOnly = getBool(StaticSwitchName);
    QFile header(QStringLiteral("constants.h"));
    if (!header.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QFile source(QStringLiteral("constants.cpp"));
    if (!source.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        header.close();
        return false;
    }
    const bool written = writeCode(&header, &source, staticOnly);
    header.close();
    source.close();
    return written;
}

bool Settings::writeCode(QIODevice* header, QIODevice* source, bool staticOnly) const
{
    if (!writeAll(header, {"#ifndef _CONSTANTS_H_\n", "#define _CONSTANTS_H_\n",
                           "#include <Tessik.h>\n"})
        || !writeAll(source, {"#include \"constants.h\"\n"})
        || !writeAll(header, {"\n"}) || !writeAll(source, {"\n"})
        || !writeAll(header, {"extern Settings *settings;\n\n", "Settings* settings_init();\n\n"})
        || !writeBlocks(header, source, staticOnly)
        || !writeAll(source, {"Settings *settings = NULL;\n\n", "Settings* settings_init() {\n\n"}))
        return false;

    QStringList initBody;
    if (staticOnly) {
        initBody << "  return NULL;\n";
    } else {
        initBody << "  settings = new Settings();\n\n" << "  if(settings == NULL)\n"
                 << "    return NULL;\n" << "\n";
        const int blocks = (constants.size() + ConstantsPerBlock - 1) / ConstantsPerBlock;
        for (int k = 0; k < blocks; ++k)
            initBody << QString("  settings_init%1(settings);\n").arg(k);
        initBody << "  return settings;\n";
    }
    initBody << "}  // settings_init()\n";

    QStringList deleteBody{"void settings_delete() {\n\n"};
    if (!staticOnly)
        deleteBody << "  if(settings)\n" << "    delete settings;\n" << "\n";
    deleteBody << "}  // settings_delete()\n";

    return writeAll(source, initBody)
        && writeAll(header, {"\n"}) && writeAll(source, {"\n"})
        && writeAll(header, {"void settings_delete();\n\n"})
        && writeAll(source, deleteBody)
        && writeAll(header, {"\n"}) && writeAll(source, {"\n"})
        && writeAll(header, {"#endif // _CONSTANTS_H_\n"});
}

// The constants in store order; outside static-only mode the source gets them in registration
// functions settings_init0, settings_init1, ... of at most ConstantsPerBlock constants each.
bool Settings::writeBlocks(QIODevice* header, QIODevice* source, bool staticOnly) const
{
    const int count = constants.size();
    int i = 0;
    for (Constant* constant : constants) {
        const int block = i / ConstantsPerBlock;
        if (!staticOnly && i % ConstantsPerBlock == 0
            && !writeAll(source, {QString("void settings_init%1(Settings *settings) {\n\n").arg(block),
                                  "  if(settings == NULL)\n", "    return;\n", "\n"}))
            return false;
        // A name that cannot be a macro is skipped; any other refusal is a failed write.
        if (isMacroName(constant->name) && !writeConstant(header, source, constant, staticOnly))
            return false;
        if (!staticOnly && (i % ConstantsPerBlock == ConstantsPerBlock - 1 || i == count - 1)
            && !writeAll(source, {QString("}  // settings_init%1()\n\n").arg(block)}))
            return false;
        ++i;
    }
    return true;
}

bool Settings::writeConstant(QIODevice* header, QIODevice* source, Constant* constant,
                             bool staticOnly) const
{
    if (!header || !source || !constant || !isMacroName(constant->name))
        return false;
    // A constant without a type has no getter; it is written as its literal value.
    const bool runTime = !constant->isStatic && !staticOnly
        && constant->type != Constant::TYPE_UNKNOWN
        && constant->name != QLatin1String(StaticSwitchName);
    QString line = QStringLiteral("#define  ") + constant->name.toUpper();
    if (!runTime) {
        line += constant->type == Constant::TYPE_STRING ? QStringLiteral("  (QString(\"")
                                                        : QStringLiteral("  (");
        return writeString(header, line + literalEnding(*constant));
    }
    line += QStringLiteral("  (") + getterText(constant->type) + constant->name
        + QStringLiteral("\"))\n");
    const QString registration =
        QString("  settings->setConstant(new Constant(\"%1\", Constant::%2, \"%3\", %4));\n")
            .arg(constant->name, typeText(constant->type), escapedLiteral(constant->value),
                 boolToString(constant->isStatic));
    return writeString(source, registration) && writeString(header, line);
}

bool Settings::writeString(QIODevice* device, const QString& text)
{
    if (!device)
        return true;
    const QByteArray bytes = text.toLatin1();
    return device->write(bytes) == bytes.size();
}
