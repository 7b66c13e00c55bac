#pragma once

#include "platform/d3d9/CombinedRows.h"
#include "platform/d3d9/D3D9Types.h"
#include "platform/d3d9/IUnknown.h"
#include "platform/d3d9/DrawQueue.h"
#include "platform/d3d9/FrameDrawList.h"
#include "platform/d3d9/SoftwareRasterizer.h"
#include "platform/display/FramePacer.h"

#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QWidget>

#include <array>
#include <functional>
#include <vector>

class IDirect3D9;
class IDirect3DTexture9;

// A Direct3D 9 device that renders in software into a back buffer held as a QImage
// (Format_RGB32, the byte layout of X8R8G8B8). Present hands the finished frame to the device
// window (see D3D9Display.h), where the window's paint event shows it and tests grab it.
//
// The fixed-function pipeline covers what a 2-D renderer needs: world, view and projection
// transforms and the viewport; triangle lists, strips and fans of user-pointer vertices with a
// position, an optional diffuse colour and one texture coordinate; texture stage 0 (DISABLE,
// SELECTARG1/2, MODULATE, MODULATE2X/4X, ADD over TEXTURE, DIFFUSE, CURRENT and TFACTOR);
// POINT or LINEAR sampling with WRAP, MIRROR or CLAMP addressing (BORDER reads as CLAMP);
// alpha blending with every blend factor of D3DBLEND and every D3DBLENDOP; flat or Gouraud
// shading; culling. Lighting, depth buffers, dithering and mip-maps are not modelled: vertex
// colours are used as given and every triangle is drawn in submission order.
//
// Rasterisation follows Direct3D 9's rules: pixel (x, y) is covered when its centre, the
// integer point (x, y), lies inside the triangle, with 8 bits of sub-pixel precision and a
// top-left fill rule, so triangles sharing an edge cover each pixel once. Texel (i, j) of a
// w × h texture has its centre at ((i + 0.5) / w, (j + 0.5) / h). Everything after vertex
// snapping is integer arithmetic, so a frame gives the same pixels on every machine.
//
// A device presenting with D3DPRESENT_INTERVAL_IMMEDIATE draws with DrawQueue's thread count;
// one presenting once a refresh (the other intervals) draws on one thread.
//
// With several threads, draw calls and clears are queued (DrawQueue) and carried out, in
// horizontal bands, when the frame is needed: when the back buffer is read, and before the
// texels of a texture they sample change or the texture goes; with one, each is drawn as it
// comes. Present hands the frame over and returns while its drawing goes on, so the next
// frame is recorded meanwhile; the presented frame is finished before anyone reads it
// (lastPresentedFrame, the window's paint) and before the next Present returns. The pixels
// are those of drawing every call at once, in order.
//
// A frame that fills the whole back buffer and then draws what the frame presented before drew
// after its fill (the same draws, states, vertices and texels: FrameDrawList) is not drawn:
// Present shows the frame before again, which has those pixels. When only some of the draws
// differ, a frame drawn on one thread draws only the parts (rectangles of tiles) that they
// touch and takes the rest from the frame before: the back buffer, which held the frame before
// that, is brought up to date by copying only where those two frames differed.
//
// Lost device: while the display is taken (d3d9SetDisplayTaken), TestCooperativeLevel and
// Present report D3DERR_DEVICELOST and drawing has no effect; once it is given back the
// device reports D3DERR_DEVICENOTRESET until Reset succeeds. Reset restores every render,
// texture-stage and sampler state, transform and the viewport to the defaults; managed
// textures survive.
class IDirect3DDevice9 : public IUnknown
{
public:
    // D3D_OK, D3DERR_DEVICELOST or D3DERR_DEVICENOTRESET (see above).
    HRESULT TestCooperativeLevel();

    // Re-creates the back buffer from the parameters (validated as CreateDevice does) and
    // resets all states. D3DERR_DEVICELOST while the display is taken; D3DERR_INVALIDCALL for
    // bad parameters or inside a scene.
    HRESULT Reset(D3DPRESENT_PARAMETERS* presentationParameters);

