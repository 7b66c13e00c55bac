/*
 * Keeps one language's strings, which it owns, and the layouts made from them. Strings live in a
 * hash for lookup, with a parallel list of ids for a repeatable order. Layouts depend on the fonts
 * of the text blocks, so detaching a font also empties the layout cache.
 */
#include "engine/render/Language.h"

#include "engine/render/TextBlock.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextString.h"

Language::Language(const QString& id)
    : id(id)
{
}

Language::~Language()
{
    qDeleteAll(strings);
    qDeleteAll(layouts);
}

void Language::addString(TextString* string)
{
    if (!string)
        return;
    if (strings.contains(string->getId())) {
        delete string;
        return;
    }
    strings.insert(string->getId(), string);
    stringIds.append(string->getId());
}

TextString* Language::getString(const QString& id) const
{
    return strings.value(id, nullptr);
}

QStringList Language::getStringIds() const
{
    return stringIds;
}

TextLayout* Language::getLayout(const QString& stringId, float width) const
{
    // The width is compared as an exact float, so 100 and 100.5 are separate entries.
    return layouts.value(LayoutKey(stringId, width), nullptr);
}

void Language::setLayout(const QString& stringId, float width, TextLayout* layout)
{
    const LayoutKey key(stringId, width);
    TextLayout* old = layouts.value(key, nullptr);
    // Setting the cached layout again must return here, or the delete below would destroy the
    // object about to be stored.
    if (old == layout)
        return;
    delete old;
    // A null layout removes the entry, so no pointer to the deleted one stays behind.
    if (layout)
        layouts.insert(key, layout);
    else
        layouts.remove(key);
}

void Language::forgetFont(const FontInstance* font)
{
    bool changed = false;
    for (TextString* string : qAsConst(strings)) {
        for (TextBlock* block : string->getBlocks()) {
            if (block->getFont() == font) {
                block->clearFont();
                changed = true;
            }
        }
    }
    if (changed) {
        // Layout keys hold only a string id and a width, not a font, so all layouts go rather than
        // a selection.
        qDeleteAll(layouts);
        layouts.clear();
    }
}
