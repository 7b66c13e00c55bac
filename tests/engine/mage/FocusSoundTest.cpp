// Window focus and sound: with the pause-sound switch a lost focus pauses the playing effect
// and a regained one resumes it; without the switch sound goes on.
#include "support/EngineFixture.h"

#include "engine/audio/OpenALCall.h"
#include "engine/audio/OpenALSoundEffect.h"
#include "engine/audio/OpenALSoundSystem.h"
#include "engine/audio/SoundManager.h"
#include "engine/render/RenderSystem.h"

#include <AL/al.h>

class FocusSoundTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        loadGameResources();
        ASSERT_TRUE(SoundManager::isInitialised());
        SoundManager::loadSoundCache("common");
    }

    // What OpenAL says of the state of the effect source.
    static ALint sourceState(int id)
    {
        auto* system = static_cast<OpenALSoundSystem*>(SoundManager::system());
        ALint state = -1;
        OpenALCall::run(
            [&] { alGetSourcei(system->getEffect(id)->getSource(), AL_SOURCE_STATE, &state); });
        return state;
    }

    static void setFocus(bool focus) { RenderManager::getRenderSystem()->setWindowFocus(focus); }
};

TEST_F(FocusSoundTest, PauseSoundSwitchDecidesWhetherFocusPausesTheEffects)
{
    const int id = SoundManager::playSoundEffect("level_victory", 1.0f);
    ASSERT_GE(id, 0);
    ASSERT_EQ(sourceState(id), AL_PLAYING);

    setFocus(false);
    EXPECT_EQ(sourceState(id), AL_PLAYING) << "the switch is off at start";
    setFocus(true);

    Mage::setPauseSoundWhenUnfocused(true);
    setFocus(false);
    EXPECT_EQ(sourceState(id), AL_PAUSED);
    setFocus(true);
    EXPECT_EQ(sourceState(id), AL_PLAYING);
}
