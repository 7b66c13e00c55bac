/*
 * Exercises the texture manager through its static calls, first with no manager at all and then
 * inside the render fixture. The size and naming tests ask the manager what it holds, while the
 * bind tests draw a quad and read a pixel back, so the colour shows which texture the device
 * really used. Release, reload and destroy are checked for what they leave behind: a forgotten
 * name must be free again and must not count as bound.
 */
#include "support/RenderFixture.h"

#include "engine/render/Texture.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

// The modes keep the numbers that files and callers pass.
static_assert(Texture::Clamp == 0 && Texture::Repeat == 1 && Texture::Mirror == 2);
// Reordering either enum stops the build here.
static_assert(RenderManager::OpenGL == 0 && RenderManager::Direct3D9 == 1);

// A plain TEST without the fixture, so nothing has created a manager and each call has to cope
// with a null instance.
TEST(TextureManagerAbsentTest, EveryCallIsADefault)
{
    QImage image = solidImage(32, 32, qRgb(1, 2, 3));
    EXPECT_EQ(TextureManager::instance(), nullptr);
    EXPECT_FALSE(TextureManager::addTexture("a", &image, false, 0));
    EXPECT_FALSE(TextureManager::loadTexture("a", "a.png", false, 0));
    EXPECT_FALSE(TextureManager::hasTexture("a"));
    EXPECT_FALSE(TextureManager::releaseTexture("a"));
    EXPECT_EQ(TextureManager::getTextureSize("a"), (Float2{0, 0}));
    EXPECT_EQ(TextureManager::getTextureMemory("a"), 0);
    // These return nothing to compare; the check is that they come back without a manager.
    TextureManager::bindTexture("a");
    TextureManager::reloadAllTextures();
    TextureManager::dumpTextures();
}

using TextureManagerTest = RenderTest;

// An image size and whether the manager should take it.
struct SizeCase
{
    int width;
    int height;
    bool accepted;
};

// Each size gets a name of its own, such as t128x64, because adding under a name already held
// returns true whatever the image is and would hide a refusal.
TEST_F(TextureManagerTest, SizesMustBePowersOfTwoWithinTheDeviceLimits)
{
    const int largest = RenderManager::getMaxTextureSize();
    // 100 and 48 are not powers of two, and 16 is one but lies below the smallest side accepted.
    // Doubling the largest side keeps it a power of two, so only the upper limit can refuse it.
    const SizeCase cases[] = {
        {100, 100, false}, {128, 64, true}, {32, 32, true}, {16, 32, false}, {64, 48, false},
        {largest, 32, true}, {largest * 2, 32, false},
    };
    for (const SizeCase& c : cases) {
        const QString name = QString("t%1x%2").arg(c.width).arg(c.height);
        QImage image = solidImage(c.width, c.height, qRgb(9, 9, 9));
        EXPECT_EQ(TextureManager::addTexture(name, &image, false, 0), c.accepted) << qPrintable(name);
        EXPECT_EQ(TextureManager::hasTexture(name), c.accepted) << qPrintable(name);
        // A refused texture reports the size of an unknown name, zero by zero.
        const Float2 size = c.accepted ? Float2{float(c.width), float(c.height)} : Float2{0, 0};
        EXPECT_EQ(TextureManager::getTextureSize(name), size) << qPrintable(name);
    }
    EXPECT_EQ(TextureManager::getTextureMemory("t128x64"), 128 * 64 * 4);
    // An image without alpha still costs four bytes a pixel: 64 * 64 * 4 = 16384.
    QImage rgb = QImage(64, 64, QImage::Format_RGB32);
    rgb.fill(Qt::blue);
    ASSERT_TRUE(TextureManager::addTexture("rgb", &rgb, false, 0));
    EXPECT_EQ(TextureManager::getTextureMemory("rgb"), 16384);
}

// The images differ in size, so the size reported tells which of them the name holds.
TEST_F(TextureManagerTest, FirstTextureOfANameStays)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString red = dir.filePath("red.png"), green = dir.filePath("green.png");
    ASSERT_TRUE(solidImage(32, 32, qRgba(255, 0, 0, 255)).save(red));
    ASSERT_TRUE(solidImage(64, 64, qRgba(0, 255, 0, 255)).save(green));

    EXPECT_TRUE(TextureManager::loadTexture("t", red, false, 0));
    // A name already held counts as success, but the 64 x 64 file does not replace the 32 x 32
    // texture.
    EXPECT_TRUE(TextureManager::loadTexture("t", green, true, 1));
    EXPECT_EQ(TextureManager::getTextureSize("t"), (Float2{32, 32}));
    QImage blue = solidImage(64, 64, qRgba(0, 0, 255, 255));
    EXPECT_TRUE(TextureManager::addTexture("t", &blue, false, 0));
    EXPECT_EQ(TextureManager::getTextureSize("t"), (Float2{32, 32}));

    // A failed load must not leave the name registered.
    EXPECT_FALSE(TextureManager::loadTexture("missing", dir.filePath("none.png"), false, 0));
    EXPECT_FALSE(TextureManager::hasTexture("missing"));

    // Releasing an unknown name changes nothing; the name still loads afterwards.
    EXPECT_FALSE(TextureManager::releaseTexture("u"));
    EXPECT_FALSE(TextureManager::hasTexture("u"));
    EXPECT_TRUE(TextureManager::loadTexture("u", green, false, 0));
    EXPECT_TRUE(TextureManager::releaseTexture("u"));
    EXPECT_FALSE(TextureManager::hasTexture("u"));
}

