// The OpenGL back-end on a real X server (Xvfb) with Mesa's software rasteriser: its window,
// textures, drawing, input and focus, and full screen through the platform layer's modes.
#include "OpenGLFixture.h"

#include "engine/core/Logger.h"
#include "engine/render/OpenGLTexture.h"

#include <QScreen>

#include <vector>

namespace {

using drawingCases::halvesImage;

TEST_F(OpenGLTest, TypeZeroMakesTheOpenGLWindow)
{
    EXPECT_NE(dynamic_cast<OpenGLRenderSystem*>(system()), nullptr);
    // Qt reports the nearest class that has a meta-object of its own, so this name is the base's
    // even for the OpenGL system.
    EXPECT_STREQ(system()->metaObject()->className(), "RenderSystem");
    OpenGLWidget* gl = window();
    ASSERT_NE(gl, nullptr);
    // The window needs its own meta-object, since findGLWindow() picks it out with qobject_cast.
    EXPECT_STREQ(gl->metaObject()->className(), "OpenGLWidget");
    EXPECT_TRUE(gl->isValid());
    EXPECT_TRUE(gl->doubleBuffer());
    EXPECT_EQ(gl->size(), QSize(256, 256));
    // Equal limits keep the user from resizing the window.
    EXPECT_EQ(gl->minimumSize(), gl->maximumSize());
    EXPECT_TRUE(gl->hasMouseTracking());
    EXPECT_TRUE(gl->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(gl->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(RenderManager::isTexturingEnabled());
    EXPECT_EQ(RenderManager::getMinTextureSize(), 32);
    GLint largest = 0;
    // Asks OpenGL directly, which needs the window's context to be current.
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    EXPECT_EQ(RenderManager::getMaxTextureSize(), largest);
    // A second window is refused and the first one stays in place.
    EXPECT_FALSE(RenderManager::createWindow(DisplaySettings(128, 128, 32, false), nullptr));
    EXPECT_EQ(window(), gl);
}

// An image size and whether a texture should come of it.
struct SizeCase
{
    QSize size;
    bool made;
};

TEST_F(OpenGLTest, TexturesArePowersOfTwoBetweenTheLimits)
{
    const int largest = RenderManager::getMaxTextureSize();
    // 48 is not a power of two and 16 is below the minimum of 32. The sides are judged separately,
    // so 32 x 1024 passes although it is far from square.
    const SizeCase cases[] = {{QSize(64, 48), false},      {QSize(16, 16), false},
                              {QSize(32, 1024), true},     {QSize(largest * 2, 32), false},
                              {QSize(32, largest), true},  {QSize(32, 32), true}};
    for (const SizeCase& c : cases) {
        QImage image = solidImage(c.size.width(), c.size.height(), qRgba(1, 2, 3, 255));
        // Goes past the texture manager, so nothing registers the name t and every case can use it
        // again. The caller owns the texture.
        std::unique_ptr<Texture> texture(RenderManager::createTexture("t", &image, false, 0));
        ASSERT_EQ(texture != nullptr, c.made) << c.size.width() << "x" << c.size.height();
        if (!texture)
            continue;
        EXPECT_EQ(texture->getWidth(), c.size.width());
        EXPECT_EQ(texture->getHeight(), c.size.height());
        EXPECT_EQ(texture->getMemory(), int(image.sizeInBytes()));
        EXPECT_EQ(image.size(), c.size) << "the image is not changed";
    }
}

// A device that claims twice OpenGL's largest texture lets an upload through that OpenGL
// refuses with an error.
class OversizedOpenGLRenderSystem : public OpenGLRenderSystem
{
public:
    // Doubling keeps the limit a power of two, so an image of that width passes the size check and
    // fails only in OpenGL. A real limit of 8192 would be claimed as 16384.
    int getMaxTextureSize() override { return OpenGLRenderSystem::getMaxTextureSize() * 2; }
};

// The names that are texture objects in the current context, among the first thousand.
std::vector<GLuint> liveTextureNames()
{
    // Needs a current context. The scan starts at 1 because 0 is never a texture object's name,
    // and it finds only names below 1000.
    std::vector<GLuint> names;
    for (GLuint name = 1; name < 1000; ++name)
        if (glIsTexture(name))
            names.push_back(name);
    return names;
}

// The system is a local declared before the texture, so it is destroyed after it and the context
// is still there when the texture name is deleted.
TEST(OpenGLTextureTest, FailedUploadDeletesItsTextureName)
{
    OversizedOpenGLRenderSystem system;
    ASSERT_TRUE(system.createWindow(DisplaySettings(128, 128, 32, false), nullptr));
    QImage small = solidImage(32, 32, qRgba(1, 2, 3, 255));
    std::unique_ptr<Texture> kept(system.createTexture("kept", &small, false, 0));
    ASSERT_NE(kept, nullptr);
    const GLuint keptName = static_cast<OpenGLTexture*>(kept.get())->getTextureId();
    // The baseline: the kept texture is the only one alive, so a name left by the failed upload
    // would show as a second entry.
    ASSERT_EQ(liveTextureNames(), std::vector<GLuint>{keptName});

    QImage tooWide = solidImage(system.getMaxTextureSize(), 32, qRgba(1, 2, 3, 255));
    EXPECT_EQ(system.createTexture("refused", &tooWide, false, 0), nullptr);
    EXPECT_EQ(liveTextureNames(), std::vector<GLuint>{keptName});
    // Destroying the texture object must free its OpenGL name too.
    kept.reset();
    EXPECT_TRUE(liveTextureNames().empty());
}

// The drawing cases every back-end passes alike.
TEST_F(OpenGLTest, TexturedQuadAtOriginIsPixelExactAndUpright)
{
    // The shared cases take the function that draws a frame. Handing them the fixture's drawFrame
    // runs them on this back-end, with pixels read from the window's back buffer.
    drawingCases::texturedQuadAtOriginIsPixelExactAndUpright(&drawFrame);
}

TEST_F(OpenGLTest, TextureCoordinatesSelectPartOfTheImage)
{
    drawingCases::textureCoordinatesSelectPartOfTheImage(&drawFrame);
}

TEST_F(OpenGLTest, ColourModulatesTheTextureAndAlphaBlends)
{
    drawingCases::colourModulatesTheTextureAndAlphaBlends(&drawFrame);
}

TEST_F(OpenGLTest, RotationAboutNegativeZTurnsCounterClockwiseOnScreen)
{
    drawingCases::rotationAboutNegativeZTurnsCounterClockwiseOnScreen(&drawFrame);
}

TEST_F(OpenGLTest, CallMadeLastActsFirstAndPopRestores)
{
    drawingCases::callMadeLastActsFirstAndPopRestores(&drawFrame);
}

TEST_F(OpenGLTest, EveryFrameStartsFromTheIdentity)
{
    drawingCases::everyFrameStartsFromTheIdentity(&drawFrame);
}

TEST_F(OpenGLTest, EachTextureKeepsItsOwnFilterAndAddressing)
{
    drawingCases::eachTextureKeepsItsOwnFilterAndAddressing(&drawFrame);
}

TEST_F(OpenGLTest, SmoothTexturesFilterLinearly)
{
    drawingCases::smoothTexturesFilterLinearly(&drawFrame);
}

TEST_F(OpenGLTest, TexturesOfEveryFormatAreMadeOnTheCallingThread)
{
    drawingCases::texturesOfEveryFormatAreMadeOnTheCallingThread(&drawFrame);
}

TEST_F(OpenGLTest, MirroredRepeatFallsBackToRepeatWithALogLineBeforeOpenGL14)
{
    // Mode 2 is Texture::Mirror. It is checked before the mode is taken away below, so the change
    // is known to have an effect.
    EXPECT_EQ(system()->wrapParameter(2), GL_MIRRORED_REPEAT) << "Mesa has OpenGL 1.4 and more";
    ASSERT_TRUE(Logger::open(QString(), false));
    QStringList lines;
    QObject::connect(Logger::instance(), &Logger::logMessage,
                     [&lines](const QString& line) { lines << line; });
    RenderSystemTestAccess::withoutMirroredRepeat(*system());
    // Two textures ask for mirroring, so a warning given for each would show as two lines.
    addTexture("mirrored", halvesImage(), false, 2);
    addTexture("again", halvesImage(), false, 2);
    Logger::close();
    ASSERT_EQ(lines.size(), 1) << "one line, not one per texture";
    EXPECT_TRUE(lines[0].startsWith("[Warning]")) << qPrintable(lines[0]);
    const QImage frame = drawFrame([] {
        TextureManager::bindTexture("mirrored");
        // The coordinates run from 0 to 2 over 64 pixels, so the image spans 32. The centre of
        // pixel 40 is at 40.5 / 32 = 1.27, which repeats to 0.27 in the red left half; mirrored it
        // would be 0.73, in the green half. Pixel 56 is the reverse case, at 0.77 when repeated
        // and 0.23 when mirrored.
        RenderManager::drawTexturedQuad(Float2{0, 0}, Float2{64, 8}, Float2{0, 1}, Float2{2, 0});
    });
    EXPECT_EQ(pixel(frame, 40, 4), 0xFF0000u) << "repeated, not mirrored";
    EXPECT_EQ(pixel(frame, 56, 4), 0x00FF00u);
}

// An OpenGL version string, which may be null, and whether mirrored repeat is expected for it.
struct VersionCase
{
    const char* version;
    bool mirrored;
};

TEST(OpenGLVersionTest, MirroredRepeatNeedsOpenGL14)
{
    // 1.3 and 1.4 stand on either side of the boundary. 2.1 has a minor number below 4 and must
    // still pass, so the minor number counts only when the major is 1. Text after the number is
    // ignored, and an empty or null string counts as too old.
    const VersionCase cases[] = {{"1.1 Mesa", false},
                                 {"1.3", false},
                                 {"1.4", true},
                                 {"1.5.0 NVIDIA", true},
                                 {"2.1 Mesa 7.0", true},
                                 {"4.5 (Compatibility Profile) Mesa 22.3.6", true},
                                 {"", false},
                                 {nullptr, false}};
    // The parser is static and takes only the string, so no window or context is needed.
    for (const VersionCase& c : cases)
        EXPECT_EQ(OpenGLRenderSystem::versionHasMirroredRepeat(c.version), c.mirrored)
            << (c.version ? c.version : "null");
}

TEST_F(OpenGLTest, PointsLinesAndTheFrameSignalsInOrder)
{
    QStringList order;
    // Connected before drawFrame() adds its own slots. Both entries must appear once, in this
    // order, for a single frame.
    QObject::connect(system(), &RenderSystem::preRender, [&order] { order << "pre"; });
    QObject::connect(system(), &RenderSystem::postRender, [&order] { order << "post"; });
    const QImage frame = drawFrame([] {
        RenderManager::setTexturingEnabled(false);
        // Half coordinates are pixel centres: 5.5 falls in the middle of pixel 5, and a line at y
        // 50.5 runs through the middle of row 50. With texturing off, both take the plain white
        // colour.
        RenderManager::drawPoint(5.5f, 5.5f);
        RenderManager::drawLine(Float2{0, 50.5f}, Float2{100, 50.5f});
    });
    EXPECT_EQ(order, QStringList({"pre", "post"}));
    EXPECT_EQ(pixel(frame, 5, 5), 0xFFFFFFu);
    EXPECT_EQ(pixel(frame, 50, 50), 0xFFFFFFu);
    // Two rows below the line the background is untouched, so the line has not spread that far.
    EXPECT_EQ(pixel(frame, 50, 52), 0u);
}

} // namespace
