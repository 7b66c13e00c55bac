#pragma once

// Shared set-up of the text tests: font files, string files and language lists written as
// text, a real pack made of them and mounted, and a text manager that lives for one test.

#include "engine/render/Language.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextManager.h"
#include "support/MountedPack.h"
#include "support/QtPrinters.h"

#include <QMap>
#include <QPair>
#include <QRegularExpression>
#include <QString>
#include <QVector>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

// A `char` element; the character as a character reference, so any character fits.
inline QString charElement(QChar character, uint width, uint page = 0, float s = 0.0f,
                           float t = 1.0f)
{
    return QString("<char id=\"&#%1;\" width=\"%2\" tex_id=\"%3\" s=\"%4\" t=\"%5\"/>")
        .arg(character.unicode())
        .arg(width)
        .arg(page)
        .arg(double(s))
        .arg(double(t));
}

// A font file: a `font` element with the attribute text and the body inside it.
inline QByteArray fontFile(const QString& fontAttributes, const QString& body)
{
    return QString("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<doc><font %1>%2</font></doc>")
        .arg(fontAttributes, body)
        .toUtf8();
}

// The glyphs of the standard test fonts: the line feed (no width), the space, and the letters
// A to Z and a to z, all of one width.
inline QString standardGlyphs(uint letterWidth, uint spaceWidth)
{
    QString body = charElement('\n', 0) + charElement(' ', spaceWidth);
    for (char c = 'A'; c <= 'Z'; ++c)
        body += charElement(QChar(c), letterWidth);
    for (char c = 'a'; c <= 'z'; ++c)
        body += charElement(QChar(c), letterWidth);
    return body;
}

// A string file holding the elements given.
inline QByteArray stringFile(const QString& body)
{
    return QString("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<strings>%1</strings>")
        .arg(body)
        .toUtf8();
}

// A file list naming the files, in order.
inline QByteArray fileList(const QStringList& names)
{
    QString body;
    for (const QString& name : names)
        body += QString("<file name=\"%1\"/>").arg(name);
    return QString("<?xml version=\"1.0\"?>\n<list>%1</list>").arg(body).toUtf8();
}

// A language list of (id, file) pairs, in order.
inline QByteArray languageList(const QVector<QPair<QString, QString>>& languages)
{
    QString body;
    for (const auto& language : languages)
        body += QString("<language id=\"%1\" file=\"%2\"/>").arg(language.first, language.second);
    return QString("<?xml version=\"1.0\"?>\n<languages>%1</languages>").arg(body).toUtf8();
}

// A text manager for the test, and packs mounted for it, on top of the fixture Base.
template <typename Base>
class TextTestBase : public Base
{
protected:
    void SetUp() override
    {
        Base::SetUp();
        TextManager::create();
    }

    void TearDown() override
    {
        TextManager::destroy();
        packs.clear();
        Base::TearDown();
    }

    // Builds and mounts a pack of the files for the rest of the test.
    void mount(const QMap<QString, QByteArray>& files)
    {
        packs.emplace_back(new MountedPack(files));
        ASSERT_TRUE(packs.back()->isMounted());
    }

    // Mounts and loads the fonts "body" (letters 10 wide, space 5, lines 10 apart) and "big"
    // (letters 20, space 10, lines 20 apart) and the extra files, then the language "english"
    // made of the string elements given, which becomes current.
    void loadStrings(const QString& strings, QMap<QString, QByteArray> files = {})
    {
        files.insert("fonts/body.xml",
                     fontFile("id=\"body\" line_spacing=\"10\"", standardGlyphs(10, 5)));
        files.insert("fonts/big.xml",
                     fontFile("id=\"big\" line_spacing=\"20\"", standardGlyphs(20, 10)));
        files.insert("xml/english.xml", stringFile(strings));
        files.insert("xml/languages.xml", languageList({{"english", "xml/english.xml"}}));
        files.insert("xml/fonts.xml", fileList(QStringList(files.keys()).filter(QRegularExpression("^fonts/.*\\.xml$"))));
        mount(files);
        TextManager::loadFontList("xml/fonts.xml", true);
        ASSERT_TRUE(TextManager::loadLanguageList("xml/languages.xml", true));
        ASSERT_TRUE(TextManager::setLanguage("english"));
    }

    // The lines of the current language's layout of the string at the width, made when
    // missing, as (width, y) pairs.
    static QVector<Float2> layoutLines(const QString& id, float width)
    {
        TextManager::layoutString(id, width);
        QVector<Float2> lines;
        Language* language = TextManager::getCurrentLanguage();
        const TextLayout* layout = language ? language->getLayout(id, width) : nullptr;
        for (int line = 0; layout && line < layout->getLineCount(); ++line)
            lines.append(layout->getLine(line));
        return lines;
    }

    std::vector<std::unique_ptr<MountedPack>> packs;
};

using TextTest = TextTestBase<testing::Test>;

