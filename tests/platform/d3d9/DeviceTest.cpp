/*
 * Drives the software device through its Direct3D 9 calls and checks result codes, reference
 * counts, states and pixels. Each test starts with a new 32 x 32 device that already has the
 * back-end's states; a Reset takes those away, so tests that draw afterwards set them again. Draws
 * are queued, and reading a pixel goes through the back buffer, which has them drawn, so the place
 * of a read within a test matters. Presented frames are read back from the window or from the
 * device.
 */
#include "DeviceFixture.h"
#include "support/PaintedCopy.h"

#include "platform/display/FramePacer.h"

#include <QPainter>

#include <algorithm>

namespace {

class DeviceTest : public DeviceFixture {};

TEST_F(DeviceTest, Direct3DReportsTheDesktopModeAndCaps)
{
    // Any version but the SDK's own is expected to fail; the one just below it stands for them
    // here.
    EXPECT_EQ(Direct3DCreate9(D3D_SDK_VERSION - 1), nullptr);
    EXPECT_EQ(direct3D->GetAdapterCount(), 1u);
    D3DDISPLAYMODE mode{};
    ASSERT_EQ(direct3D->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &mode), D3D_OK);
    EXPECT_GT(mode.Width, 0u);
    EXPECT_EQ(mode.Format, D3DFMT_X8R8G8B8);
    // There is one adapter, so index 1 is the first one out of range.
    EXPECT_EQ(direct3D->GetAdapterDisplayMode(1, &mode), D3DERR_INVALIDCALL);
    D3DCAPS9 caps{};
    ASSERT_EQ(direct3D->GetDeviceCaps(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, &caps), D3D_OK);
    // This limit is the one the texture creation test probes with widths of 4096 and 4097.
    EXPECT_EQ(std::min(caps.MaxTextureWidth, caps.MaxTextureHeight), 4096u);
    D3DCAPS9 deviceCaps{};
    ASSERT_EQ(device->GetDeviceCaps(&deviceCaps), D3D_OK);
    EXPECT_EQ(deviceCaps.MaxTextureWidth, caps.MaxTextureWidth);
}

TEST_F(DeviceTest, CreateDeviceChecksItsParameters)
{
    struct Case
    {
        const char* name;
        // Edits a copy of the fixture's accepted parameters, so a refusal comes from what the case
        // changes.
        void (*change)(D3DPRESENT_PARAMETERS& p);
        HRESULT expected;
    };
    const Case cases[] = {
        {"windowed as given", [](D3DPRESENT_PARAMETERS&) {}, D3D_OK},
        {"full screen", [](D3DPRESENT_PARAMETERS& p) { p.Windowed = FALSE; p.FullScreen_RefreshRateInHz = 60; }, D3D_OK},
        {"no window", [](D3DPRESENT_PARAMETERS& p) { p.hDeviceWindow = nullptr; }, D3DERR_INVALIDCALL},
        {"full screen without size", [](D3DPRESENT_PARAMETERS& p) { p.Windowed = FALSE; p.BackBufferWidth = 0; }, D3DERR_INVALIDCALL},
        {"full screen unknown format", [](D3DPRESENT_PARAMETERS& p) { p.Windowed = FALSE; p.BackBufferFormat = D3DFMT_UNKNOWN; }, D3DERR_INVALIDCALL},
        {"two back buffers", [](D3DPRESENT_PARAMETERS& p) { p.BackBufferCount = 2; }, D3DERR_INVALIDCALL},
        {"multisampling", [](D3DPRESENT_PARAMETERS& p) { p.MultiSampleType = D3DMULTISAMPLE_TYPE(4); }, D3DERR_INVALIDCALL},
    };
    for (const Case& c : cases) {
        D3DPRESENT_PARAMETERS p = parameters;
        c.change(p);
        // Starts as a non-null pointer so that the check below shows a failed call writing null,
        // not merely leaving the variable alone.
        IDirect3DDevice9* other = device;
        // Without hDeviceWindow the focus window is used, so "no window" passes neither.
        EXPECT_EQ(direct3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, p.hDeviceWindow,
                                         D3DCREATE_SOFTWARE_VERTEXPROCESSING, &p, &other),
                  c.expected)
            << c.name;
        EXPECT_EQ(other != nullptr, c.expected == D3D_OK) << c.name;
        if (other)
            other->Release();
    }
    IDirect3DDevice9* other = device;
    // The parameters are good ones here; the adapter index alone is out of range.
    EXPECT_EQ(direct3D->CreateDevice(1, D3DDEVTYPE_HAL, &window, 0, &parameters, &other),
              D3DERR_INVALIDCALL);
    EXPECT_EQ(other, nullptr);
}