// The device is set to no texture behind the manager's back, so a bind that reaches the
// device shows the texture and a skipped one leaves the quad black.
class BindTest : public TextureManagerTest
{
protected:
    // Binds the name and draws inside one frame, then returns the pixel in the middle of the 32 x
    // 32 quad.
    static QRgb drawBound(const char* name)
    {
        const QImage frame = drawFrame([name] {
            TextureManager::bindTexture(name);
            RenderManager::drawQuad(Float2{0, 0}, Float2{32, 32});
        });
        return pixel(frame, 16, 16);
    }

    static void unbindOnDevice() { device()->SetTexture(0, nullptr); }
};

TEST_F(BindTest, RepeatedBindOfOneTextureReachesTheDeviceOnce)
{
    addTexture("red", solidImage(32, 32, qRgba(255, 0, 0, 255)));
    addTexture("green", solidImage(32, 32, qRgba(0, 255, 0, 255)));
    EXPECT_EQ(drawBound("red"), 0xFF0000u);
    unbindOnDevice();
    // The manager still takes red as bound and makes no device call, so the quad is drawn without
    // a texture.
    EXPECT_EQ(drawBound("red"), 0u) << "second bind skipped";
    // Another name does reach the device, and going back to red does so again, because only the
    // latest binding is remembered.
    EXPECT_EQ(drawBound("green"), 0x00FF00u);
    EXPECT_EQ(drawBound("red"), 0xFF0000u);
    EXPECT_EQ(drawBound("unknown"), 0xFF0000u) << "unknown name keeps the binding";
}

TEST_F(BindTest, TryBindSaysWhetherTheNameIsRegistered)
{
    addTexture("red", solidImage(32, 32, qRgba(255, 0, 0, 255)));
    const QImage frame = drawFrame([] {
        EXPECT_TRUE(TextureManager::tryBindTexture("red"));
        // The failed bind comes just before the quad, which must therefore still be drawn red.
        EXPECT_FALSE(TextureManager::tryBindTexture("unknown"));
        RenderManager::drawQuad(Float2{0, 0}, Float2{32, 32});
    });
    EXPECT_EQ(pixel(frame, 16, 16), 0xFF0000u) << "an unknown name keeps the binding";
}

TEST_F(BindTest, DeletedTexturesAreForgotten)
{
    addTexture("red", solidImage(32, 32, qRgba(255, 0, 0, 255)));
    EXPECT_EQ(drawBound("red"), 0xFF0000u);
    // With the device unbound, a manager that still remembered the released red as bound would
    // skip the next bind and leave the quad black. The new texture is blue to tell it from the old
    // one.
    unbindOnDevice();
    ASSERT_TRUE(TextureManager::releaseTexture("red"));
    addTexture("red", solidImage(32, 32, qRgba(0, 0, 255, 255)));
    EXPECT_EQ(drawBound("red"), 0x0000FFu);

    int reloads = 0;
    // The signal comes after the old textures are gone, so the slot can add the same name again.
    // It holds the local counter by reference, which relies on no reload being signalled once the
    // test body has ended.
    QObject::connect(TextureManager::instance(), &TextureManager::reloadTextures, [&reloads] {
        ++reloads;
        EXPECT_FALSE(TextureManager::hasTexture("red"));
        QImage image = solidImage(32, 32, qRgba(255, 255, 0, 255));
        TextureManager::addTexture("red", &image, false, 0);
    });
    unbindOnDevice();
    TextureManager::reloadAllTextures();
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(drawBound("red"), 0xFFFF00u);
}

// Global because a Qt message handler is a plain function pointer and cannot capture a local list.
QStringList debugLines;

void collectDebugLine(QtMsgType, const QMessageLogContext&, const QString& line)
{
    debugLines << line;
}

// The textures are added out of order to show that the dump sorts them. The name c%2 looks like a
// QString::arg placeholder and must come out unchanged, not filled with a later value.
TEST_F(TextureManagerTest, DumpListsEveryTextureByName)
{
    addTexture("b", solidImage(64, 32, qRgb(1, 1, 1)));
    addTexture("a", solidImage(32, 32, qRgb(1, 1, 1)));
    addTexture("c%2", solidImage(32, 64, qRgb(1, 1, 1)));
    debugLines.clear();
    // Installed around the dump alone, so messages from the set-up are not collected and the
    // previous handler is back before the comparison.
    const QtMessageHandler previous = qInstallMessageHandler(collectDebugLine);
    TextureManager::dumpTextures();
    qInstallMessageHandler(previous);
    EXPECT_EQ(debugLines, QStringList({"Texture: a   memory: 4096   size: (32x32)",
                                       "Texture: b   memory: 8192   size: (64x32)",
                                       "Texture: c%2   memory: 8192   size: (32x64)"}));
}

TEST_F(TextureManagerTest, DestroyDeletesEveryTextureSilently)
{
    addTexture("a", solidImage(32, 32, qRgb(1, 1, 1)));
    // The counter is read after the manager is gone, so it must not live inside it.
    const auto reloads = countSignal(TextureManager::instance(), &TextureManager::reloadTextures);
    TextureManager::destroy();
    EXPECT_EQ(*reloads, 0);
    EXPECT_FALSE(TextureManager::hasTexture("a"));
    // A new manager starts empty and does not take over the names of the old one.
    TextureManager::create(false);
    EXPECT_FALSE(TextureManager::hasTexture("a"));
}

} // namespace
