/*
 * Draws coloured, textured quads through a Direct3D 9 device, and creates, resets and releases
 * that device. createWindow makes the window, then the device with its render states; a successful
 * reset goes through the same state setup. A frame runs from beginFrame, which clears the target
 * and the transforms of a usable device, to endFrame, which presents. In between, transforms
 * change the matrix stack and copy its top to the device, while the current colour is kept here
 * and written into the vertices of later quads.
 */
#include "engine/render/D3D9RenderSystem.h"

#include "engine/render/D3D9Texture.h"
#include "engine/render/D3D9Widget.h"
#include "engine/render/QuadVertex.h"
#include "platform/d3d9/D3D9.h"
#include "platform/d3d9/D3DX9.h"
#include "platform/display/FramePacer.h"
#include "platform/win32/WinSystem.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr float pi = 3.14159265358979323846f;

// Not a number packs as 0, like any value at or below 0.
DWORD packChannel(float c)
{
    // The test is negated so that not a number, for which every comparison is false, leaves here
    // too and never reaches the integer conversion.
    if (!(c > 0.0f))
        return 0;
    if (c >= 1.0f)
        return 255;
    // Truncates rather than rounds: 0.5 gives 127.5 and so 127. The cap above keeps the result in
    // a byte, since 1.5 would otherwise give 382.
    return DWORD(c * 255.0f);
}

DWORD addressMode(int wrapMode)
{
    switch (wrapMode) {
    case Texture::Repeat:
        return D3DTADDRESS_WRAP;
    case Texture::Mirror:
        return D3DTADDRESS_MIRROR;
    default:
        return D3DTADDRESS_CLAMP;
    }
}

} // namespace

D3D9RenderSystem::D3D9RenderSystem() = default;

D3D9RenderSystem::~D3D9RenderSystem()
{
    // Done here because a base class destructor can no longer reach this class's releaseDisplay
    // override through a virtual call.
    releaseDevice();
}

void D3D9RenderSystem::render(float deltaTime)
{
    setFrameTime(deltaTime);
    renderFrame();
}

bool D3D9RenderSystem::createWindow(const DisplaySettings& newSettings, QWidget* parent)
{
    if (getWindow())
        return false;
    takeSettings(newSettings, parent);
    adoptWindow(new D3D9Widget(this, parent, renderWindowFlags()));
    // The device needs the window's handle, so the window exists before it but is shown only once
    // the device works. On failure the window is deleted again, which lets createWindow be called
    // anew.
    if (!initDevice(getDisplaySettings(), getWindow())) {
        deleteWindow();
        return false;
    }
    showWindow();
    return true;
}

bool D3D9RenderSystem::changeSettings(const DisplaySettings& newSettings)
{
    return recreateWindow(newSettings);
}

void D3D9RenderSystem::handleFocusChange(bool)
{
}

bool D3D9RenderSystem::releaseDisplay()
{
    releaseDevice();
    return true;
}

void D3D9RenderSystem::releaseDevice()
{
    // Goes from the dependants to their owner: texture, matrix stack, device, then the Direct3D
    // object. Each pointer is cleared after its release, so a second call does nothing, and
    // initDevice can use this to tidy up a partly finished start.
    if (boundTexture)
        boundTexture->Release();
    boundTexture = nullptr;
    if (matrixStack)
        matrixStack->Release();
    matrixStack = nullptr;
    if (device)
        device->Release();
    device = nullptr;
    if (direct3D)
        direct3D->Release();
    direct3D = nullptr;
    statesPending = false;
    samplerStatesApplied = false;
}

bool D3D9RenderSystem::initDevice(const DisplaySettings& deviceSettings, HWND windowHandle)
{
    direct3D = Direct3DCreate9(D3D_SDK_VERSION);
    if (!direct3D)
        return false;
    // Must come before fillPresentParameters, which takes the windowed back buffer format from
    // displayMode. The caps are kept for getMaxTextureSize.
    direct3D->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &displayMode);
    direct3D->GetDeviceCaps(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, &caps);
    fillPresentParameters(deviceSettings, windowHandle);

    const HRESULT created = whileChangingDisplay([&] {
        return direct3D->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, windowHandle,
                                      D3DCREATE_SOFTWARE_VERTEXPROCESSING, &presentParameters,
                                      &device);
    });
    if (FAILED(created) || !device) {
        // Nothing of the failed attempt stays behind: no Direct3D object, no display change.
        device = nullptr;
        releaseDevice();
        return false;
    }

    D3DXCreateMatrixStack(0, &matrixStack);
    setupRenderStates();
    setColor(1.0f, 1.0f, 1.0f, 1.0f);
    // setupRenderStates has just applied the remembered flag, which is false for the first device;
    // this turns texturing on for every new device, whatever was set before.
    setTexturingEnabled(true);
    return true;
}