// CreateDevice writes the size it chose back into the caller's parameters. D3DFMT_UNKNOWN is
// accepted because the device is windowed; the full-screen case above is refused for it.
TEST_F(DeviceTest, WindowedBufferOfSizeZeroTakesTheWindowSize)
{
    window.resize(40, 24);
    D3DPRESENT_PARAMETERS p = parameters;
    p.BackBufferWidth = p.BackBufferHeight = 0;
    p.BackBufferFormat = D3DFMT_UNKNOWN;
    IDirect3DDevice9* other = nullptr;
    ASSERT_EQ(direct3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, &window, 0, &p, &other), D3D_OK);
    EXPECT_EQ(p.BackBufferWidth, 40u);
    EXPECT_EQ(p.BackBufferHeight, 24u);
    EXPECT_EQ(other->backBuffer().size(), QSize(40, 24));
    other->Release();
}

// Follows the counts through a release in which the texture outlives the caller's hold on
// everything else: the texture holds the device, and the device holds Direct3D.
TEST_F(DeviceTest, ObjectsKeepWhatTheyDependOnAlive)
{
    // Created directly and not with makeTexture, so that the fixture's list does not release it a
    // second time.
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(device->CreateTexture(32, 32, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);
    EXPECT_EQ(device->AddRef(), 3u) << "the owner, the texture and this call";
    EXPECT_EQ(device->Release(), 2u);
    device->SetTexture(0, texture);
    // Released in the back-end's order: the device and Direct3D first, textures later.
    EXPECT_EQ(device->Release(), 1u);
    // Cleared so that TearDown does not release a device whose reference has been given up;
    // direct3D is cleared below for the same reason.
    device = nullptr;
    EXPECT_EQ(direct3D->Release(), 1u);
    direct3D = nullptr;
    IDirect3DDevice9* owner = nullptr;
    // GetDevice adds a reference, so the Release that follows goes from 2 to 1 and leaves the
    // texture's own.
    ASSERT_EQ(texture->GetDevice(&owner), D3D_OK);
    EXPECT_EQ(owner->Release(), 1u);
    // Reaches 0 although the texture was bound to stage 0: a binding adds nothing to the count.
    EXPECT_EQ(texture->Release(), 0u);
}

TEST_F(DeviceTest, TextureReleasedWhileBoundIsUnbound)
{
    IDirect3DTexture9* texture = makeTexture(makeImage(32, 32, [](int, int) { return 0xFFFF0000u; }));
    bindTexture(texture);
    // Taken off the fixture's list first, because the test gives up that reference itself.
    textures.clear();
    texture->Release();
    clear(0xFF000000);
    // The vertices are white, so with texture times colour a stage that still sampled the released
    // texture would give red.
    drawQuad(QRectF(0, 0, 4, 4));
    EXPECT_EQ(pixel(1, 1), 0xFF000000u) << "an unbound stage samples opaque black";
}

// Draws are queued; they must still show a texture as it was when they were made, whatever
// happens to it before the frame is drawn.
TEST_F(DeviceTest, QueuedDrawsSeeTexturesAsTheyWereWhenDrawn)
{
    IDirect3DTexture9* red = makeTexture(makeImage(32, 32, [](int, int) { return 0xFFFF0000u; }));
    IDirect3DTexture9* blue = makeTexture(makeImage(32, 32, [](int, int) { return 0xFF0000FFu; }));
    clear(0xFF000000);
    bindTexture(red);
    drawQuad(QRectF(0, 0, 8, 8));

    // Rewritten after its draw: the draw keeps the red texels.
    D3DLOCKED_RECT locked;
    // The first quad is still queued at this point, so the device has to keep the old texels for
    // it.
    ASSERT_EQ(red->LockRect(0, &locked, nullptr, 0), D3D_OK);
    // Fills the texture as one block, which counts on rows of 32 texels following each other
    // without a gap.
    std::fill_n(static_cast<DWORD*>(locked.pBits), 32 * 32, 0xFF00FF00u);
    ASSERT_EQ(red->UnlockRect(0), D3D_OK);
    // The red texture is still bound, now with green texels, so two queued draws use one texture
    // with different contents.
    drawQuad(QRectF(16, 0, 8, 8));

    // Gone after its draw: the draw still shows it.
    bindTexture(blue);
    drawQuad(QRectF(8, 0, 8, 8));
    // Blue was made last, so it is the last entry of the fixture's list.
    textures.pop_back();
    blue->Release();

    // The first read of the back buffer. A read further up would have the earlier quads drawn
    // before their textures change, and the test would show nothing. The three points lie in the
    // quads that start at x 0, 8 and 16.
    EXPECT_EQ(pixel(1, 1), 0xFFFF0000u);
    EXPECT_EQ(pixel(9, 1), 0xFF0000FFu);
    EXPECT_EQ(pixel(17, 1), 0xFF00FF00u);
}

TEST_F(DeviceTest, CreateTextureAndLockRectCheckTheirArguments)
{
    struct Case
    {
        UINT width, height, levels;
        DWORD usage;
        D3DFORMAT format;
        D3DPOOL pool;
        HRESULT expected;
    };
    // Sizes run from 1 to 4096, so 0 and 4097 lie just outside. Levels may be 1 or 0, but 2 is
    // refused, as are a render target, an unknown format and the default pool.
    const Case cases[] = {
        {64, 32, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, D3D_OK},
        {4096, 1, 0, 0, D3DFMT_X8R8G8B8, D3DPOOL_MANAGED, D3D_OK},
        {0, 32, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, D3DERR_INVALIDCALL},
        {4097, 32, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, D3DERR_INVALIDCALL},
        {32, 32, 2, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, D3DERR_INVALIDCALL},
        {32, 32, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, D3DERR_INVALIDCALL},
        {32, 32, 1, 0, D3DFMT_UNKNOWN, D3DPOOL_MANAGED, D3DERR_INVALIDCALL},
        {32, 32, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, D3DERR_INVALIDCALL},
    };
    for (const Case& c : cases) {
        IDirect3DTexture9* texture = nullptr;
        EXPECT_EQ(device->CreateTexture(c.width, c.height, c.levels, c.usage, c.format, c.pool,
                                        &texture, nullptr),
                  c.expected)
            << c.width << "x" << c.height;
        if (texture)
            texture->Release();
    }

    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(device->CreateTexture(64, 32, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);
    D3DSURFACE_DESC desc{};
    ASSERT_EQ(texture->GetLevelDesc(0, &desc), D3D_OK);
    EXPECT_EQ(desc.Width, 64u);
    EXPECT_EQ(desc.Pool, D3DPOOL_MANAGED);
    D3DLOCKED_RECT whole{}, part{};
    ASSERT_EQ(texture->LockRect(0, &whole, nullptr, 0), D3D_OK);
    // 64 texels of 4 bytes each.
    EXPECT_EQ(whole.Pitch, 256);
    EXPECT_EQ(texture->LockRect(0, &part, nullptr, 0), D3DERR_INVALIDCALL) << "locked already";
    ASSERT_EQ(texture->UnlockRect(0), D3D_OK);
    EXPECT_EQ(texture->UnlockRect(0), D3DERR_INVALIDCALL) << "not locked";
    const RECT rect{4, 2, 8, 6};
    ASSERT_EQ(texture->LockRect(0, &part, &rect, 0), D3D_OK);
    // The part's pointer is set to its top left texel: 2 rows of 256 bytes plus 4 texels of 4
    // bytes, 528 bytes in. The whole texture's pointer is used for comparison after its unlock, so
    // the texels must stay in place between locks.
    EXPECT_EQ(static_cast<char*>(part.pBits) - static_cast<char*>(whole.pBits), 2 * 256 + 4 * 4);
    texture->UnlockRect(0);
    // The right edge, 65, is one past the width of 64; such a rectangle is refused and not
    // clipped.
    const RECT outside{60, 0, 65, 1};
    EXPECT_EQ(texture->LockRect(0, &part, &outside, 0), D3DERR_INVALIDCALL);
    // The texture was made with one level, so level 0 is the last.
    EXPECT_EQ(texture->LockRect(1, &part, nullptr, 0), D3DERR_INVALIDCALL);
    texture->Release();
}

TEST_F(DeviceTest, StatesStartAtTheirDefaultsAndRefuseUnknownNames)
{
    createDevice(16, 16);
    device->Reset(&parameters); // back to the defaults the fixture's set-up changed
    DWORD value = 0;
    // Depth testing starts off because the fixture's parameters ask for no automatic depth buffer;
    // Direct3D would start it on otherwise.
    const std::pair<D3DRENDERSTATETYPE, DWORD> renderDefaults[] = {
        {D3DRS_CULLMODE, D3DCULL_CCW}, {D3DRS_ALPHABLENDENABLE, FALSE}, {D3DRS_SRCBLEND, D3DBLEND_ONE},
        {D3DRS_DESTBLEND, D3DBLEND_ZERO}, {D3DRS_LIGHTING, TRUE}, {D3DRS_ZENABLE, D3DZB_FALSE}};
    for (const auto& [state, expected] : renderDefaults) {
        ASSERT_EQ(device->GetRenderState(state, &value), D3D_OK);
        EXPECT_EQ(value, expected) << "render state " << state;
    }
    device->GetTextureStageState(0, D3DTSS_ALPHAOP, &value);
    EXPECT_EQ(value, DWORD(D3DTOP_SELECTARG1));
    // Stage 1 starts disabled, which ends the chain, so stage 0 alone colours a draw until a test
    // sets up more.
    device->GetTextureStageState(1, D3DTSS_COLOROP, &value);
    EXPECT_EQ(value, DWORD(D3DTOP_DISABLE));
    device->GetSamplerState(0, D3DSAMP_ADDRESSU, &value);
    EXPECT_EQ(value, DWORD(D3DTADDRESS_WRAP));
    device->GetSamplerState(0, D3DSAMP_MAGFILTER, &value);
    EXPECT_EQ(value, DWORD(D3DTEXF_POINT));
    EXPECT_EQ(device->SetRenderState(D3DRENDERSTATETYPE(1), 0), D3DERR_INVALIDCALL);
    // Stages run from 0 to 7 and samplers from 0 to 15, so 8 and 16 are the first numbers out of
    // range.
    EXPECT_EQ(device->SetTextureStageState(8, D3DTSS_COLOROP, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->SetSamplerState(16, D3DSAMP_MINFILTER, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->SetTransform(D3DTRANSFORMSTATETYPE(17), nullptr), D3DERR_INVALIDCALL);
}

TEST_F(DeviceTest, DrawingHappensOnlyInsideAScene)
{
    const std::vector<QuadVertex> v = quadVertices(QRectF(0, 0, 4, 4), QPointF(0, 1), QPointF(1, 0), 0xFFFFFFFF);
    // With the stage disabled the vertex colour passes through, so the quad draws white without a
    // texture.
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_DISABLE);
    clear(0xFF000000);
    EXPECT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v.data(), 24), D3DERR_INVALIDCALL);
    EXPECT_EQ(pixel(1, 1), 0xFF000000u);
    EXPECT_EQ(device->EndScene(), D3DERR_INVALIDCALL);
    ASSERT_EQ(device->BeginScene(), D3D_OK);
    // A refused BeginScene leaves the open scene as it is; the draw and the EndScene further down
    // still succeed in it.
    EXPECT_EQ(device->BeginScene(), D3DERR_INVALIDCALL);
    // The vertices are 24 bytes apart, and a stride of 20 does not fit the vertex format set by
    // the fixture.
    EXPECT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v.data(), 20), D3DERR_INVALIDCALL) << "stride";
    // Lines get a result of their own, D3DERR_NOTAVAILABLE, which tells an unsupported primitive
    // from a wrong call.
    EXPECT_EQ(device->DrawPrimitiveUP(D3DPT_LINELIST, 1, v.data(), 24), D3DERR_NOTAVAILABLE);
    // A frame cannot be presented while its scene is open.
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v.data(), 24), D3D_OK);
    EXPECT_EQ(device->EndScene(), D3D_OK);
    EXPECT_EQ(pixel(1, 1), 0xFFFFFFFFu);
}

