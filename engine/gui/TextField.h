#pragma once

#include "engine/gui/Widget.h"

class FontInstance;

// A one-line text input. While it has the key focus, typed characters that are among the
// allowed characters are appended (within the maximum length and, when overflow is not
// allowed, the field's width), Backspace removes the last character and Return or Enter
// report returnPressed(). A cursor string blinks after the text while the field has the key
// focus: shown for half a second after each key press, then hidden for half a second.
class TextField : public Widget
{
    Q_OBJECT

public:
    // An empty white field, left-aligned, without a font, a cursor, a length limit or allowed
    // characters (so typing adds nothing until some are allowed).
    TextField(const QString& id, int layer, Widget* parent);

    // Draws the text and, with the key focus, the blinking cursor.
    void render() override;
    // Advances the cursor's blink time.
    void update(float dt) override;
    // Edits the text by the key; see the class comment. Leaves the event's accepted flag alone.
    void keyPressEvent(QKeyEvent* e) override;

    // The text. Setting it emits nothing and checks nothing.
    virtual QString getText() const;
    virtual void setText(const QString& text);

    // The colour of the text and the cursor, red, green, blue and alpha from 0 to 1.
    virtual void setColor(const Float4& color);
    virtual const Float4& getColor() const;

    // 0 left, 1 right, 2 centre within the field's width.
    virtual void setAlign(int align);
    virtual int getAlign() const;

    // The font instance (owned by the text manager); null draws nothing.
    virtual void setFont(FontInstance* font);
    virtual FontInstance* getFont() const;

    // The most characters typing may produce; 0: no limit.
    virtual void setMaxLength(unsigned int length);

    // Drawn after the text while the field has the key focus; null: no cursor.
    virtual void setCursor(const QString& cursor);
    virtual QString getCursor() const;

    // When false, a character that would make the text wider than the field is refused.
    virtual void setAllowOverflow(bool allow);
    virtual bool getAllowOverflow() const;

    // The characters typing may add, compared without regard to case.
    virtual void setAllowedChars(const QString& chars);

signals:
    // Return or Enter was pressed.
    void returnPressed();
    // A key press changed the text.
    void textChanged(QString oldText, QString newText);

private:
    // Appends typed text when it is allowed and fits.
    void type(const QString& typed);
    // Whether the cursor shows in this frame.
    bool cursorShown() const;
    // The cursor's x for the drawn text's width.
    float cursorX(float textWidth) const;

    QString text;
    Float4 color{1.0f, 1.0f, 1.0f, 1.0f};
    int align = 0;
    FontInstance* font = nullptr;
    unsigned int maxLength = 0;
    float blinkTime = 0.0f;
    QString cursor;
    bool allowOverflow = true;
    QString allowedChars;
};
