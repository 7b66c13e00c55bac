/*
 * Shows a string by id and measures its height only when asked. setString marks the height as
 * stale and drops the rectangles; the next getLayoutSize measures again. Drawing and measuring
 * both take their limit from wrapWidth, so they break lines at the same width.
 */
#include "engine/gui/StaticLabel.h"

#include "engine/render/FontInfo.h"
#include "engine/render/FontInstance.h"
#include "engine/render/TextBlock.h"
#include "engine/render/TextManager.h"
#include "engine/render/TextString.h"

#include <cmath>

namespace {

// Lays a string out without wrapping.
const float NoWrap = 1e13f;

} // namespace

StaticLabel::StaticLabel(const QString& id, int layer, Widget* parent)
    : Widget(id, layer, parent)
{
    setSwallowEvents(false);
}

void StaticLabel::render()
{
    TextManager::drawString(Float2{0.0f, 0.0f}, string, alphaOverrideEnabled, alphaOverride,
                            wrapWidth());
}

void StaticLabel::updateGeometry()
{
    // The rectangle starts above the origin by the baseline offset: an offset of 12 and a height
    // of 40 span -12 to 28.
    updateGeometryFrom(QRectF(0.0, -baselineOffset(), getWidth(), getHeight()));
}

const Float2& StaticLabel::getLayoutSize()
{
    if (sizeDirty) {
        setHeight(TextManager::getStringHeight(string, wrapWidth()));
        sizeDirty = false;
        // The rectangle is built from the height, so one computed before the measurement no longer
        // fits.
        invalidateGeometry();
    }
    return getSize();
}

QString StaticLabel::getString() const
{
    return string;
}

void StaticLabel::setString(const QString& id)
{
    string = id;
    sizeDirty = true;
    invalidateGeometry();
}

bool StaticLabel::isAlphaOverrideEnabled() const
{
    return alphaOverrideEnabled;
}

void StaticLabel::setAlphaOverrideEnabled(bool enabled)
{
    alphaOverrideEnabled = enabled;
}

float StaticLabel::getAlphaOverride() const
{
    return alphaOverride;
}

void StaticLabel::setAlphaOverride(float alpha)
{
    alphaOverride = alpha <= 0.0f ? 0.0f : alpha >= 1.0f ? 1.0f : alpha;
}

float StaticLabel::wrapWidth() const
{
    const float width = getWidth();
    // The tolerance treats a width that is almost 0 as unset, instead of wrapping the text at next
    // to nothing.
    return std::fabs(width) < 1e-6f ? NoWrap : width;
}

float StaticLabel::baselineOffset() const
{
    const TextString* text = TextManager::getString(string);
    // This test must come first, because first() needs a list that is not empty.
    if (!text || text->getBlocks().isEmpty())
        return 0.0f;
    const FontInstance* font = text->getBlocks().first()->getFont();
    const FontInfo* info = font ? font->getFontInfo() : nullptr;
    return info ? float(info->getBaselineOffset()) : 0.0f;
}
