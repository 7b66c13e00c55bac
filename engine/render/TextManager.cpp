/*
 * Keeps fonts, font instances and languages in one shared object and measures and draws text with
 * them. create has to run first: without the object, lookups give null or empty results and
 * drawing does nothing. Blocks of strings point to font instances, which in turn point to fonts,
 * so removing a font first makes the languages forget its instances, then deletes those, then the
 * font. Strings are looked up in the current language, which also caches their layouts by id and
 * width.
 */
#include "engine/render/TextManager.h"

#include "engine/core/ListedFiles.h"
#include "engine/render/FontInfo.h"
#include "engine/render/FontInstance.h"
#include "engine/render/FontXmlHandler.h"
#include "engine/render/Glyph.h"
#include "engine/render/Language.h"
#include "engine/render/LanguageListXmlHandler.h"
#include "engine/render/RenderManager.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/StringPainter.h"
#include "engine/render/TextAlign.h"
#include "engine/render/TextBlock.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextString.h"

#include <cmath>

namespace {

// The wrap width that stands for "no wrapping".
const float Unwrapped = 1e13f;

float wrapWidth(float width)
{
    return width > 0.0f ? width : Unwrapped;
}

// Draws the render system's frames-per-second text.
void drawOverlayText(const QString& text, const Float2& position, FontInstance* font,
                     const Float4& colour, float width, int align)
{
    TextManager::drawText(position, text, font, colour, width, align);
}

} // namespace

TextManager* TextManager::manager = nullptr;

TextManager::TextManager() = default;

TextManager::~TextManager()
{
    fonts.deleteAll();
    // The names are fetched anew on each pass because take removes the entry. The languages need
    // not forget these instances first, as they are deleted next and a block's destructor does not
    // use its font.
    while (!instances.names().isEmpty())
        deleteFontInstance(instances.take(instances.names().first()));
    languages.deleteAll();
}

bool TextManager::create()
{
    // A second call keeps the existing manager with all it holds.
    if (!manager) {
        manager = new TextManager;
        RenderSystem::setOverlayTextDrawer(drawOverlayText);
    }
    return true;
}

void TextManager::destroy()
{
    if (manager)
        RenderSystem::setOverlayTextDrawer(nullptr);
    delete manager;
    manager = nullptr;
}

// Fonts.

void TextManager::loadFontList(const QString& fileName, bool fromPack)
{
    if (!manager)
        return;
    // The result of loadFontFile is dropped, so the list reader does not learn of a font that
    // failed to load.
    loadListedFiles(fileName, fromPack,
                    [fromPack](const QString& file) { loadFontFile(file, fromPack); });
}

bool TextManager::loadFontFile(const QString& fileName, bool fromPack)
{
    if (!manager)
        return true;
    FontXmlHandler handler;
    handler.parse(fileName, fromPack, false);
    FontInfo* font = handler.getFontInfo();
    if (!font)
        return false;
    // The manager owns a font that insert accepts; a refused one is deleted here. Both cases
    // return true, since false means only that the file gave no font.
    if (!manager->fonts.insert(font->getId(), font))
        delete font;
    return true;
}

FontInstance* TextManager::getFont(const QString& fontId, int charSpacing, int lineSpacing)
{
    if (!manager)
        return nullptr;
    FontInfo* font = manager->fonts.value(fontId);
    if (!font)
        return nullptr;
    // The key joins the font id and both spacings, so blocks that ask for the same three values
    // share one instance. The manager owns it, and callers must not delete it.
    const QString key = FontInstance::makeKey(fontId, charSpacing, lineSpacing);
    FontInstance* instance = manager->instances.value(key);
    if (!instance) {
        instance = new FontInstance(font, charSpacing, lineSpacing);
        manager->instances.insert(key, instance);
    }
    return instance;
}

