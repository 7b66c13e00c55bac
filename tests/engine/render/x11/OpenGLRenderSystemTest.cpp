// The OpenGL back-end on a real X server (Xvfb) with Mesa's software rasteriser: its window,
// textures, drawing, input and focus, and full screen through the platform layer's modes.
#include "OpenGLFixture.h"

#include "engine/core/Logger.h"
#include "engine/render/OpenGLTexture.h"

#include <QScreen>

#include <vector>

namespace {

QRgb pixel(const QImage& frame, int x, int y)
{
    return frame.pixel(x, y) & 0xFFFFFF;
}

// Left half red, right half green.
QImage halvesImage()
{
    QImage halves = solidImage(32, 32, qRgba(255, 0, 0, 255));
    for (int y = 0; y < 32; ++y)
        for (int x = 16; x < 32; ++x)
            halves.setPixel(x, y, qRgba(0, 255, 0, 255));
    return halves;
}


TEST_F(OpenGLTest, TypeZeroMakesTheOpenGLWindow)
{
    EXPECT_NE(dynamic_cast<OpenGLRenderSystem*>(system()), nullptr);
    EXPECT_STREQ(system()->metaObject()->className(), "RenderSystem");
    OpenGLWidget* gl = window();
    ASSERT_NE(gl, nullptr);
    EXPECT_STREQ(gl->metaObject()->className(), "OpenGLWidget");
    EXPECT_TRUE(gl->isValid());
    EXPECT_TRUE(gl->doubleBuffer());
    EXPECT_EQ(gl->size(), QSize(256, 256));
    EXPECT_EQ(gl->minimumSize(), gl->maximumSize());
    EXPECT_TRUE(gl->hasMouseTracking());
    EXPECT_TRUE(gl->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(gl->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(RenderManager::isTexturingEnabled());
    EXPECT_EQ(RenderManager::getMinTextureSize(), 32);
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    EXPECT_EQ(RenderManager::getMaxTextureSize(), largest);
    EXPECT_FALSE(RenderManager::createWindow(DisplaySettings(128, 128, 32, false), nullptr));
    EXPECT_EQ(window(), gl);
}

struct SizeCase
{
    QSize size;
    bool made;
};

TEST_F(OpenGLTest, TexturesArePowersOfTwoBetweenTheLimits)
{
    const int largest = RenderManager::getMaxTextureSize();
    const SizeCase cases[] = {{QSize(64, 48), false},      {QSize(16, 16), false},
                              {QSize(32, 1024), true},     {QSize(largest * 2, 32), false},
                              {QSize(32, largest), true},  {QSize(32, 32), true}};
    for (const SizeCase& c : cases) {
        QImage image = solidImage(c.size.width(), c.size.height(), qRgba(1, 2, 3, 255));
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
    int getMaxTextureSize() override { return OpenGLRenderSystem::getMaxTextureSize() * 2; }
};

// The names that are texture objects in the current context, among the first thousand.
std::vector<GLuint> liveTextureNames()
{
    std::vector<GLuint> names;
    for (GLuint name = 1; name < 1000; ++name)
        if (glIsTexture(name))
            names.push_back(name);
    return names;
}

TEST(OpenGLTextureTest, FailedUploadDeletesItsTextureName)
{
    OversizedOpenGLRenderSystem system;
    ASSERT_TRUE(system.createWindow(DisplaySettings(128, 128, 32, false), nullptr));
    QImage small = solidImage(32, 32, qRgba(1, 2, 3, 255));
    std::unique_ptr<Texture> kept(system.createTexture("kept", &small, false, 0));
    ASSERT_NE(kept, nullptr);
    const GLuint keptName = static_cast<OpenGLTexture*>(kept.get())->getTextureId();
    ASSERT_EQ(liveTextureNames(), std::vector<GLuint>{keptName});

    QImage tooWide = solidImage(system.getMaxTextureSize(), 32, qRgba(1, 2, 3, 255));
    EXPECT_EQ(system.createTexture("refused", &tooWide, false, 0), nullptr);
    EXPECT_EQ(liveTextureNames(), std::vector<GLuint>{keptName});
    kept.reset();
    EXPECT_TRUE(liveTextureNames().empty());
}

TEST_F(OpenGLTest, TexturedQuadAtOriginIsPixelExactAndUpright)
{
    const QImage image = patternImage(64, 32);
    addTexture("pattern", image);
    const QImage frame = drawFrame([] {
        TextureManager::bindTexture("pattern");
        RenderManager::drawQuad(Float2{0, 0}, Float2{64, 32});
    });
    ASSERT_EQ(frame.size(), QSize(256, 256));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(pixel(frame, x, y), image.pixel(x, y) & 0xFFFFFF) << x << "," << y;
    EXPECT_EQ(pixel(frame, 64, 0), 0u);
    EXPECT_EQ(pixel(frame, 0, 32), 0u);
}

TEST_F(OpenGLTest, TextureCoordinatesSelectPartOfTheImage)
{
    const QImage image = patternImage(64, 64);
    addTexture("pattern", image);
    const QImage frame = drawFrame([] {
        TextureManager::bindTexture("pattern");
        RenderManager::drawTexturedQuad(Float2{10, 20}, Float2{42, 52}, Float2{0.5f, 1.0f},
                                        Float2{1.0f, 0.5f});
    });
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            ASSERT_EQ(pixel(frame, 10 + x, 20 + y), image.pixel(32 + x, y) & 0xFFFFFF)
                << x << "," << y;
}

TEST_F(OpenGLTest, ColourModulatesTheTextureAndAlphaBlends)
{
    addTexture("white", solidImage(32, 32, qRgba(255, 255, 255, 255)));
    addTexture("clear", solidImage(32, 32, qRgba(255, 255, 255, 0)));
    const QImage frame = drawFrame([] {
        TextureManager::bindTexture("white");
        RenderManager::setColor(1, 1, 1, 1);
        RenderManager::drawQuad(Float2{0, 0}, Float2{64, 64});
        RenderManager::setColor(1, 0, 0, 0.5f);
        RenderManager::drawQuad(Float2{0, 0}, Float2{32, 32});
        RenderManager::setColor(0, 0, 1, 1);
        RenderManager::drawQuad(Float2{32, 0}, Float2{64, 32});
        TextureManager::bindTexture("clear");
        RenderManager::setColor(1, 0, 0, 1);
        RenderManager::drawQuad(Float2{0, 32}, Float2{64, 64});
        RenderManager::setTexturingEnabled(false);
        RenderManager::setColor(0, 1, 0, 1);
        RenderManager::drawQuad(Float2{64, 0}, Float2{72, 8});
    });
    const QColor blended(frame.pixel(16, 16));
    EXPECT_EQ(blended.red(), 255);
    EXPECT_NEAR(blended.green(), 128, 1);
    EXPECT_NEAR(blended.blue(), 128, 1);
    EXPECT_EQ(pixel(frame, 48, 16), 0x0000FFu);
    EXPECT_EQ(pixel(frame, 16, 48), 0xFFFFFFu);
    EXPECT_EQ(pixel(frame, 68, 4), 0x00FF00u) << "untextured: the colour alone";
    EXPECT_FALSE(RenderManager::isTexturingEnabled());
}

TEST_F(OpenGLTest, CallMadeLastActsFirstPopRestoresAndFramesStartFromTheIdentity)
{
    drawFrame([] {
        RenderManager::pushMatrix();
        RenderManager::translate(100, 0, 0);
    });
    const QImage frame = drawFrame([] {
        RenderManager::setTexturingEnabled(false);
        RenderManager::pushMatrix();
        RenderManager::translate(Float3{200, 200, 0});
        RenderManager::rotate(90, 0, 0, -1);
        RenderManager::scale(Float3{2, 1, 1});
        RenderManager::drawQuad(Float2{0, 0}, Float2{10, 10});
        RenderManager::popMatrix();
        RenderManager::pushMatrix();
        RenderManager::translate(100, 100, 0);
        RenderManager::rotate(90, Float3{0, 0, -1});
        RenderManager::drawQuad(Float2{0, 0}, Float2{40, 10});
        RenderManager::popMatrix();
        RenderManager::drawQuad(Float2{0, 0}, Float2{10, 10});
    });
    // Scaled to 20 x 10 first, then turned: x 200..210, y 180..200.
    EXPECT_NE(pixel(frame, 205, 182), 0u);
    EXPECT_NE(pixel(frame, 205, 198), 0u);
    EXPECT_EQ(pixel(frame, 205, 178), 0u);
    EXPECT_EQ(pixel(frame, 212, 190), 0u);
    // +x points up the screen after the turn about -z: x 100..110, y 60..100.
    EXPECT_NE(pixel(frame, 105, 62), 0u);
    EXPECT_EQ(pixel(frame, 105, 102), 0u);
    EXPECT_EQ(pixel(frame, 130, 105), 0u);
    // After the pops the quad sits at the origin, whatever the last frame left pushed.
    EXPECT_NE(pixel(frame, 5, 5), 0u);
    EXPECT_EQ(pixel(frame, 12, 5), 0u);
    EXPECT_EQ(pixel(frame, 105, 5), 0u);
}

TEST_F(OpenGLTest, WrapModesAndUnknownModesClamp)
{
    addTexture("wrapped", halvesImage(), false, 1);
    addTexture("mirrored", halvesImage(), false, 2);
    addTexture("clamped", halvesImage(), false, 0);
    addTexture("three", halvesImage(), false, 3);
    addTexture("other", halvesImage(), false, -1);
    const QImage frame = drawFrame([] {
        const char* names[] = {"wrapped", "mirrored", "clamped", "three", "other"};
        for (int i = 0; i < 5; ++i) {
            TextureManager::bindTexture(names[i]);
            RenderManager::drawTexturedQuad(Float2{0, float(i * 10)}, Float2{64, float(i * 10 + 8)},
                                            Float2{0, 1}, Float2{2, 0});
        }
    });
    const QRgb red = 0xFF0000u, green = 0x00FF00u;
    // u = 1.25 at x = 40 and u = 1.75 at x = 56.
    EXPECT_EQ(pixel(frame, 40, 4), red) << "repeat";
    EXPECT_EQ(pixel(frame, 56, 4), green) << "repeat";
    EXPECT_EQ(pixel(frame, 40, 14), green) << "mirror";
    EXPECT_EQ(pixel(frame, 56, 14), red) << "mirror";
    for (int row : {24, 34, 44}) {
        EXPECT_EQ(pixel(frame, 40, row), green) << "clamp, row " << row;
        EXPECT_EQ(pixel(frame, 56, row), green) << "clamp, row " << row;
    }
}

TEST_F(OpenGLTest, MirroredRepeatFallsBackToRepeatWithALogLineBeforeOpenGL14)
{
    EXPECT_EQ(system()->wrapParameter(2), GL_MIRRORED_REPEAT) << "Mesa has OpenGL 1.4 and more";
    ASSERT_TRUE(Logger::open(QString(), false));
    QStringList lines;
    QObject::connect(Logger::instance(), &Logger::logMessage,
                     [&lines](const QString& line) { lines << line; });
    RenderSystemTestAccess::withoutMirroredRepeat(*system());
    addTexture("mirrored", halvesImage(), false, 2);
    addTexture("again", halvesImage(), false, 2);
    Logger::close();
    ASSERT_EQ(lines.size(), 1) << "one line, not one per texture";
    EXPECT_TRUE(lines[0].startsWith("[Warning]")) << qPrintable(lines[0]);
    const QImage frame = drawFrame([] {
        TextureManager::bindTexture("mirrored");
        RenderManager::drawTexturedQuad(Float2{0, 0}, Float2{64, 8}, Float2{0, 1}, Float2{2, 0});
    });
    EXPECT_EQ(pixel(frame, 40, 4), 0xFF0000u) << "repeated, not mirrored";
    EXPECT_EQ(pixel(frame, 56, 4), 0x00FF00u);
}

struct VersionCase
{
    const char* version;
    bool mirrored;
};

TEST(OpenGLVersionTest, MirroredRepeatNeedsOpenGL14)
{
    const VersionCase cases[] = {{"1.1 Mesa", false},
                                 {"1.3", false},
                                 {"1.4", true},
                                 {"1.5.0 NVIDIA", true},
                                 {"2.1 Mesa 7.0", true},
                                 {"4.5 (Compatibility Profile) Mesa 22.3.6", true},
                                 {"", false},
                                 {nullptr, false}};
    for (const VersionCase& c : cases)
        EXPECT_EQ(OpenGLRenderSystem::versionHasMirroredRepeat(c.version), c.mirrored)
            << (c.version ? c.version : "null");
}

TEST_F(OpenGLTest, SmoothTexturesFilterLinearly)
{
    QImage stripes = solidImage(32, 32, qRgba(0, 0, 0, 255));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; x += 2)
            stripes.setPixel(x, y, qRgba(255, 255, 255, 255));
    addTexture("sharp", stripes, false, 0);
    addTexture("smooth", stripes, true, 0);
    const QImage frame = drawFrame([] {
        TextureManager::bindTexture("smooth");
        RenderManager::drawQuad(Float2{0, 0}, Float2{64, 64});
        TextureManager::bindTexture("sharp");
        RenderManager::drawQuad(Float2{0, 64}, Float2{64, 128});
    });
    const int sharp1 = qRed(frame.pixel(20, 80)), sharp2 = qRed(frame.pixel(21, 80));
    EXPECT_EQ(sharp1, sharp2);
    EXPECT_TRUE(sharp1 == 0 || sharp1 == 255);
    const int smooth = qRed(frame.pixel(21, 16));
    EXPECT_GT(smooth, 20);
    EXPECT_LT(smooth, 235);
}

TEST_F(OpenGLTest, PointsLinesAndTheFrameSignalsInOrder)
{
    QStringList order;
    QObject::connect(system(), &RenderSystem::preRender, [&order] { order << "pre"; });
    QObject::connect(system(), &RenderSystem::postRender, [&order] { order << "post"; });
    const QImage frame = drawFrame([] {
        RenderManager::setTexturingEnabled(false);
        RenderManager::drawPoint(5.5f, 5.5f);
        RenderManager::drawLine(Float2{0, 50.5f}, Float2{100, 50.5f});
    });
    EXPECT_EQ(order, QStringList({"pre", "post"}));
    EXPECT_EQ(pixel(frame, 5, 5), 0xFFFFFFu);
    EXPECT_EQ(pixel(frame, 50, 50), 0xFFFFFFu);
    EXPECT_EQ(pixel(frame, 50, 52), 0u);
}

} // namespace