TEST_F(DeviceTest, PresentHandsTheFrameToTheWindowAndKeepsIt)
{
    EXPECT_TRUE(d3d9PresentedFrame(&window).isNull());
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_DISABLE);
    clear(0xFF000000);
    drawQuad(QRectF(0, 0, 4, 4), QPointF(0, 1), QPointF(1, 0), 0xFFFF0000);
    ASSERT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    // A QImage copy shares its pixels until one side writes, so the checks on first below also
    // catch a device that draws the next frame into memory it has handed out.
    const QImage first = d3d9PresentedFrame(&window);
    ASSERT_EQ(first.size(), QSize(32, 32));
    EXPECT_EQ(first.pixel(1, 1), 0xFFFF0000u);
    EXPECT_EQ(device->lastPresentedFrame(), first);

    // Drawing the next frame leaves the presented one untouched.
    clear(0xFF00FF00);
    EXPECT_EQ(first.pixel(1, 1), 0xFFFF0000u);
    ASSERT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    EXPECT_EQ(d3d9PresentedFrame(&window).pixel(1, 1), 0xFF00FF00u);
    EXPECT_EQ(first.pixel(1, 1), 0xFFFF0000u);
    const RECT rect{0, 0, 1, 1};
    // A source rectangle is refused: Present takes the whole frame.
    EXPECT_EQ(device->Present(&rect, nullptr, nullptr, nullptr), D3DERR_INVALIDCALL);
}