bool TextManager::removeFont(const QString& fontId)
{
    FontInfo* font = manager ? manager->fonts.take(fontId) : nullptr;
    if (!font)
        return false;
    // The loop runs over a copy of the names, because removeFontInstance takes entries out of the
    // list. The instances have to go before the font they point to is deleted.
    for (const QString& key : QStringList(manager->instances.names())) {
        if (manager->instances.value(key)->getFontInfo() == font)
            removeFontInstance(key);
    }
    delete font;
    return true;
}

bool TextManager::removeFontInstance(const QString& key)
{
    FontInstance* instance = manager ? manager->instances.take(key) : nullptr;
    if (!instance)
        return false;
    // Every language is told, not just the current one, since the blocks of any of them may hold
    // this pointer and would otherwise keep it after the deletion.
    for (const QString& id : manager->languages.names())
        manager->languages.value(id)->forgetFont(instance);
    deleteFontInstance(instance);
    return true;
}

void TextManager::deleteFontInstance(FontInstance* instance)
{
    // The overlay has no way to tell which instance it holds: it lets go of whatever it held.
    RenderManager::setFpsFont(nullptr);
    delete instance;
}

QStringList TextManager::getFontNames()
{
    return manager ? manager->fonts.names() : QStringList();
}

QSet<QString> TextManager::getFontTextureNames()
{
    QSet<QString> names;
    if (!manager)
        return names;
    for (const QString& id : manager->fonts.names()) {
        const FontInfo* font = manager->fonts.value(id);
        for (int page = 0; page < font->getPageCount(); ++page) {
            const QString name = font->getTextureName(uint(page));
            // Pages without a texture name are left out, and a texture that several pages or fonts
            // use appears once.
            if (!name.isNull())
                names.insert(name);
        }
    }
    return names;
}

QStringList TextManager::getFontInstanceKeys()
{
    return manager ? manager->instances.names() : QStringList();
}

// Languages and the string table.

bool TextManager::loadLanguageList(const QString& fileName, bool fromPack)
{
    if (!manager)
        return true;
    LanguageListXmlHandler handler;
    return handler.parse(fileName, fromPack, false);
}

void TextManager::addLanguage(Language* language)
{
    if (!language)
        return;
    // The language is taken over in every case, so without a manager it is deleted here rather
    // than left to the caller.
    if (!manager) {
        delete language;
        return;
    }
    Language* old = manager->languages.replace(language->getId(), language);
    // When the replaced language was the current one, its successor becomes current before the old
    // one is deleted. Strings and layouts obtained from the old language must not be used after
    // this call.
    if (old && manager->currentLanguage == old)
        manager->currentLanguage = language;
    delete old;
}

Language* TextManager::getLanguage(const QString& id)
{
    return manager ? manager->languages.value(id) : nullptr;
}

bool TextManager::setLanguage(const QString& id)
{
    Language* language = getLanguage(id);
    // An unknown id leaves the current language as it was.
    if (!language)
        return false;
    manager->currentLanguage = language;
    return true;
}

Language* TextManager::getCurrentLanguage()
{
    return manager ? manager->currentLanguage : nullptr;
}

bool TextManager::removeLanguage(const QString& id)
{
    Language* language = manager ? manager->languages.take(id) : nullptr;
    if (!language)
        return false;
    // No other language takes its place: getString returns null until setLanguage chooses one.
    if (manager->currentLanguage == language)
        manager->currentLanguage = nullptr;
    delete language;
    return true;
}

QStringList TextManager::getLanguageIds()
{
    return manager ? manager->languages.names() : QStringList();
}

TextString* TextManager::getString(const QString& id)
{
    Language* language = getCurrentLanguage();
    return language ? language->getString(id) : nullptr;
}

// Measuring and drawing.