void D3D9RenderSystem::fillPresentParameters(const DisplaySettings& deviceSettings,
                                             HWND windowHandle)
{
    std::memset(&presentParameters, 0, sizeof(presentParameters));
    presentParameters.BackBufferWidth = deviceSettings.width;
    presentParameters.BackBufferHeight = deviceSettings.height;
    presentParameters.BackBufferCount = 1;
    presentParameters.MultiSampleType = D3DMULTISAMPLE_NONE;
    presentParameters.MultiSampleQuality = 0;
    // Discarding leaves the back buffer's content undefined after a present, so a frame cannot
    // build on the last one; startScene clears it.
    presentParameters.SwapEffect = D3DSWAPEFFECT_DISCARD;
    presentParameters.hDeviceWindow = windowHandle;
    presentParameters.EnableAutoDepthStencil = FALSE;
    presentParameters.Flags = 0;
    presentParameters.PresentationInterval = FramePacer::unpacedByEnvironment()
                                                 ? D3DPRESENT_INTERVAL_IMMEDIATE
                                                 : D3DPRESENT_INTERVAL_DEFAULT;
    if (deviceSettings.fullScreen) {
        presentParameters.Windowed = FALSE;
        presentParameters.BackBufferFormat = D3DFMT_X8R8G8B8;
        presentParameters.FullScreen_RefreshRateInHz = 60;
    } else {
        // A windowed device has no refresh rate of its own: Direct3D requires 0 here, while full
        // screen may name a rate.
        presentParameters.Windowed = TRUE;
        presentParameters.BackBufferFormat = displayMode.Format;
        presentParameters.FullScreen_RefreshRateInHz = 0;
    }
}

void D3D9RenderSystem::setupRenderStates()
{
    // Quads stay visible whichever way their corners wind, for example after a negative scale.
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device->SetRenderState(D3DRS_FILLMODE, D3DFILL_SOLID);
    device->SetRenderState(D3DRS_DITHERENABLE, TRUE);
    device->SetRenderState(D3DRS_SHADEMODE, D3DSHADE_GOURAUD);
    device->SetRenderState(D3DRS_LIGHTING, FALSE);
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    // There is no depth buffer, so the order of drawing alone decides what covers what.
    device->SetRenderState(D3DRS_ZENABLE, FALSE);
    // Ordinary transparency: a source alpha of 0.25 gives a quarter of the new colour plus three
    // quarters of what is already there.
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    device->SetRenderState(D3DRS_BLENDOP, D3DBLENDOP_ADD);

    // On stage 0 the current colour is the vertex colour, so modulating multiplies the texture by
    // it. Disabling the colour operation switches the stage off, alpha included. The flag is read
    // here so that a reset keeps the caller's choice.
    device->SetTextureStageState(0, D3DTSS_COLOROP,
                                 texturingEnabled ? D3DTOP_MODULATE : D3DTOP_DISABLE);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_CURRENT);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_CURRENT);

    device->SetFVF(quadVertexFormat);

    D3DXMATRIX projection;
    const DisplaySettings settings = getDisplaySettings();
    // Makes one unit a pixel, with the origin at the top left and y running down: at 800 x 600 the
    // point (400, 300) lands in the centre. With near -100 and far 0, z from 0 to 100 is visible;
    // z 0 maps to depth 1 and z 100 to depth 0.
    D3DXMatrixOrthoOffCenterRH(&projection, 0.0f, float(settings.width), float(settings.height),
                               0.0f, -100.0f, 0.0f);
    device->SetTransform(D3DTS_PROJECTION, &projection);

    // A reset returns the device to its defaults: the bound texture and its states come back.
    samplerStatesApplied = false;
    if (boundTexture) {
        device->SetTexture(0, boundTexture);
        applySamplerStates();
    }
}