// A frame that fills the back buffer and draws what the frame presented drew is shown again
// rather than drawn; with the same draws over texels rewritten, or over a new texture (which
// may take a released one's memory), it must be drawn.
TEST_F(DeviceTest, AFrameDrawingTheSameIsShownAgainUnlessItsTexelsChanged)
{
    IDirect3DTexture9* texture = makeTexture(makeImage(32, 32, [](int, int) { return 0xFFFF0000u; }));
    // Captures texture by reference, so once the variable is given a new texture below, the same
    // steps draw with that one.
    const auto presentFrame = [&] {
        clear(0xFF000000);
        bindTexture(texture);
        drawQuad(QRectF(0, 0, 8, 8));
        EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
        EXPECT_EQ(d3d9PresentedFrame(&window), device->lastPresentedFrame());
        return device->lastPresentedFrame();
    };
    const QImage first = presentFrame();
    EXPECT_EQ(first.pixel(1, 1), 0xFFFF0000u);
    const QImage again = presentFrame();
    // Compares addresses, not pixels: the same memory shows that no new image was made for the
    // second frame. constBits is used because bits would detach the image and give it a new
    // address.
    EXPECT_EQ(again.constBits(), first.constBits()) << "the frame before, shown again";
    EXPECT_EQ(again.pixel(1, 1), 0xFFFF0000u);

    D3DLOCKED_RECT locked;
    ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
    // The draw calls and the texture pointer stay the same as in the frame before, so the changed
    // texels are all that tells the two frames apart.
    std::fill_n(static_cast<DWORD*>(locked.pBits), 32 * 32, 0xFF00FF00u);
    ASSERT_EQ(texture->UnlockRect(0), D3D_OK);
    EXPECT_EQ(presentFrame().pixel(1, 1), 0xFF00FF00u) << "texels rewritten";

    textures.clear();
    // Released before the new texture is made, so that the new one can land at the same address;
    // comparing pointers alone would then take the frames for equal.
    texture->Release();
    texture = makeTexture(makeImage(32, 32, [](int, int) { return 0xFF0000FFu; }));
    EXPECT_EQ(presentFrame().pixel(1, 1), 0xFF0000FFu) << "a new texture";
    // The repeat of a frame with the new texture has to keep its blue, whether it is drawn or
    // shown again.
    EXPECT_EQ(presentFrame().pixel(1, 1), 0xFF0000FFu);
}

