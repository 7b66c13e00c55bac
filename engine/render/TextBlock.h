#pragma once

#include "engine/core/Vectors.h"

#include <QString>
#include <QStringView>
#include <QVector>

class FontInstance;
class TextWord;

// A run of a string's text with one font instance, one colour and one alignment, split into
// words. Owned by its TextString; the font instance is shared and owned by the TextManager.
class TextBlock
{
public:
    // A block without words; colour channels from 0 to 1, align a TextAlign value
    // (0 left, 1 right, 2 centre).
    TextBlock(FontInstance* font, const Float4& color, int align);
    // Deletes the words.
    ~TextBlock();

    // The words, in text order.
    const QVector<TextWord*>& getWords() const { return words; }
    // The font instance; null once the instance has been removed from the TextManager.
    FontInstance* getFont() const { return font; }
    const Float4& getColor() const { return color; }
    int getAlign() const { return align; }

    // Splits the text into words and appends them: every CR LF and lone CR becomes a line feed,
    // then each run of non-white-space characters becomes a word, and so does the white space
    // before the first run and after every run. Nothing without a font.
    void setText(const QString& text);

    // Appends a word made of the token's glyphs. A character the font lacks takes the font's
    // glyph at position 32, or is left out when there is none; a token without any glyph adds
    // nothing.
    void addWord(const QString& token);

    // Forgets the font instance, which is about to be deleted; the block then draws and
    // measures nothing.
    void clearFont();

private:
    Q_DISABLE_COPY(TextBlock)

    // addWord for a token read in place from a longer text.
    void appendWord(QStringView token);

    QVector<TextWord*> words;
    FontInstance* font;
    Float4 color;
    int align;
};