    // Shows the back buffer: it becomes the device window's presented frame (or that of
    // destWindowOverride when not null), the window is asked to repaint and the device draws
    // into a fresh back buffer, whose contents are undefined (swap effect DISCARD).
    // Rectangles and the dirty region must be null (D3DERR_INVALIDCALL otherwise).
    // With D3DPRESENT_INTERVAL_DEFAULT or _ONE a frame is shown at most once a refresh of the
    // window's screen (60 Hz when unknown; FullScreen_RefreshRateInHz changes no mode here,
    // so the screen's rate counts), as a vertical retrace paces it: Present shows the frame at
    // once, then sleeps until the next refresh begins (FramePacer), so the next frame comes in
    // a later refresh. With D3DPRESENT_INTERVAL_IMMEDIATE it never waits.
    // D3DERR_DEVICELOST while the device is lost; D3DERR_INVALIDCALL inside a scene.
    HRESULT Present(const RECT* sourceRect, const RECT* destRect, HWND destWindowOverride,
                    const RGNDATA* dirtyRegion);

    // Opens a scene: drawing happens only between BeginScene and EndScene.
    // D3DERR_INVALIDCALL when a scene is open already.
    HRESULT BeginScene();

    // Closes the scene. D3DERR_INVALIDCALL when no scene is open.
    HRESULT EndScene();

    // Fills the viewport, or the given rectangles within it, with colour (D3DCLEAR_TARGET;
    // there is no depth or stencil buffer, so those flags are D3DERR_INVALIDCALL). Works inside
    // and outside a scene; does nothing while the device is lost.
    HRESULT Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR colour, float z,
                  DWORD stencil);

    // Sets or reads D3DTS_WORLD, D3DTS_VIEW or D3DTS_PROJECTION (identity by default).
    HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix);
    HRESULT GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix);

    // Sets or reads the viewport (the whole back buffer by default and after Reset).
    HRESULT SetViewport(const D3DVIEWPORT9* newViewport);
    HRESULT GetViewport(D3DVIEWPORT9* result);

    // Sets or reads a render state; the values of D3DRENDERSTATETYPE are known, others are
    // D3DERR_INVALIDCALL.
    HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value);
    HRESULT GetRenderState(D3DRENDERSTATETYPE state, DWORD* value);

    // Sets or reads a state of texture stage 0 to 7; the device draws with stage 0 alone.
    HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value);
    HRESULT GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value);

    // Sets or reads a state of sampler 0 to 15; the device samples with sampler 0 alone.
    HRESULT SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value);
    HRESULT GetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD* value);

    // Binds a texture (or none) to stage 0 to 7. Binding adds no reference (the texture holds
    // one to the device); a texture deleted while bound is unbound. A stage without texture
    // samples opaque black.
    HRESULT SetTexture(DWORD stage, IDirect3DTexture9* texture);

    // The texture bound to stage 0 to 7 (null when none), with a reference added for the
    // caller when not null. D3DERR_INVALIDCALL for another stage or a null result pointer.
    HRESULT GetTexture(DWORD stage, IDirect3DTexture9** texture);

    // Sets or reads the flexible vertex format of DrawPrimitiveUP's vertices.
    HRESULT SetFVF(DWORD newFvf);
    HRESULT GetFVF(DWORD* result);

    // Draws primitiveCount triangles (D3DPT_TRIANGLELIST, _TRIANGLESTRIP or _TRIANGLEFAN) of
    // vertices read from vertexData, stride bytes apart, in the current vertex format.
    // Point and line primitives are D3DERR_NOTAVAILABLE; outside a scene, with a null
    // pointer, no triangles, a stride smaller than the format or a format without a position,
    // the result is D3DERR_INVALIDCALL and nothing is drawn. While the device is lost it does
    // nothing and reports D3D_OK.
    HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount, const void* vertexData,
                            UINT stride);

    // Called with the arguments of every DrawPrimitiveUP that draws, before it draws; the
    // device's states, transforms, viewport and texture are then those of the draw. For tools
    // that record what a frame draws. An empty function (the default) is not called.
    using DrawObserver = std::function<void(D3DPRIMITIVETYPE type, UINT primitiveCount,
                                            const void* vertexData, UINT stride)>;
    void setDrawObserver(DrawObserver observer);

    // Makes a width × height texture of one level (levels 0 or 1) in D3DFMT_A8R8G8B8 or
    // D3DFMT_X8R8G8B8, usage 0 and D3DPOOL_MANAGED, filled with zeros; sharedHandle must be
    // null. Sizes from 1 to the maximum texture size. D3DERR_INVALIDCALL otherwise, with
    // *texture null.
    HRESULT CreateTexture(UINT width, UINT height, UINT levels, DWORD usage, D3DFORMAT format,
                          D3DPOOL pool, IDirect3DTexture9** texture, HANDLE* sharedHandle);

    // The device capabilities, as IDirect3D9::GetDeviceCaps reports them.
    HRESULT GetDeviceCaps(D3DCAPS9* caps);

    // The Direct3D object, with a reference added for the caller.
    HRESULT GetDirect3D(IDirect3D9** result);

    // The back buffer being drawn (the frame after the last Present), with everything drawn
    // so far. Drawing is queued and done when the frame is needed: here, at Present and
    // before a texture that queued draws sample changes or goes; Reset drops it.
    const QImage& backBuffer();

    // The frame shown by the last Present (null before the first), finished.
    const QImage& lastPresentedFrame();