void D3D9RenderSystem::applySamplerStates()
{
    // No mip filter is set, as D3D9Texture creates a single level.
    const DWORD filter = boundSmooth ? D3DTEXF_LINEAR : D3DTEXF_POINT;
    device->SetSamplerState(0, D3DSAMP_MINFILTER, filter);
    device->SetSamplerState(0, D3DSAMP_MAGFILTER, filter);
    device->SetSamplerState(0, D3DSAMP_ADDRESSU, addressMode(boundWrapMode));
    device->SetSamplerState(0, D3DSAMP_ADDRESSV, addressMode(boundWrapMode));
    samplerStatesApplied = true;
}

void D3D9RenderSystem::bindTexture(IDirect3DTexture9* texture, bool smooth, int wrapMode)
{
    if (!device)
        return;
    // Comparing pointers is enough because of the reference held on the bound texture: it stays
    // alive even when its D3D9Texture is deleted, so no new texture can appear at the same
    // address. A null texture empties the stage.
    if (texture != boundTexture) {
        if (texture)
            texture->AddRef();
        if (boundTexture)
            boundTexture->Release();
        boundTexture = texture;
        device->SetTexture(0, texture);
    }
    // Textures of a scene mostly share their filtering and addressing: the device's states
    // change only with them.
    if (samplerStatesApplied && smooth == boundSmooth && wrapMode == boundWrapMode)
        return;
    boundSmooth = smooth;
    boundWrapMode = wrapMode;
    applySamplerStates();
}

IDirect3DDevice9* D3D9RenderSystem::getDevice() const
{
    return device;
}

void D3D9RenderSystem::beginFrame()
{
    if (!device)
        return;
    // Only a usable device gets a scene. The wait on a lost device keeps the frame loop from
    // spinning until it can be reset.
    const HRESULT level = device->TestCooperativeLevel();
    if (level == D3D_OK)
        startScene();
    else if (level == D3DERR_DEVICELOST)
        Sleep(100);
    else if (level == D3DERR_DEVICENOTRESET)
        resetDevice();
}

// Resets a device that can be reset; its render states are set again as soon as it reports
// itself usable, here or at the start of a later frame. A failed reset is tried again in the
// next frame; desktop changes are followed meanwhile.
void D3D9RenderSystem::resetDevice()
{
    // The parameters are those the device was created with, so a reset keeps its size and mode.
    const HRESULT reset =
        whileChangingDisplay([this] { return device->Reset(&presentParameters); });
    if (FAILED(reset))
        return;
    statesPending = true;
    if (device->TestCooperativeLevel() == D3D_OK) {
        setupRenderStates();
        statesPending = false;
    }
}

void D3D9RenderSystem::startScene()
{
    if (statesPending) {
        setupRenderStates();
        statesPending = false;
    }
    // Only the colour target is cleared; the depth and stencil values passed are unused.
    device->Clear(0, nullptr, D3DCLEAR_TARGET, D3DCOLOR_ARGB(255, 0, 0, 0), 1.0f, 0);
    device->BeginScene();

    // Every frame starts from the bottom of the stack with the identity, whatever the last
    // frame left pushed or changed.
    while (SUCCEEDED(matrixStack->Pop())) {
    }
    matrixStack->LoadIdentity();
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    // LoadIdentity changes the stack alone, so the device's world transform is set separately.
    device->SetTransform(D3DTS_WORLD, &identity);
    device->SetTransform(D3DTS_VIEW, &identity);
}

void D3D9RenderSystem::endFrame()
{
    if (!device)
        return;
    device->EndScene();
    device->Present(nullptr, nullptr, nullptr, nullptr);
}

bool D3D9RenderSystem::isPaced() const
{
    // Before the first device the zeroed parameters hold 0, which is D3DPRESENT_INTERVAL_DEFAULT,
    // so this returns true.
    return presentParameters.PresentationInterval != D3DPRESENT_INTERVAL_IMMEDIATE;
}

int D3D9RenderSystem::getMaxTextureSize()
{
    return int(std::min(caps.MaxTextureWidth, caps.MaxTextureHeight));
}

int D3D9RenderSystem::getMinTextureSize()
{
    return 32;
}

bool D3D9RenderSystem::isTexturingEnabled()
{
    return texturingEnabled;
}