// A paced device draws only the parts of a frame where its draws differ from the frame
// presented before and takes the rest from it, bringing its back buffer (the frame before that)
// up to date where those two differed: each frame, in any order, must be the one drawn whole,
// where a quad changes colour, appears, moves along its rows or to others, or many small quads
// scatter over the frame.
TEST_F(DeviceTest, AFrameDrawnInItsChangedPartsIsTheFrameDrawnWhole)
{
    createDevice(1024, 512);
    // The fixture presents immediately; the default interval makes the device paced.
    parameters.PresentationInterval = D3DPRESENT_INTERVAL_DEFAULT;
    ASSERT_EQ(device->Reset(&parameters), D3D_OK);
    setupBackEndStates();
    // The colour comes from the vertices alone. Alpha is still texture times vertex, and an
    // unbound stage samples opaque, so a quad of 0x80 alpha keeps it and blends with what lies
    // below.
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    struct Quad
    {
        QRectF corners;
        D3DCOLOR colour;
    };
    // Draws one frame and returns a deep copy, which later frames cannot change. With whole set,
    // reading the back buffer before the present forces the full drawing that serves as the
    // reference.
    const auto present = [&](const std::vector<Quad>& quads, bool whole) {
        clear(0xFF000000);
        for (const Quad& quad : quads)
            drawQuad(quad.corners, QPointF(0, 1), QPointF(1, 0), quad.colour);
        if (whole)
            device->backBuffer(); // drawn before the present: drawn whole
        EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
        return device->lastPresentedFrame().copy();
    };
    // Present in all the frames but the fifth, where a quad of the same size and colour sits at y
    // 300 instead.
    const Quad still{QRectF(10, 10, 40, 20), 0xFFFF0000};
    // Forty small quads, 23 apart in x, with rows that wrap at 450 so that they scatter: number 13
    // lands at y 30 + 481 % 450 = 61. A shift of 0.5 moves each one by half a pixel along its
    // rows.
    const auto scattered = [&](double shift) {
        std::vector<Quad> quads{still};
        for (int i = 0; i < 40; ++i)
            quads.push_back({QRectF(20 + i * 23 + shift, 30 + (i * 37) % 450, 6, 6),
                             0x80000000u | D3DCOLOR(0x00406080 + i * 0x050301)});
        return quads;
    };
    const std::vector<std::vector<Quad>> frames = {
        {still, {QRectF(100, 400, 30, 30), 0xFF00FF00}},
        {still, {QRectF(100, 400, 30, 30), 0x800000FF}},         // recoloured, blended
        {still, {QRectF(100.5, 250.25, 30, 30), 0xFF00FF00}},    // moved to other rows
        {still, {QRectF(600.5, 250.25, 30, 30), 0xFF00FF00}},    // along its rows
        {{QRectF(10, 300, 40, 20), 0xFFFF0000}, {QRectF(100, 250, 30, 30), 0xFF00FF00}},
        scattered(0),
        scattered(0.5),
        // parts of other heights beginning on the same row
        {still, {QRectF(100, 64, 30, 300), 0xFF00FF00}, {QRectF(600, 64, 30, 20), 0xFF0000FF}},
        {still, {QRectF(100, 64, 30, 300), 0x80FF00FF}, {QRectF(600, 64, 30, 20), 0x8000FFFF}},
    };
    // The references, each drawn whole, in the order of the list.
    std::vector<QImage> wholes;
    for (const std::vector<Quad>& frame : frames)
        wholes.push_back(present(frame, true));
    // The window shown, scaled up: the device tells it where each frame may differ from the
    // one before, and it compares and repaints only there; it must still show each frame.
    window.resize(1280, 1024);
    // The 1024 x 512 frame keeps its aspect, so it grows by 1.25 to 1280 x 640, with bars of 192
    // above and below. A changed part therefore has to be scaled and moved before it is repainted.
    window.show();
    QApplication::processEvents();
    PaintedCopy copy(&window);
    // Indices into frames. 3, 3 repeats a frame unchanged, while 5, 6, 5 and 7, 8, 7, 8 return to
    // the frame before last, which is what the back buffer still holds.
    const std::vector<std::size_t> order = {0, 1, 2, 3, 3, 4, 5, 6, 5, 2, 0, 6, 1, 3, 7, 8, 7, 8, 0};
    // Drawn whole, to give the first comparison a known frame before it.
    present(frames[order.front()], true);
    for (std::size_t k = 1; k < order.size(); ++k) {
        SCOPED_TRACE(testing::Message() << "frame " << order[k] << " after " << order[k - 1]);
        EXPECT_EQ(present(frames[order[k]], false), wholes[order[k]]);
        // Paint events have to be delivered before the window's picture is compared with a full
        // repaint.
        QApplication::processEvents();
        EXPECT_EQ(copy.image, PaintedCopy::fullRepaint(&window));
    }
}

