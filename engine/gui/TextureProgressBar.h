#pragma once

#include "engine/gui/Widget.h"

// Shows a fraction from 0 to 1 as the left part of a named texture: a quad from the bar's
// origin, the fraction of the bar's width wide and as high as the texture. The texture's name
// is also its image file name; the bar loads it through the texture manager and releases it
// when it takes another one or is destroyed. Bars of the same texture share it, so the first
// of them to release it takes it from all: a bar whose texture is gone draws nothing.
class TextureProgressBar : public Widget
{
    Q_OBJECT

public:
    // A bar without a texture at progress 0; it follows the texture manager's reloads.
    TextureProgressBar(const QString& id, int layer, Widget* parent);

    // Releases the texture, when there is one.
    ~TextureProgressBar() override;

    // Draws the shown part of the texture; nothing without a texture, or when the texture
    // manager no longer knows it.
    void render() override;

    // The texture's name; empty when none.
    virtual QString getTexture() const;
    // Releases the current texture and loads the named one (no smoothing, clamped); the bar
    // has no texture when it cannot be loaded. Nothing when the name is the current one.
    virtual void setTexture(const QString& name);

    // The shown fraction, within 0..1.
    virtual float getProgress() const;
    // Stores progress clamped to 0..1.
    virtual void setProgress(float progress);

public slots:
    // Loads the texture again after the texture manager has emptied its registry; the bar
    // drops the texture when that fails.
    void reloadTextures();

private:
    QString texture;
    float progress = 0.0f;
};
