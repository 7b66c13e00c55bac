/*
 * Holds one line of text that key presses edit only at its end. keyPressEvent dispatches the key,
 * type decides whether its text may be appended, and textChanged goes out after the text has been
 * updated, so a slot that calls getText sees the new value. Render draws the text before the
 * cursor because the cursor's position depends on the width drawText returns.
 */
#include "engine/gui/TextField.h"

#include "engine/gui/GUIManager.h"
#include "engine/render/TextManager.h"

#include <QKeyEvent>

#include <cmath>

namespace {

// The cursor shows for the first half of every blink period.
const float BlinkPeriod = 1.0f;
const float BlinkShown = 0.5f;

} // namespace

TextField::TextField(const QString& id, int layer, Widget* parent)
    : Widget(id, layer, parent)
{
}

void TextField::render()
{
    if (!font)
        return;
    const float width = getWidth();
    const float textWidth =
        TextManager::drawText(Float2{0.0f, 0.0f}, text, font, color, width, align);
    // Drawn with alignment 0, since cursorX has already allowed for the field's alignment.
    if (cursorShown())
        TextManager::drawText(Float2{cursorX(textWidth), 0.0f}, cursor, font, color, width, 0);
}

void TextField::update(float dt)
{
    Widget::update(dt);
    blinkTime += dt;
}

void TextField::keyPressEvent(QKeyEvent* e)
{
    const QString old = text;
    // Restarts the blink period for every key, even a refused one, so the cursor shows right after
    // it.
    blinkTime = 0.0f;
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit returnPressed();
        return;
    case Qt::Key_Backspace:
        if (text.isEmpty())
            return;
        text.chop(1);
        emit textChanged(old, text);
        return;
    default:
        type(e->text());
        // type returns nothing, so this comparison tells whether the key added text; a key with
        // empty text, such as Shift, emits nothing.
        if (text != old)
            emit textChanged(old, text);
        return;
    }
}

void TextField::type(const QString& typed)
{
    // An empty allowed set admits no typed character.
    const bool allowed = typed.isEmpty()
                         || (!allowedChars.isEmpty()
                             && allowedChars.contains(typed, Qt::CaseInsensitive));
    // The length is tested before appending: with a limit of 5, a text of 4 characters still takes
    // one more and a text of 5 takes none.
    if (!allowed || (maxLength != 0 && unsigned(text.size()) >= maxLength))
        return;
    const QString candidate = text + typed;
    // A text exactly as wide as the field still fits.
    if (!allowOverflow && TextManager::getTextWidth(candidate, font) > getWidth())
        return;
    text = candidate;
}

bool TextField::cursorShown() const
{
    // A blink time of 2.3 folds to 0.3 and shows the cursor; 2.7 folds to 0.7 and hides it.
    return !cursor.isNull() && GUIManager::getKeyFocusWidget() == this
           && std::fmod(blinkTime, BlinkPeriod) < BlinkShown;
}

float TextField::cursorX(float textWidth) const
{
    switch (align) {
    case 0:
        return textWidth;
    case 1:
        // The left end of the right-aligned text.
        return getWidth() - textWidth;
    case 2:
        // The right end of centred text: in a width of 200, a text of 80 runs from 60 to (80 +
        // 200) / 2 = 140.
        return (textWidth + getWidth()) * 0.5f;
    default:
        return 0.0f;
    }
}

QString TextField::getText() const
{
    return text;
}

void TextField::setText(const QString& newText)
{
    text = newText;
}

void TextField::setColor(const Float4& newColor)
{
    color = newColor;
}

const Float4& TextField::getColor() const
{
    return color;
}

void TextField::setAlign(int newAlign)
{
    align = newAlign;
}

int TextField::getAlign() const
{
    return align;
}

void TextField::setFont(FontInstance* newFont)
{
    font = newFont;
}

FontInstance* TextField::getFont() const
{
    return font;
}

void TextField::setMaxLength(unsigned int length)
{
    // Read only by type, so text that is already longer stays as it is.
    maxLength = length;
}

void TextField::setCursor(const QString& newCursor)
{
    cursor = newCursor;
}

QString TextField::getCursor() const
{
    return cursor;
}

void TextField::setAllowOverflow(bool allow)
{
    allowOverflow = allow;
}

bool TextField::getAllowOverflow() const
{
    return allowOverflow;
}

void TextField::setAllowedChars(const QString& chars)
{
    allowedChars = chars;
}