TEST_F(DeviceTest, PacedPresentsShowOneFrameARefreshOfTheScreen)
{
    // Each interval, presents in a row: with DEFAULT and ONE, each shows its frame and returns
    // in a later refresh of the screen than the one in which it began, however busy the
    // machine, so that no two frames are shown in one refresh.
    FramePacer refreshes;
    refreshes.setRefreshRate(FramePacer::refreshRateOf(&window));
    // Dividing a time by the period numbers the refreshes. With a period of 16, a present begun at
    // 47 (refresh 2) has to return at 48 or later (refresh 3).
    const qint64 period = refreshes.period();
    for (const UINT interval : {D3DPRESENT_INTERVAL_DEFAULT, D3DPRESENT_INTERVAL_ONE}) {
        parameters.PresentationInterval = interval;
        ASSERT_EQ(device->Reset(&parameters), D3D_OK);
        // An untimed present, so that the timed ones below each follow another since the Reset.
        ASSERT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
        for (int i = 0; i < 3; ++i) {
            const qint64 before = FramePacer::monotonicNow();
            ASSERT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
            // Compares refresh numbers and not the time passed, since a present begun late in a
            // refresh may rightly return after much less than a period.
            EXPECT_GT(FramePacer::monotonicNow() / period, before / period) << interval;
        }
    }
}