void D3D9RenderSystem::setTexturingEnabled(bool enabled)
{
    if (!device)
        return;
    // Remembered because setupRenderStates must restore it after a reset.
    texturingEnabled = enabled;
    device->SetTextureStageState(0, D3DTSS_COLOROP, enabled ? D3DTOP_MODULATE : D3DTOP_DISABLE);
}

void D3D9RenderSystem::loadWorldTransform()
{
    device->SetTransform(D3DTS_WORLD, matrixStack->GetTop());
}

void D3D9RenderSystem::pushMatrix()
{
    if (!matrixStack)
        return;
    // Push duplicates the top, so the world transform stays right without being loaded again;
    // popMatrix uncovers another matrix and has to load it.
    matrixStack->Push();
}

void D3D9RenderSystem::popMatrix()
{
    if (!matrixStack)
        return;
    matrixStack->Pop();
    if (device)
        loadWorldTransform();
}

void D3D9RenderSystem::translate(const Float3& v)
{
    translate(v.x, v.y, v.z);
}

// Applies a transform in the local frame of the stack's top and makes it the world transform.
template <typename Change>
void D3D9RenderSystem::changeTop(Change change)
{
    if (!matrixStack || !device)
        return;
    // The local calls multiply in front of the top, so the latest transform acts on the vertices
    // first: translate by 10, then scale by 2, takes x = 1 to 12, not 22.
    change(matrixStack);
    loadWorldTransform();
}

void D3D9RenderSystem::translate(float x, float y, float z)
{
    changeTop([=](ID3DXMatrixStack* stack) { stack->TranslateLocal(x, y, z); });
}

void D3D9RenderSystem::rotate(float angleDegrees, const Float3& axis)
{
    rotate(angleDegrees, axis.x, axis.y, axis.z);
}

void D3D9RenderSystem::rotate(float angleDegrees, float x, float y, float z)
{
    const D3DXVECTOR3 axis(x, y, z);
    changeTop([&](ID3DXMatrixStack* stack) {
        // D3DX wants radians: 90 degrees becomes about 1.571. As y runs down the screen, a
        // positive angle about +z turns clockwise.
        stack->RotateAxisLocal(&axis, angleDegrees * pi / 180.0f);
    });
}

void D3D9RenderSystem::scale(const Float3& s)
{
    scale(s.x, s.y, s.z);
}

void D3D9RenderSystem::scale(float x, float y, float z)
{
    changeTop([=](ID3DXMatrixStack* stack) { stack->ScaleLocal(x, y, z); });
}

void D3D9RenderSystem::setColor(const Float4& c)
{
    setColor(c.x, c.y, c.z, c.w);
}

void D3D9RenderSystem::setColor(float r, float g, float b, float a)
{
    // Needs no device: the colour travels in the vertices, so it affects only quads drawn after
    // this call.
    vertexColour = D3DCOLOR_ARGB(packChannel(a), packChannel(r), packChannel(g), packChannel(b));
}

void D3D9RenderSystem::drawPoint(float, float)
{
}

void D3D9RenderSystem::drawPoint(const Float2&)
{
}

void D3D9RenderSystem::drawLine(float, float, float, float)
{
}

void D3D9RenderSystem::drawLine(const Float2&, const Float2&)
{
}

void D3D9RenderSystem::drawTexturedQuad(const Float2& c1, const Float2& c2, const Float2& t1,
                                        const Float2& t2)
{
    if (!device)
        return;
    const std::array<QuadVertex, 4> vertices = quadStrip(c1, c2, t1, t2, vertexColour);
    // Four strip vertices make two triangles. The data is read during the call, so a local array
    // suffices; its layout must match the quadVertexFormat set in setupRenderStates.
    device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, vertices.data(), sizeof(QuadVertex));
}

void D3D9RenderSystem::drawQuad(const Float2& corner1, const Float2& corner2)
{
    drawTexturedQuad(corner1, corner2, Float2{0.0f, 1.0f}, Float2{1.0f, 0.0f});
}

Texture* D3D9RenderSystem::createTexture(const QString& name, QImage* image, bool smooth,
                                         int wrapMode)
{
    D3D9Texture* texture = new D3D9Texture(name, image, smooth, wrapMode, this);
    // The constructor reports failure only through isValid, so a texture that could not be made is
    // deleted here and never reaches the caller.
    if (texture->isValid())
        return texture;
    delete texture;
    return nullptr;
}
