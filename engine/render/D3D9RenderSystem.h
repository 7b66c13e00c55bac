#pragma once

#include "engine/render/RenderSystem.h"
#include "platform/d3d9/D3D9Types.h"

class D3D9Texture;
class ID3DXMatrixStack;
class IDirect3D9;
class IDirect3DDevice9;
class IDirect3DTexture9;

// The Direct3D 9 render back-end (render type 1). It draws into a D3D9Widget, keeps the
// model-view transform on a D3DX matrix stack, sends every quad as a two-triangle strip of
// coloured, textured vertices, and waits out a lost device, resetting it when it can be
// reset; managed textures survive the reset.
class D3D9RenderSystem : public RenderSystem
{
public:
    D3D9RenderSystem();

    // Releases the device before the base class deletes the window.
    ~D3D9RenderSystem() override;

    void render(float deltaTime) override;
    bool createWindow(const DisplaySettings& settings, QWidget* parent) override;
    bool changeSettings(const DisplaySettings& settings) override;

    // Does nothing: Direct3D handles its own full-screen mode.
    void handleFocusChange(bool haveFocus) override;

    // Clears to black and begins a scene from the identity transform while the device is
    // usable; waits 100 ms while it is lost; resets it when it can be reset.
    void beginFrame() override;
    void endFrame() override;

    // The device presents with D3DPRESENT_INTERVAL_DEFAULT, one frame a refresh, unless the
    // switch OSTREL_UNPACED made it present with D3DPRESENT_INTERVAL_IMMEDIATE.
    bool isPaced() const override;

    // The smaller of the device's maximum texture width and height.
    int getMaxTextureSize() override;
    // 32.
    int getMinTextureSize() override;

    bool isTexturingEnabled() override;
    // Only while a device exists: untextured quads show the vertex colour alone.
    void setTexturingEnabled(bool enabled) override;

    void pushMatrix() override;
    void popMatrix() override;
    void translate(const Float3& v) override;
    void translate(float x, float y, float z) override;
    void rotate(float angleDegrees, const Float3& axis) override;
    void rotate(float angleDegrees, float x, float y, float z) override;
    void scale(const Float3& s) override;
    void scale(float x, float y, float z) override;

    // Packs the colour: a component at or below 0 becomes 0, at or above 1 becomes 255,
    // otherwise c x 255 truncated.
    void setColor(const Float4& c) override;
    void setColor(float r, float g, float b, float a) override;

    // Points and lines are not drawn by this back-end.
    void drawPoint(float x, float y) override;
    void drawPoint(const Float2& p) override;
    void drawLine(float x1, float y1, float x2, float y2) override;
    void drawLine(const Float2& from, const Float2& to) override;

    void drawTexturedQuad(const Float2& corner1, const Float2& corner2, const Float2& tex1,
                          const Float2& tex2) override;
    void drawQuad(const Float2& corner1, const Float2& corner2) override;

    // A D3D9Texture for the current device, or null when the image breaks the size rules or
    // the device refuses it.
    Texture* createTexture(const QString& name, QImage* image, bool smooth,
                           int wrapMode) override;

    // Makes the texture current on stage 0 with its own filtering and addressing, which are
    // applied again after a device reset. Called by D3D9Texture::bind. Only what differs from
    // what the device already has is sent to it.
    void bindTexture(IDirect3DTexture9* texture, bool smooth, int wrapMode);

    // The device, or null without a window.
    IDirect3DDevice9* getDevice() const;

protected:
    // Releases the matrix stack, the device and the Direct3D object.
    bool releaseDisplay() override;

private:
    bool initDevice(const DisplaySettings& deviceSettings, HWND windowHandle);
    void fillPresentParameters(const DisplaySettings& deviceSettings, HWND windowHandle);
    void setupRenderStates();
    void applySamplerStates();
    void resetDevice();
    void startScene();
    void loadWorldTransform();
    template <typename Change>
    void changeTop(Change change);
    void releaseDevice();

    D3DPRESENT_PARAMETERS presentParameters{};
    D3DDISPLAYMODE displayMode{};
    D3DCAPS9 caps{};
    IDirect3D9* direct3D = nullptr;
    IDirect3DDevice9* device = nullptr;
    ID3DXMatrixStack* matrixStack = nullptr;
    D3DCOLOR vertexColour = 0xFFFFFFFF;
    // Quads show texture times colour rather than the colour alone.
    bool texturingEnabled = false;

    // A reset succeeded and the render states wait for the device to report it usable.
    bool statesPending = false;
    // The texture bound on stage 0 (a reference is held) and its sampler states.
    IDirect3DTexture9* boundTexture = nullptr;
    bool boundSmooth = false;
    int boundWrapMode = 0;
    // The device's sampler states are those of boundSmooth and boundWrapMode: false while it
    // has its defaults (a new or reset device) until they are applied.
    bool samplerStatesApplied = false;
};