// Walks the device through its states: lost while the display is taken, not reset once it is free
// again, and working after a Reset that succeeds.
TEST_F(DeviceTest, LostDeviceWaitsForResetAndManagedTexturesSurvive)
{
    // Red grows with x and green with y, so a shifted or mirrored texture shows: pixel (5, 17)
    // must read red 40, green 136. Full alpha keeps blending from changing the values.
    const QImage image = makeImage(32, 32, [](int x, int y) { return qRgba(x * 8, y * 8, 77, 255); });
    IDirect3DTexture9* texture = makeTexture(image);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);

    d3d9SetDisplayTaken(true);
    EXPECT_TRUE(d3d9IsDisplayTaken());
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICELOST);
    // Reset cannot succeed while the display is still taken, and no new device can be made either.
    EXPECT_EQ(device->Reset(&parameters), D3DERR_DEVICELOST);
    IDirect3DDevice9* other = nullptr;
    EXPECT_EQ(direct3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, &window, 0, &parameters, &other),
              D3DERR_DEVICELOST);
    // Drawing while lost succeeds and does nothing; Present reports the loss.
    ASSERT_EQ(device->BeginScene(), D3D_OK);
    EXPECT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFFFFFF, 1.0f, 0), D3D_OK);
    device->EndScene();
    // Reads the back buffer to show that the white Clear above had no effect although it reported
    // success.
    EXPECT_NE(pixel(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);

    d3d9SetDisplayTaken(false);
    // The display coming back does not restore the device by itself; Present goes on failing until
    // Reset is called.
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
    ASSERT_EQ(device->Reset(&parameters), D3D_OK);
    EXPECT_EQ(device->TestCooperativeLevel(), D3D_OK);
    DWORD blending = TRUE;
    device->GetRenderState(D3DRS_ALPHABLENDENABLE, &blending);
    EXPECT_EQ(blending, DWORD(FALSE)) << "Reset restores the default states";

    // The managed texture still draws; the states must be set again, as after any reset.
    setupBackEndStates();
    bindTexture(texture);
    clear(0xFF000000);
    // The quad covers the back buffer with a texture of the same size and point filtering, so each
    // pixel shows one texel and can be compared with the image directly.
    drawQuad(QRectF(0, 0, 32, 32));
    for (const QPoint p : {QPoint(0, 0), QPoint(31, 0), QPoint(5, 17), QPoint(31, 31)})
        EXPECT_EQ(pixel(p.x(), p.y()), image.pixel(p)) << p.x() << "," << p.y();
}

TEST_F(DeviceTest, ResetTakesANewBackBufferSize)
{
    D3DPRESENT_PARAMETERS p = parameters;
    p.BackBufferWidth = 48;
    p.BackBufferHeight = 20;
    ASSERT_EQ(device->Reset(&p), D3D_OK);
    EXPECT_EQ(device->backBuffer().size(), QSize(48, 20));
    D3DVIEWPORT9 viewport{};
    // Nothing sets a viewport here; Reset makes it cover the new back buffer.
    device->GetViewport(&viewport);
    EXPECT_EQ(viewport.Width, 48u);
    EXPECT_EQ(viewport.Height, 20u);
    device->BeginScene();
    // The parameters are the ones accepted above, so the open scene is the reason for the refusal.
    EXPECT_EQ(device->Reset(&p), D3DERR_INVALIDCALL) << "inside a scene";
    device->EndScene();
}