private:
    friend class IDirect3D9;
    friend class IDirect3DTexture9;
    friend void d3d9SetDisplayTaken(bool taken);
    enum class Cooperation { Ok, Lost, NotReset };
    struct VertexLayout;

    IDirect3DDevice9(IDirect3D9* owner, HWND deviceWindow,
                     const D3DPRESENT_PARAMETERS& presentation);
    ~IDirect3DDevice9() override;

    static bool checkParameters(D3DPRESENT_PARAMETERS* parameters, HWND focusWindow);
    void applyParameters(const D3DPRESENT_PARAMETERS& newParameters);
    void resetStates();
    void clearRect(int x1, int y1, int x2, int y2, D3DCOLOR colour);
    void setLost();
    void unbindTexture(const IDirect3DTexture9* texture);
    void finishDrawing();
    // What Present does with the back buffer: draws what is queued and shows the frame.
    void showBackBuffer(HWND destWindowOverride);
    // Paced presents: the frame just shown takes this refresh; sleeps until the next one.
    void restUntilNextRefresh();
    // Finishes the frame that the last Present handed over.
    void finishPresentedFrame();
    // The frame that the last Present handed over is drawn: its window need not finish it.
    void presentedFrameFinished();
    // Draws what is queued when it samples the texture, before its texels change or go.
    void finishDrawingFrom(const IDirect3DTexture9* texture);
    // The texels of a texture changed: a bound texture's state is made again for later draws.
    void textureChanged(const IDirect3DTexture9* texture);
    // A version for a texture's texels, new each time they may change: never given twice, so
    // a texture made where one was released does not take its texels for unchanged.
    std::uint64_t newTextureVersion() { return ++textureVersions; }
    // The storage of a known transform or state; null for an unknown one.
    D3DMATRIX* transformSlot(D3DTRANSFORMSTATETYPE state);
    DWORD* stateSlot(D3DRENDERSTATETYPE state);
    DWORD* stateSlot(DWORD stage, D3DTEXTURESTAGESTATETYPE type);
    DWORD* stateSlot(DWORD sampler, D3DSAMPLERSTATETYPE type);
    static bool decodeLayout(DWORD fvf, VertexLayout* layout);
    void transformVertices(const unsigned char* data, UINT stride, const VertexLayout& layout,
                           std::vector<RasterVertex>& outVertices, std::vector<char>& outDrawable);
    // Finds the clip of draws again after the viewport or the back buffer changed.
    void viewportChanged();
    // The pipeline state of draws, made again only after a state or texture changed.
    const RasterState& rasterState();
    RasterState makeRasterState() const;

    IDirect3D9* direct3D;
    QPointer<QWidget> window;
    D3DPRESENT_PARAMETERS parameters{};
    QImage backBufferImage;
    QImage presented;
    QPointer<QWidget> drawingFor; // the window whose presented frame is still being drawn
    Cooperation cooperation = Cooperation::Ok;
    bool inScene = false;
    D3DVIEWPORT9 viewport{};
    QRect drawClip; // the viewport within the back buffer, which draws keep to
    D3DMATRIX world{};
    D3DMATRIX view{};
    D3DMATRIX projection{};
    CombinedRows combined;         // world × view × projection
    bool combinedValid = false;
    DWORD fvf = 0;
    std::array<DWORD, 256> renderStates{};
    std::array<std::array<DWORD, 33>, 8> stageStates{};
    std::array<std::array<DWORD, 14>, 16> samplerStates{};
    std::array<IDirect3DTexture9*, 8> textures{};
    DrawQueue queue;
    RasterState currentState;
    bool stateChanged = true;
    std::vector<RasterVertex> vertices; // the current draw's vertices, kept for reuse
    std::vector<char> drawable; // char, not bool: a bit vector costs a read-modify-write a vertex
    DrawObserver drawObserver;
    FramePacer retrace; // the refreshes that paced presents rest until
    FrameDrawList drawList; // what this frame draws and what the frame presented drew
    bool drawnBeforePresent = false; // part of this frame was drawn before its Present
    QRegion staleBackBuffer; // where the back buffer may differ from the presented frame
    HWND lastTarget = nullptr; // the window the frame presented last went to
    std::uint64_t textureVersions = 0;
};
