/*
 * Plays the splash sequence as a small state machine. update() runs one timer down, and when it
 * reaches zero the switch starts the next phase, whose startFade() or hold() sets the timer again.
 * A click goes through skip(), which only changes the step and the timer and leaves the work to
 * the next update.
 */
#include "game/flow/SplashMenu.h"

#include "engine/gui/GUIManager.h"
#include "engine/gui/Panel.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteManager.h"
#include "game/flow/Game.h"

#include <algorithm>

namespace {

const char* const splashCache = "menu_splash";
const char* const makerPanel = "marrowlight_splash";
const char* const publisherPanel = "plovik_splash";
// The alpha formula in update() takes the timer as a fraction of the fade, so it depends on this
// being 1.
const float fadeTime = 1.0f;
const float holdTime = 3.0f;

} // namespace

SplashMenu::SplashMenu() : MenuScreen(QString())
{
}

void SplashMenu::setVisible(bool visible)
{
    if (visible) {
        SpriteManager::loadCache(QString::fromLatin1(splashCache));
        showPanel(makerPanel);
        // The first fade starts only in update(), so the panel is made transparent here to keep it
        // from appearing at full strength before that.
        if (Sprite* sprite = panelSprite())
            sprite->setAlpha(0.0f);
    } else {
        // The fading sprite belongs to the panel deleted here.
        fadingSprite = nullptr;
        delete widget;
        SpriteManager::unloadCache(QString::fromLatin1(splashCache));
    }
    MenuScreen::setVisible(visible);
}

void SplashMenu::update(float deltaTime)
{
    timer = std::max(timer - deltaTime, 0.0f);
    if (fadingSprite) {
        // With 0.25 seconds left, a fade from 0 to 1 gives 1 - 0.25 = 0.75, and a fade from 1 to 0
        // gives 0.25.
        const float alpha = endAlpha > startAlpha ? 1.0f - (endAlpha - startAlpha) * timer
                                                  : (startAlpha - endAlpha) * timer;
        fadingSprite->setAlpha(alpha);
    }
    if (timer > 0.0f)
        return;
    if (fadingSprite)
        fadingSprite->setAlpha(endAlpha);

    // The stored step is the phase that has just run out, so each case starts the one after it.
    // Once Done is stored, later updates fall to the default and the title is not requested again.
    switch (step) {
    case NotStarted:
        startFade(0.0f, 1.0f);
        step = MakerFadeIn;
        break;
    case MakerFadeIn:
        hold(MakerHold);
        break;
    case MakerHold:
        startFade(1.0f, 0.0f);
        step = MakerFadeOut;
        break;
    case MakerFadeOut:
        showPanel(publisherPanel);
        // setVisible() ran when the maker's panel was on screen, so this later panel has to be
        // activated here.
        if (widget)
            widget->setActive(true);
        startFade(0.0f, 1.0f);
        step = PublisherFadeIn;
        break;
    case PublisherFadeIn:
        hold(PublisherHold);
        break;
    case PublisherHold:
        startFade(1.0f, 0.0f);
        step = PublisherFadeOut;
        break;
    case PublisherFadeOut:
        fadingSprite = nullptr;
        Game::setState(Game::MenuState, QStringLiteral("title"));
        step = Done;
        break;
    default:
        break;
    }
}

int SplashMenu::getStep() const
{
    return step;
}

float SplashMenu::getTimer() const
{
    return timer;
}

void SplashMenu::skip()
{
    // Relies on the numeric order of Step. The stored step is the fade-out of the panel to leave,
    // so the next update acts as if that fade had just ended.
    if (step <= MakerHold)
        step = MakerFadeOut;
    else if (step <= PublisherHold)
        step = PublisherFadeOut;
    // The panel whose click led here is deleted only in a later update, not while its signal is
    // still being handled.
    timer = 0.0f;
}

void SplashMenu::showPanel(const char* widgetId)
{
    fadingSprite = nullptr;
    delete widget;
    widget = GUIManager::createWidget(QString::fromLatin1(widgetId), nullptr, 0);
    if (widget)
        connect(widget, &Widget::released, this, &SplashMenu::skip);
}

Sprite* SplashMenu::panelSprite() const
{
    auto* panel = qobject_cast<Panel*>(widget.data());
    return panel ? panel->getSprite() : nullptr;
}

void SplashMenu::startFade(float from, float to)
{
    timer = fadeTime;
    fadingSprite = panelSprite();
    startAlpha = from;
    endAlpha = to;
    if (fadingSprite)
        fadingSprite->setAlpha(from);
}

void SplashMenu::hold(int nextStep)
{
    // Dropping the sprite stops update() from changing its alpha, so the panel keeps the value at
    // which the fade ended.
    fadingSprite = nullptr;
    timer = holdTime;
    step = nextStep;
}