TEST_F(DeviceTest, ClearFillsRectanglesWithinTheViewport)
{
    clear(0xFF000000);
    // Corners are x1, y1, x2, y2 with the far edge left out: the first rectangle fills pixels 2
    // and 3, so (4, 4) stays black. The second runs past the 32 x 32 buffer and is cut off at its
    // edge.
    const D3DRECT rects[] = {{2, 2, 4, 4}, {30, 30, 40, 40}};
    ASSERT_EQ(device->Clear(2, rects, D3DCLEAR_TARGET, 0x00FF0000, 1.0f, 0), D3D_OK);
    EXPECT_EQ(pixel(2, 2), 0xFFFF0000u) << "the buffer has no alpha: it reads opaque";
    EXPECT_EQ(pixel(4, 4), 0xFF000000u);
    EXPECT_EQ(pixel(31, 31), 0xFFFF0000u);
    // Rectangles turned inside out, to the ends of the coordinate range, fill nothing.
    const D3DRECT inverted[] = {{4, 4, INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MAX, 0, 0}};
    // INT32_MIN - 4 does not fit in 32 bits, so a width taken by plain subtraction could wrap
    // round to a positive one and fill pixels.
    ASSERT_EQ(device->Clear(2, inverted, D3DCLEAR_TARGET, 0x0000FF00, 1.0f, 0), D3D_OK);
    EXPECT_EQ(pixel(0, 0), 0xFF000000u);
    EXPECT_EQ(pixel(2, 2), 0xFFFF0000u);
    EXPECT_EQ(device->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 1.0f, 0), D3DERR_INVALIDCALL)
        << "there is no depth buffer";
    // Covers pixels 8 to 11 each way, so a clear without rectangles reaches (8, 8) but not (12,
    // 8).
    const D3DVIEWPORT9 viewport{8, 8, 4, 4, 0.0f, 1.0f};
    ASSERT_EQ(device->SetViewport(&viewport), D3D_OK);
    clear(0xFF0000FF);
    EXPECT_EQ(pixel(8, 8), 0xFF0000FFu);
    EXPECT_EQ(pixel(12, 8), 0xFF000000u);
    // 30 + 4 is 34, past the width of 32; the viewport is refused and not cut down.
    const D3DVIEWPORT9 tooLarge{30, 0, 4, 4, 0.0f, 1.0f};
    EXPECT_EQ(device->SetViewport(&tooLarge), D3DERR_INVALIDCALL);
    // In 32 bits 0xFFFFFFFF + 2 wraps to 1, which would pass a simple check of x + width against
    // the buffer.
    const D3DVIEWPORT9 wrapping{0xFFFFFFFF, 0, 2, 2, 0.0f, 1.0f};
    EXPECT_EQ(device->SetViewport(&wrapping), D3DERR_INVALIDCALL);
}

} // namespace

TEST_F(DeviceTest, GetTextureGivesTheBoundTextureWithAReference)
{
    IDirect3DTexture9* texture = makeTexture(QImage(4, 4, QImage::Format_ARGB32));
    // Starts as the texture so that the check below shows GetTexture writing null for an empty
    // stage.
    IDirect3DTexture9* bound = texture;
    EXPECT_EQ(device->GetTexture(0, &bound), D3D_OK);
    EXPECT_EQ(bound, nullptr);
    device->SetTexture(0, texture);
    ASSERT_EQ(device->GetTexture(0, &bound), D3D_OK);
    EXPECT_EQ(bound, texture);
    // The 1 that remains is the fixture's reference; the binding itself is not counted.
    EXPECT_EQ(bound->Release(), 1u) << "the reference GetTexture added";
    EXPECT_EQ(device->GetTexture(8, &bound), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->GetTexture(0, nullptr), D3DERR_INVALIDCALL);
}

TEST_F(DeviceTest, DrawObserverSeesEveryDrawThatDrawsWithItsStates)
{
    struct Seen
    {
        D3DPRIMITIVETYPE type;
        UINT count;
        const void* data;
        DWORD colourOperation;
    };
    std::vector<Seen> seen;
    // Runs during the draw call and asks the device for its state there, so each entry holds the
    // operation in force for its own draw even though the test changes it in between.
    device->setDrawObserver([&](D3DPRIMITIVETYPE type, UINT count, const void* data, UINT stride) {
        DWORD colourOperation = 0;
        device->GetTextureStageState(0, D3DTSS_COLOROP, &colourOperation);
        EXPECT_EQ(stride, 24u);
        seen.push_back({type, count, data, colourOperation});
    });
    const std::vector<QuadVertex> v = quadVertices(QRectF(0, 0, 4, 4), QPointF(0, 1), QPointF(1, 0), 0xFFFFFFFF);
    clear(0xFF000000);
    ASSERT_EQ(device->BeginScene(), D3D_OK);
    device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v.data(), 24);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_DISABLE);
    // One triangle, which takes the first three of the four vertices.
    device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, v.data(), 24);
    device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v.data(), 20);  // refused: the stride
    device->DrawPrimitiveUP(D3DPT_LINELIST, 1, v.data(), 24);       // refused: lines
    // Removed before the last draw, which must go unseen. The observer refers to local variables,
    // so it must not stay on a device that outlives the test body.
    device->setDrawObserver(nullptr);
    device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, v.data(), 24);
    device->EndScene();

    // Of the five draws, two were refused and one came after the observer was removed.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].type, D3DPT_TRIANGLESTRIP);
    EXPECT_EQ(seen[0].count, 2u);
    // The observer is handed the caller's own vertex pointer, not that of a copy.
    EXPECT_EQ(seen[0].data, v.data());
    EXPECT_EQ(seen[0].colourOperation, DWORD(D3DTOP_MODULATE));
    EXPECT_EQ(seen[1].type, D3DPT_TRIANGLELIST);
    EXPECT_EQ(seen[1].colourOperation, DWORD(D3DTOP_DISABLE));
}