float TextManager::getTextWidth(const QString& text, const FontInstance* font)
{
    if (!manager || !font || !font->getFontInfo() || text.isEmpty())
        return 0.0f;
    // Spacing counts between characters, not after the last: three glyphs of width 10 with spacing
    // 2 give 2 * 2 + 30 = 34. The sum is signed and 64 bits wide, so negative spacing can narrow
    // the text and long texts do not overflow an int.
    qint64 width = qint64(font->getCharSpacing()) * (text.size() - 1);
    for (QChar character : text) {
        // A character without a glyph adds no width of its own but still counts in the spacing
        // above. No replacement glyph is used, and drawText skips such characters too.
        if (const Glyph* glyph = font->getFontInfo()->getGlyph(character))
            width += glyph->getWidth();
    }
    return float(width);
}

float TextManager::drawText(const Float2& position, const QString& text,
                            const FontInstance* font, const Float4& color, float width, int align)
{
    if (!manager || !font || !font->getFontInfo() || text.isEmpty())
        return 0.0f;
    const FontInfo* info = font->getFontInfo();
    const float textWidth = getTextWidth(text, font);
    float left = position.x;
    // The width matters only for right and centred text. With x 100, width 200 and a text 50 wide,
    // right alignment starts at 250 and centring at 175. An align value outside TextAlign draws
    // nothing and returns 0.
    if (align == AlignRight)
        left = position.x + width - textWidth;
    else if (align == AlignCenter)
        left = position.x + (width - textWidth) * 0.5f;
    else if (align != AlignLeft)
        return 0.0f;

    RenderManager::pushMatrix();
    // Rounding down comes after the font's offsets are subtracted, so the final origin is whole: a
    // left edge of 10.6 with a leading space of 2 gives 8.
    RenderManager::translate(std::floor(left - float(info->getLeadingCharSpace())),
                             std::floor(position.y - float(info->getBaselineOffset())), 0.0f);
    RenderManager::setColor(color);
    for (QChar character : text) {
        if (const Glyph* glyph = info->getGlyph(character))
            font->drawGlyph(glyph);
    }
    RenderManager::popMatrix();
    return textWidth;
}

void TextManager::layoutString(const QString& id, float width)
{
    Language* language = getCurrentLanguage();
    // A layout already cached for this id and width is kept, which makes repeated calls cheap.
    if (!language || language->getLayout(id, width))
        return;
    const TextString* string = language->getString(id);
    // The layout is stored under the width as passed, not under the wrap width, so a later
    // getLayout needs the same value that was given here.
    if (string)
        language->setLayout(id, width, TextLayout::wrap(*string, wrapWidth(width)));
}

float TextManager::getStringHeight(const QString& id, float width)
{
    Language* language = getCurrentLanguage();
    // A width of 0 or less gives height 0 here, although layoutString would accept it as "no
    // wrapping".
    if (!language || width <= 0.0f || !language->getString(id))
        return 0.0f;
    layoutString(id, width);
    const TextLayout* layout = language->getLayout(id, width);
    return layout ? layout->getHeight() : 0.0f;
}

void TextManager::drawString(const Float2& position, const QString& id, bool overrideAlpha,
                             float alpha, float width)
{
    Language* language = getCurrentLanguage();
    const TextString* string = language ? language->getString(id) : nullptr;
    if (!string || string->getBlocks().isEmpty())
        return;
    const float w = wrapWidth(width);
    // The first block decides the alignment of the whole string; the align values of later blocks
    // are not used. The check for empty blocks above is what allows first().
    const int align = string->getBlocks().first()->getAlign();
    // Left-aligned lines need no line widths, so only aligned strings make and cache a layout.
    const TextLayout* layout = nullptr;
    if (align != AlignLeft) {
        // The lookup uses the same w as the call that fills the cache. It is already positive, so
        // wrapWidth inside layoutString leaves it unchanged, and the painter breaks lines at the
        // width the layout was measured with.
        layoutString(id, w);
        layout = language->getLayout(id, w);
    }
    StringPainter(position, w, layout, align, overrideAlpha, alpha).draw(*string);
}
