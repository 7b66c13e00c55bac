/*
 * Implements the device by recording: setters store state, DrawPrimitiveUP transforms vertices and
 * queues triangles, and the queue is run when a frame is presented or its pixels are asked for.
 * Each clear and draw goes both to the queue, which draws it, and to drawList, which tells Present
 * whether the frame differs from the last. Present then shows the old image again, draws the
 * changed parts, or draws the whole frame in the background; when something changed, the back
 * buffer and the presented image are swapped. After the display is lost, drawing calls are ignored
 * until Reset rebuilds the buffer and the states.
 */
#include "platform/d3d9/IDirect3DDevice9.h"

#include "platform/d3d9/D3D9Display.h"
#include "platform/d3d9/D3DXMath.h"
#include "platform/d3d9/IDirect3D9.h"
#include "platform/d3d9/IDirect3DTexture9.h"
#include "platform/d3d9/SoftwareRasterizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace {

constexpr UINT largestBackBuffer = 8192;

// Every device alive, for taking the display away from all of them.
std::vector<IDirect3DDevice9*>& liveDevices()
{
    // Built on first use, so the list exists whenever the first device registers itself.
    static std::vector<IDirect3DDevice9*> devices;
    return devices;
}

// Kept apart from the devices' own state, because it also decides whether CreateDevice and Reset
// may succeed.
bool displayTaken = false;

// Guards the index into renderStates: a state not listed here gets no slot, and setting or reading
// it fails.
bool isKnownRenderState(D3DRENDERSTATETYPE state)
{
    switch (state) {
    case D3DRS_ZENABLE:
    case D3DRS_FILLMODE:
    case D3DRS_SHADEMODE:
    case D3DRS_ZWRITEENABLE:
    case D3DRS_ALPHATESTENABLE:
    case D3DRS_SRCBLEND:
    case D3DRS_DESTBLEND:
    case D3DRS_CULLMODE:
    case D3DRS_DITHERENABLE:
    case D3DRS_ALPHABLENDENABLE:
    case D3DRS_TEXTUREFACTOR:
    case D3DRS_LIGHTING:
    case D3DRS_BLENDOP:
        return true;
    }
    return false;
}

// The range test relies on the enum values running on without foreign ones from D3DTSS_COLOROP to
// D3DTSS_ALPHAARG2.
bool isKnownStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type)
{
    return stage < 8 && type >= D3DTSS_COLOROP && type <= D3DTSS_ALPHAARG2;
}

bool isKnownSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type)
{
    return sampler < 16 && type >= D3DSAMP_ADDRESSU && type <= D3DSAMP_MIPFILTER;
}

// Stores value in a state's slot; D3DERR_INVALIDCALL for an unknown state (no slot).
HRESULT writeState(DWORD* slot, DWORD value)
{
    if (!slot)
        return D3DERR_INVALIDCALL;
    *slot = value;
    return D3D_OK;
}

HRESULT readState(const DWORD* slot, DWORD* value)
{
    if (!slot || !value)
        return D3DERR_INVALIDCALL;
    *value = *slot;
    return D3D_OK;
}

bool isBufferFormat(D3DFORMAT format)
{
    return format == D3DFMT_X8R8G8B8 || format == D3DFMT_A8R8G8B8;
}

D3DMATRIX identityMatrix()
{
    D3DXMATRIX identity;
    return *D3DXMatrixIdentity(&identity);
}

// Goes through memcpy because the caller's vertex data is plain bytes, with no promise that a
// float in it is aligned.
float readFloat(const unsigned char* bytes, int offset)
{
    float value;
    std::memcpy(&value, bytes + offset, sizeof value);
    return value;
}

} // namespace

// Where a vertex's parts lie in its format.
struct IDirect3DDevice9::VertexLayout
{
    bool transformed = false;   // XYZRHW: already in screen space
    // The bytes one vertex takes up, and so the smallest stride a draw may use.
    int size = 0;
    // Offsets in bytes from the start of the vertex; -1 means that the format lacks the part.
    int diffuseOffset = -1;
    int texCoordOffset = -1;
};

// Works out the offsets by adding up the parts in their fixed order: position, diffuse colour,
// texture coordinates. D3DFVF_XYZRHW with diffuse and one set of coordinates gives the colour at
// 16, the coordinates at 20 and a size of 28. Formats with any other part are refused, since its
// bytes would shift the ones that follow.
bool IDirect3DDevice9::decodeLayout(DWORD fvf, VertexLayout* layout)
{
    const DWORD position = fvf & 0x00E;
    if (position != D3DFVF_XYZ && position != D3DFVF_XYZRHW)
        return false;
    // 0xF00 holds the number of texture coordinate sets, so each count from 0 to 15 passes this
    // test.
    if (fvf & ~DWORD(0x00E | D3DFVF_DIFFUSE | 0xF00))
        return false;
    layout->transformed = position == D3DFVF_XYZRHW;
    layout->size = layout->transformed ? 16 : 12;
    if (fvf & D3DFVF_DIFFUSE) {
        layout->diffuseOffset = layout->size;
        layout->size += 4;
    }
    const int texCoords = int((fvf >> 8) & 0xF);
    if (texCoords > 0)
        layout->texCoordOffset = layout->size;
    // Each set is taken as two floats. All of them count towards the size, though texCoordOffset
    // points at the first alone.
    layout->size += 8 * texCoords;
    return true;
}

// Taking the display marks each device lost at once. Giving it back moves lost devices only as far
// as NotReset, so the program still has to call Reset before it can present.
void d3d9SetDisplayTaken(bool taken)
{
    displayTaken = taken;
    for (IDirect3DDevice9* device : liveDevices()) {
        if (taken)
            device->setLost();
        else if (device->cooperation == IDirect3DDevice9::Cooperation::Lost)
            device->cooperation = IDirect3DDevice9::Cooperation::NotReset;
    }
}

bool d3d9IsDisplayTaken()
{
    return displayTaken;
}

IDirect3DDevice9::IDirect3DDevice9(IDirect3D9* owner, HWND deviceWindow,
                                   const D3DPRESENT_PARAMETERS& presentation)
    : direct3D(owner), window(deviceWindow), queue(&backBufferImage)
{
    // The device keeps the object it was made by alive; the destructor gives this reference back.
    direct3D->AddRef();
    // Has to come before resetStates, which takes the viewport from the parameters and clips it to
    // the new back buffer.
    applyParameters(presentation);
    resetStates();
    liveDevices().push_back(this);
}

IDirect3DDevice9::~IDirect3DDevice9()
{
    // Background drawing and the window's callback both use this object, so they are brought to an
    // end before anything is torn down.
    finishPresentedFrame();
    auto& devices = liveDevices();
    devices.erase(std::remove(devices.begin(), devices.end(), this), devices.end());
    direct3D->Release();
}

// Checks the parameters and completes them in place. For a windowed device a width or height of 0
// becomes the window's, so a 640 by 480 window gives a 640 by 480 buffer, and an unknown format
// becomes X8R8G8B8. A full-screen device must state all three itself.
bool IDirect3DDevice9::checkParameters(D3DPRESENT_PARAMETERS* parameters, HWND focusWindow)
{
    D3DPRESENT_PARAMETERS& p = *parameters;
    const HWND window = p.hDeviceWindow ? p.hDeviceWindow : focusWindow;
    if (!window || p.BackBufferCount > 1 || p.MultiSampleType != D3DMULTISAMPLE_NONE
        || p.SwapEffect < D3DSWAPEFFECT_DISCARD || p.SwapEffect > D3DSWAPEFFECT_COPY)
        return false;
    if (p.Windowed) {
        if (p.BackBufferFormat != D3DFMT_UNKNOWN && !isBufferFormat(p.BackBufferFormat))
            return false;
        // At least 1, so that a window without any extent still gives a buffer that can be
        // created.
        if (p.BackBufferWidth == 0)
            p.BackBufferWidth = UINT(std::max(1, window->width()));
        if (p.BackBufferHeight == 0)
            p.BackBufferHeight = UINT(std::max(1, window->height()));
        if (p.BackBufferFormat == D3DFMT_UNKNOWN)
            p.BackBufferFormat = D3DFMT_X8R8G8B8;
    } else if (!isBufferFormat(p.BackBufferFormat) || p.BackBufferWidth == 0
               || p.BackBufferHeight == 0) {
        return false;
    }
    if (p.BackBufferWidth > largestBackBuffer || p.BackBufferHeight > largestBackBuffer)
        return false;
    // A count of 0 is accepted and means one back buffer, which is written back for the caller to
    // see.
    p.BackBufferCount = 1;
    return true;
}

void IDirect3DDevice9::applyParameters(const D3DPRESENT_PARAMETERS& newParameters)
{
    // The copy gets its device window filled in, because showBackBuffer uses it as the target when
    // Present names none.
    parameters = newParameters;
    if (!parameters.hDeviceWindow)
        parameters.hDeviceWindow = window.data();
    // A paced frame of the game takes a few tenths of a millisecond on one thread, and waking
    // the other drawing threads each refresh costs more processor time than they save
    // (docs/benchmarks.md): paced devices draw on the presenting thread alone.
    queue.limitThreads(parameters.PresentationInterval == D3DPRESENT_INTERVAL_IMMEDIATE ? 0 : 1);
    // The new buffer has nothing in common with the frames recorded so far, so the next one must
    // not be taken for a repeat of them.
    drawList.forget();
    backBufferImage = QImage(int(newParameters.BackBufferWidth),
                             int(newParameters.BackBufferHeight), QImage::Format_RGB32);
    // Opaque black, so that the buffer has defined contents before the first clear.
    backBufferImage.fill(0xFF000000u);
    staleBackBuffer = QRegion(backBufferImage.rect());
}

// Puts each state back to its starting value. It relies on applyParameters having run, for the
// size of the viewport and for EnableAutoDepthStencil.
void IDirect3DDevice9::resetStates()
{
    inScene = false;
    viewport = D3DVIEWPORT9{0, 0, parameters.BackBufferWidth, parameters.BackBufferHeight,
                              0.0f, 1.0f};
    viewportChanged();
    world = view = projection = identityMatrix();
    // The product of the three matrices is worked out again at the next draw that needs it.
    combinedValid = false;
    fvf = 0;

    // States not named below start at 0, among them alpha blending, which is therefore off.
    renderStates.fill(0);
    renderStates[D3DRS_ZENABLE] = parameters.EnableAutoDepthStencil ? D3DZB_TRUE : D3DZB_FALSE;
    renderStates[D3DRS_FILLMODE] = D3DFILL_SOLID;
    renderStates[D3DRS_SHADEMODE] = D3DSHADE_GOURAUD;
    renderStates[D3DRS_ZWRITEENABLE] = TRUE;
    renderStates[D3DRS_SRCBLEND] = D3DBLEND_ONE;
    renderStates[D3DRS_DESTBLEND] = D3DBLEND_ZERO;
    renderStates[D3DRS_CULLMODE] = D3DCULL_CCW;
    renderStates[D3DRS_TEXTUREFACTOR] = 0xFFFFFFFF;
    renderStates[D3DRS_LIGHTING] = TRUE;
    renderStates[D3DRS_BLENDOP] = D3DBLENDOP_ADD;

    for (DWORD stage = 0; stage < stageStates.size(); ++stage) {
        auto& states = stageStates[stage];
        states.fill(0);
        // Only stage 0 starts active, multiplying the texture with the current colour; the later
        // stages are disabled.
        states[D3DTSS_COLOROP] = stage == 0 ? D3DTOP_MODULATE : D3DTOP_DISABLE;
        states[D3DTSS_COLORARG1] = D3DTA_TEXTURE;
        states[D3DTSS_COLORARG2] = D3DTA_CURRENT;
        states[D3DTSS_ALPHAOP] = stage == 0 ? D3DTOP_SELECTARG1 : D3DTOP_DISABLE;
        states[D3DTSS_ALPHAARG1] = D3DTA_TEXTURE;
        states[D3DTSS_ALPHAARG2] = D3DTA_CURRENT;
    }
    for (auto& states : samplerStates) {
        states.fill(0);
        states[D3DSAMP_ADDRESSU] = states[D3DSAMP_ADDRESSV] = states[D3DSAMP_ADDRESSW] =
            D3DTADDRESS_WRAP;
        states[D3DSAMP_MAGFILTER] = states[D3DSAMP_MINFILTER] = D3DTEXF_POINT;
        states[D3DSAMP_MIPFILTER] = D3DTEXF_NONE;
    }
    // SetTexture also sets stateChanged, which the direct writes above do not, so the next draw
    // builds its RasterState from the fresh values.
    for (DWORD stage = 0; stage < textures.size(); ++stage)
        SetTexture(stage, nullptr);
}

// Commands are only queued until now, so they have to be run before the image shows them.
const QImage& IDirect3DDevice9::backBuffer()
{
    finishDrawing();
    return backBufferImage;
}

// Waits for the presented frame alone; commands queued for the next one stay queued.
const QImage& IDirect3DDevice9::lastPresentedFrame()
{
    finishPresentedFrame();
    return presented;
}

void IDirect3DDevice9::finishDrawing()
{
    // Tells showBackBuffer that part of this frame is already in the buffer, which rules out
    // drawing only the changed parts.
    drawnBeforePresent = true;
    queue.run();
    finishPresentedFrame();
}

void IDirect3DDevice9::finishPresentedFrame()
{
    queue.finishBackground();
    presentedFrameFinished();
}

// Reports the end of a background frame to the window it was drawn for. Clearing drawingFor keeps
// the same frame from being reported again by a later call.
void IDirect3DDevice9::presentedFrameFinished()
{
    if (drawingFor)
        d3d9PresentedFrameFinished(drawingFor, this);
    drawingFor = nullptr;
}

// A queued command's RasterState points at the texels, so drawing must be finished before they
// change or go away. Textures that no command reads cost nothing but the lookup.
void IDirect3DDevice9::finishDrawingFrom(const IDirect3DTexture9* texture)
{
    if (queue.reads(texture->texels()))
        finishDrawing();
}

// The cached RasterState holds the texture's texel address, size and opacity, so it is rebuilt if
// the texture is bound to some stage.
void IDirect3DDevice9::textureChanged(const IDirect3DTexture9* texture)
{
    if (std::find(textures.begin(), textures.end(), texture) != textures.end())
        stateChanged = true;
}

void IDirect3DDevice9::setLost()
{
    cooperation = Cooperation::Lost;
}

HRESULT IDirect3DDevice9::TestCooperativeLevel()
{
    switch (cooperation) {
    case Cooperation::Lost:
        return D3DERR_DEVICELOST;
    case Cooperation::NotReset:
        return D3DERR_DEVICENOTRESET;
    default:
        return D3D_OK;
    }
}

// Every check comes before the first change, so a refused Reset leaves the device as it was. The
// queued commands are dropped and the presented frame is finished before applyParameters replaces
// the image they work with.
HRESULT IDirect3DDevice9::Reset(D3DPRESENT_PARAMETERS* presentationParameters)
{
    if (displayTaken)
        return D3DERR_DEVICELOST;
    if (!presentationParameters || inScene
        || !checkParameters(presentationParameters, window.data()))
        return D3DERR_INVALIDCALL;
    queue.discard();
    finishPresentedFrame();
    applyParameters(*presentationParameters);
    resetStates();
    cooperation = Cooperation::Ok;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::Present(const RECT* sourceRect, const RECT* destRect,
                                  HWND destWindowOverride, const RGNDATA* dirtyRegion)
{
    // A device that waits for its Reset gets the same answer as a lost one; TestCooperativeLevel
    // tells the two apart.
    if (cooperation != Cooperation::Ok)
        return D3DERR_DEVICELOST;
    // Only whole frames can be presented, and only after EndScene.
    if (sourceRect || destRect || dirtyRegion || inScene)
        return D3DERR_INVALIDCALL;
    showBackBuffer(destWindowOverride);
    // Paced, the frame is shown at once and the sleep comes after: what showing it reads (the
    // frame just drawn, the one before) is still in the processor's caches, which a sleep
    // between drawing and showing would leave to other programs.
    restUntilNextRefresh();
    return D3D_OK;
}

void IDirect3DDevice9::showBackBuffer(HWND destWindowOverride)
{
    // The frame is drawn while the next one is recorded into the other image; the frame
    // presented before is drawn when this returns. A frame that draws what the frame
    // presented drew is that frame: it is shown again; one that differs from it in some parts
    // only takes the rest from it.
    const FrameDrawList::Change change = drawList.endFrame(backBufferImage.size());
    // An equal frame can be shown again only if there is an image from an earlier Present.
    const bool unchanged = change == FrameDrawList::Change::None && !presented.isNull();
    if (drawnBeforePresent) // drawn in part, in no known place
        staleBackBuffer = QRegion(backBufferImage.rect());
    // Where the frame may differ from the one presented before; unknown when drawn whole.
    QRegion changed;
    bool changedKnown = true;
    if (unchanged) {
        // The presented image already holds these pixels, so the recorded commands are dropped
        // undrawn and no swap follows.
        queue.discard();
    } else if (change == FrameDrawList::Change::Parts && !drawnBeforePresent && !presented.isNull()
               && queue.runChangedParts(drawList.changedParts(), presented, staleBackBuffer)) {
        // After the swap below, the back buffer holds the frame before, which differs from
        // this one in the parts drawn alone.
        staleBackBuffer = QRegion();
        for (const QRect& part : drawList.changedParts())
            staleBackBuffer += part;
        // The same region serves twice: it is where the next back buffer will be out of date, and
        // where the window has to look for changes.
        changed = staleBackBuffer;
    } else {
        queue.runInBackground();
        staleBackBuffer = QRegion(backBufferImage.rect());
        changedKnown = false;
    }
    drawnBeforePresent = false;
    // Has to precede the assignment of drawingFor below, which would otherwise overwrite the
    // window of the earlier frame before its end was reported.
    presentedFrameFinished();
    if (!unchanged) {
        std::swap(backBufferImage, presented);
        // After a Reset to another size, the image swapped in still has the old one: going from
        // 800 by 600 to 1024 by 768, it is replaced here. Its contents are undefined, which is
        // allowed because staleBackBuffer covers the whole buffer by then.
        if (backBufferImage.size() != presented.size())
            backBufferImage = QImage(presented.size(), QImage::Format_RGB32);
    }
    const HWND target = destWindowOverride ? destWindowOverride : parameters.hDeviceWindow;
    if (!target || (target == parameters.hDeviceWindow && !window)) {
        // Clearing the target withholds the hint from the next Present, since its window has
        // missed this frame.
        lastTarget = nullptr; // no window saw this frame
        return;
    }
    // The window compares only where the frame may differ from the last one it was shown.
    const QRegion* hint = changedKnown && target == lastTarget ? &changed : nullptr;
    // Updated only after the hint was chosen, which compares with the window of the frame before.
    lastTarget = target;
    // After the swap the back buffer is the frame presented before, untouched until the next
    // frame is recorded: the window may compare with it instead of a copy of its own.
    const QImage* previous = unchanged ? nullptr : &backBufferImage;
    // With the drawing already done, the window gets the image without a callback to wait on.
    if (!queue.drawingInBackground()) {
        d3d9StorePresentedFrame(target, presented, this, {}, hint, previous);
        return;
    }
    // Set before the image is handed over, so that the callback finds the window it must report
    // to.
    drawingFor = target;
    d3d9StorePresentedFrame(target, presented, this, [this] { finishPresentedFrame(); }, hint,
                            previous);
}

// Waits for the next refresh unless the device was created or reset with
// D3DPRESENT_INTERVAL_IMMEDIATE.
void IDirect3DDevice9::restUntilNextRefresh()
{
    if (parameters.PresentationInterval == D3DPRESENT_INTERVAL_IMMEDIATE)
        return;
    retrace.setRefreshRate(FramePacer::refreshRateOf(window));
    retrace.tickAndWait();
}

// Scenes cannot be nested. DrawPrimitiveUP works only inside one, while Present and Reset are
// refused until it has ended.
HRESULT IDirect3DDevice9::BeginScene()
{
    if (inScene)
        return D3DERR_INVALIDCALL;
    inScene = true;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::EndScene()
{
    if (!inScene)
        return D3DERR_INVALIDCALL;
    inScene = false;
    return D3D_OK;
}

// Fills the viewport, or the given rectangles as far as they lie in it. Depth and stencil flags
// need a device with EnableAutoDepthStencil and then have no effect, since only the colour buffer
// is filled.
HRESULT IDirect3DDevice9::Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR colour,
                                float z, DWORD stencil)
{
    const DWORD depthFlags = D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL;
    if ((flags & ~(D3DCLEAR_TARGET | depthFlags)) || (count > 0 && !rects)
        || ((flags & depthFlags) && !parameters.EnableAutoDepthStencil))
        return D3DERR_INVALIDCALL;
    if (cooperation != Cooperation::Ok || !(flags & D3DCLEAR_TARGET))
        return D3D_OK;
    const int vx = int(viewport.X), vy = int(viewport.Y);
    const int vr = vx + int(viewport.Width), vb = vy + int(viewport.Height);
    if (count == 0)
        clearRect(vx, vy, vr, vb, colour);
    // Each rectangle is cut to the viewport: x from 10 to 50 in a viewport from 20 to 100 leaves
    // 20 to 50. One that lies outside ends up with its edges crossed and is dropped by clearRect.
    for (DWORD i = 0; i < count; ++i)
        clearRect(std::max<int>(rects[i].x1, vx), std::max<int>(rects[i].y1, vy),
                  std::min<int>(rects[i].x2, vr), std::min<int>(rects[i].y2, vb), colour);
    return D3D_OK;
}

void IDirect3DDevice9::clearRect(int x1, int y1, int x2, int y2, D3DCOLOR colour)
{
    if (x1 >= x2 || y1 >= y2)
        return;
    // x2 and y2 lie just past the rectangle while QRect's corners are inside it, hence the - 1: 0
    // to 800 covers pixels 0 to 799.
    const QRect rect =
        QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)).intersected(backBufferImage.rect());
    if (rect.isEmpty())
        return;
    // The list and the queue must be given the same fill. A command missing from the list could
    // make a changed frame pass for the last one.
    drawList.addClear(rect, colour, rect == backBufferImage.rect());
    queue.addClear(rect, colour);
}

D3DMATRIX* IDirect3DDevice9::transformSlot(D3DTRANSFORMSTATETYPE state)
{
    switch (state) {
    case D3DTS_WORLD:
        return &world;
    case D3DTS_VIEW:
        return &view;
    case D3DTS_PROJECTION:
        return &projection;
    }
    return nullptr;
}

HRESULT IDirect3DDevice9::SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix)
{
    D3DMATRIX* slot = transformSlot(state);
    if (!slot || !matrix)
        return D3DERR_INVALIDCALL;
    *slot = *matrix;
    // transformVertices multiplies the matrices only when it finds this flag false, so setting all
    // three costs a single product.
    combinedValid = false;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix)
{
    const D3DMATRIX* slot = transformSlot(state);
    if (!slot || !matrix)
        return D3DERR_INVALIDCALL;
    *matrix = *slot;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::SetViewport(const D3DVIEWPORT9* newViewport)
{
    // Compared in 64 bits, so that a corner near the end of the UINT range cannot wrap around.
    if (!newViewport || newViewport->Width == 0 || newViewport->Height == 0
        || quint64(newViewport->X) + newViewport->Width > quint64(backBufferImage.width())
        || quint64(newViewport->Y) + newViewport->Height > quint64(backBufferImage.height()))
        return D3DERR_INVALIDCALL;
    viewport = *newViewport;
    viewportChanged();
    return D3D_OK;
}

// Keeps the clip for the draws ready as a QRect. It must be called whenever the viewport or the
// size of the back buffer changes.
void IDirect3DDevice9::viewportChanged()
{
    drawClip = QRect(int(viewport.X), int(viewport.Y), int(viewport.Width), int(viewport.Height))
                   .intersected(backBufferImage.rect());
}

HRESULT IDirect3DDevice9::GetViewport(D3DVIEWPORT9* result)
{
    if (!result)
        return D3DERR_INVALIDCALL;
    *result = viewport;
    return D3D_OK;
}

// The three overloads give the address of a state's value, or null for an unknown one, so that
// setters and getters share one check and never index out of the known range.
DWORD* IDirect3DDevice9::stateSlot(D3DRENDERSTATETYPE state)
{
    return isKnownRenderState(state) ? &renderStates[state] : nullptr;
}

DWORD* IDirect3DDevice9::stateSlot(DWORD stage, D3DTEXTURESTAGESTATETYPE type)
{
    return isKnownStageState(stage, type) ? &stageStates[stage][type] : nullptr;
}

DWORD* IDirect3DDevice9::stateSlot(DWORD sampler, D3DSAMPLERSTATETYPE type)
{
    return isKnownSamplerState(sampler, type) ? &samplerStates[sampler][type] : nullptr;
}

HRESULT IDirect3DDevice9::SetRenderState(D3DRENDERSTATETYPE state, DWORD value)
{
    // Set even if the state turns out to be unknown, which costs a needless rebuild and nothing
    // else.
    stateChanged = true;
    return writeState(stateSlot(state), value);
}

HRESULT IDirect3DDevice9::GetRenderState(D3DRENDERSTATETYPE state, DWORD* value)
{
    return readState(stateSlot(state), value);
}

HRESULT IDirect3DDevice9::SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value)
{
    stateChanged = true;
    return writeState(stateSlot(stage, type), value);
}

HRESULT IDirect3DDevice9::GetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD* value)
{
    return readState(stateSlot(stage, type), value);
}

HRESULT IDirect3DDevice9::SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value)
{
    stateChanged = true;
    return writeState(stateSlot(sampler, type), value);
}

HRESULT IDirect3DDevice9::GetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD* value)
{
    return readState(stateSlot(sampler, type), value);
}

// Stores the pointer without adding a reference, so a bound texture is not kept alive by the
// device; unbindTexture takes out the pointers to one. Null unbinds the stage.
HRESULT IDirect3DDevice9::SetTexture(DWORD stage, IDirect3DTexture9* texture)
{
    if (stage >= textures.size())
        return D3DERR_INVALIDCALL;
    textures[stage] = texture;
    stateChanged = true;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::GetTexture(DWORD stage, IDirect3DTexture9** texture)
{
    if (stage >= textures.size() || !texture)
        return D3DERR_INVALIDCALL;
    *texture = textures[stage];
    // The caller receives a reference of its own and has to release it. An empty stage gives null
    // and still succeeds.
    if (*texture)
        (*texture)->AddRef();
    return D3D_OK;
}

void IDirect3DDevice9::unbindTexture(const IDirect3DTexture9* texture)
{
    // Comes first, while the texels that queued commands read are still there.
    finishDrawingFrom(texture);
    for (IDirect3DTexture9*& bound : textures)
        if (bound == texture)
            bound = nullptr;
    stateChanged = true;
}

// Any value is accepted here; DrawPrimitiveUP refuses a format that decodeLayout does not know.
HRESULT IDirect3DDevice9::SetFVF(DWORD newFvf)
{
    fvf = newFvf;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::GetFVF(DWORD* result)
{
    if (!result)
        return D3DERR_INVALIDCALL;
    *result = fvf;
    return D3D_OK;
}

// Accepts managed 32-bit textures of a single level, for which levels may be 0 or 1, up to the
// size that the capabilities report. The result is null after each refusal, unless there is no
// place to store it.
HRESULT IDirect3DDevice9::CreateTexture(UINT width, UINT height, UINT levels, DWORD usage,
                                        D3DFORMAT format, D3DPOOL pool, IDirect3DTexture9** texture,
                                        HANDLE* sharedHandle)
{
    if (!texture)
        return D3DERR_INVALIDCALL;
    *texture = nullptr;
    D3DCAPS9 caps;
    GetDeviceCaps(&caps);
    const bool valid = width >= 1 && height >= 1 && width <= caps.MaxTextureWidth
                       && height <= caps.MaxTextureHeight && levels <= 1 && usage == 0
                       && isBufferFormat(format) && pool == D3DPOOL_MANAGED && !sharedHandle;
    if (!valid)
        return D3DERR_INVALIDCALL;
    *texture = new IDirect3DTexture9(this, width, height, format);
    return D3D_OK;
}

HRESULT IDirect3DDevice9::GetDeviceCaps(D3DCAPS9* caps)
{
    return direct3D->GetDeviceCaps(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, caps);
}

HRESULT IDirect3DDevice9::GetDirect3D(IDirect3D9** result)
{
    if (!result)
        return D3DERR_INVALIDCALL;
    direct3D->AddRef();
    *result = direct3D;
    return D3D_OK;
}

// Turns the caller's vertices into queued triangles. They are transformed once into a buffer
// reused between draws, recorded in drawList as a whole, and then assembled, culled and queued one
// triangle at a time, or as a rectangle where a strip forms one. The caller's data is not needed
// after the call.
HRESULT IDirect3DDevice9::DrawPrimitiveUP(D3DPRIMITIVETYPE type, UINT primitiveCount,
                                          const void* vertexData, UINT stride)
{
    if (type == D3DPT_POINTLIST || type == D3DPT_LINELIST || type == D3DPT_LINESTRIP)
        return D3DERR_NOTAVAILABLE;
    VertexLayout layout;
    const bool knownType = type == D3DPT_TRIANGLELIST || type == D3DPT_TRIANGLESTRIP
                           || type == D3DPT_TRIANGLEFAN;
    // The stride may be larger than the layout, which skips extra bytes between vertices, but a
    // smaller one would make vertices overlap.
    if (!knownType || !inScene || !vertexData || primitiveCount == 0
        || !decodeLayout(fvf, &layout) || stride < UINT(layout.size))
        return D3DERR_INVALIDCALL;
    // A lost device accepts valid draws and ignores them, before the observer or the lists see
    // them.
    if (cooperation != Cooperation::Ok)
        return D3D_OK;
    if (drawObserver)
        drawObserver(type, primitiveCount, vertexData, stride);

    // Separate triangles take three vertices each, while strips and fans share them: 4 triangles
    // need 12 in a list and 6 in a strip or fan.
    const std::size_t vertexCount = type == D3DPT_TRIANGLELIST ? std::size_t(primitiveCount) * 3
                                                               : std::size_t(primitiveCount) + 2;
    vertices.resize(vertexCount);
    // Must be reset to true for each draw, because transformVertices leaves the flags of
    // pre-transformed vertices alone.
    drawable.assign(vertexCount, true);
    transformVertices(static_cast<const unsigned char*>(vertexData), stride, layout, vertices, drawable);

    const QRect clip = drawClip;
    const RasterState& state = rasterState();
    // Recorded before culling, with the cull mode as one of the fields, so the entry depends on
    // the input alone.
    drawList.addDraw(type, primitiveCount, renderStates[D3DRS_CULLMODE], clip, state,
                     textures[0] ? textures[0]->version : 0, vertices, drawable);

    const DWORD cull = renderStates[D3DRS_CULLMODE];
    const auto culled = [&](const RasterVertex& a, const RasterVertex& b, const RasterVertex& c,
                            bool flipped) {
        if (cull == D3DCULL_NONE)
            return false;
        // Twice the signed area; with y running down, a positive value is clockwise on screen.
        // (0,0), (10,0), (0,10) gives 10 * 10 - 0 * 0 = 100, which D3DCULL_CCW keeps and
        // D3DCULL_CW drops. A triangle of area 0 passes in every mode.
        const double area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        const double clockwise = flipped ? -area : area;
        return (cull == D3DCULL_CCW && clockwise < 0) || (cull == D3DCULL_CW && clockwise > 0);
    };
    const auto draw = [&](std::size_t i0, std::size_t i1, std::size_t i2, bool flipped) {
        // One vertex outside the depth range drops the whole triangle; it is not cut at the
        // boundary.
        if (!drawable[i0] || !drawable[i1] || !drawable[i2])
            return;
        if (!culled(vertices[i0], vertices[i1], vertices[i2], flipped))
            queue.addTriangle(state, clip, vertices[i0], vertices[i1], vertices[i2]);
    };

    const bool allDrawable = std::all_of(drawable.begin(), drawable.end(), [](bool b) { return b; });
    // One culling test serves both halves of the rectangle. For (0,0), (10,0), (0,10), (10,10) the
    // first triangle gives 100 and the second -100, which the flip of odd strip triangles turns
    // into 100 as well.
    if (type == D3DPT_TRIANGLESTRIP && primitiveCount == 2 && allDrawable
        && SoftwareRasterizer::isRectangle(vertices.data())) {
        if (!culled(vertices[0], vertices[1], vertices[2], false))
            queue.addRectangle(state, clip, vertices.data());
        return D3D_OK;
    }

    // For p = 1 a list uses vertices 3, 4, 5, a strip 1, 2, 3 and a fan 0, 2, 3. Every other strip
    // triangle runs the opposite way round, so its area is negated before the culling test.
    for (UINT p = 0; p < primitiveCount; ++p) {
        if (type == D3DPT_TRIANGLELIST)
            draw(3 * p, 3 * p + 1, 3 * p + 2, false);
        else if (type == D3DPT_TRIANGLESTRIP)
            draw(p, p + 1, p + 2, p % 2 == 1);
        else
            draw(0, p + 1, p + 2, false);
    }
    return D3D_OK;
}

void IDirect3DDevice9::setDrawObserver(DrawObserver observer)
{
    drawObserver = std::move(observer);
}

// Fills outVertices, whose length sets how many vertices are read; outDrawable must be as long and
// hold true throughout. Pre-transformed positions are taken as screen coordinates, without the
// viewport's offset; others pass through the matrices, the division by w and the viewport.
void IDirect3DDevice9::transformVertices(const unsigned char* data, UINT stride,
                                         const VertexLayout& layout,
                                         std::vector<RasterVertex>& outVertices,
                                         std::vector<char>& outDrawable)
{
    if (!combinedValid) {
        // Row vectors are multiplied from the left, so the world matrix stands first and the
        // projection last.
        combined = CombinedRows(D3DXMATRIX(world) * D3DXMATRIX(view) * D3DXMATRIX(projection));
        combinedValid = true;
    }
    // Everything the loop reads is copied into locals first: the drawable flags are chars,
    // whose stores could alias any memory, so the loop would otherwise read the viewport,
    // the layout and the vectors' bounds again after every vertex.
    const double halfWidth = viewport.Width * 0.5;
    const double halfHeight = viewport.Height * 0.5;
    const double left = viewport.X;
    const double top = viewport.Y;
    const bool transformed = layout.transformed;
    const int diffuseOffset = layout.diffuseOffset;
    const int texCoordOffset = layout.texCoordOffset;
    const CombinedRows& rows = combined; // read in place: a copy costs more than a few vertices
    const bool axisAligned = rows.axisAligned();
    RasterVertex* const outBegin = outVertices.data();
    char* const drawableBegin = outDrawable.data();
    const std::size_t count = outVertices.size();
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char* bytes = data + i * stride;
        RasterVertex& out = outBegin[i];
        const double x = readFloat(bytes, 0), y = readFloat(bytes, 4), z = readFloat(bytes, 8);
        if (transformed) {
            out.x = x;
            out.y = y;
        } else {
            double cx, cy, cz, cw = 1.0;
            // Zero times an infinity is NaN, so terms with a zero factor may be left out for
            // finite coordinates alone. On this path cw keeps its initial 1.0.
            if (axisAligned && std::isfinite(x) && std::isfinite(y) && std::isfinite(z))
                rows.transformAxisAligned(x, y, z, &cx, &cy, &cz);
            else
                rows.transform(x, y, z, &cx, &cy, &cz, &cw);
            // Orthographic projections give w = 1, where dividing changes nothing: skipping
            // the two divisions gives the same values at a fraction of the cost.
            const double w = cw > 0.0 ? cw : 1.0;
            // A w of 0 or less was replaced by 1 above, so the division is always defined; such a
            // vertex is marked as not drawable below.
            const double nx = w == 1.0 ? cx : cx / w;
            const double ny = w == 1.0 ? cy : cy / w;
            // Maps -1 to 1 onto the viewport, with y turned over: in one of 800 by 600 at the
            // origin, nx = 0 gives x = 400 and ny = 1 gives y = 0.
            out.x = left + (nx + 1.0) * halfWidth;
            out.y = top + (1.0 - ny) * halfHeight;
            // Depth is tested before the division, as 0 <= cz <= cw, so that w = 0 needs no
            // special case.
            drawableBegin[i] = cw > 0.0 && cz >= 0.0 && cz <= cw;
        }
        if (diffuseOffset >= 0)
            std::memcpy(&out.colour, bytes + diffuseOffset, sizeof out.colour);
        else
            out.colour = 0xFFFFFFFF;
        if (texCoordOffset >= 0) {
            out.u = readFloat(bytes, texCoordOffset);
            out.v = readFloat(bytes, texCoordOffset + 4);
        } else {
            out.u = out.v = 0.0f;
        }
    }
}

// Rebuilds the cached state only after a setter or a texture has marked it as changed. The
// reference is to the cache itself, so a later rebuild changes what it shows.
const RasterState& IDirect3DDevice9::rasterState()
{
    if (stateChanged) {
        currentState = makeRasterState();
        stateChanged = false;
    }
    return currentState;
}

// Gathers what drawing depends on from texture stage 0 and sampler 0 alone, in line with the
// single blend stage the capabilities report. Values set for higher stages are stored but have no
// effect here.
RasterState IDirect3DDevice9::makeRasterState() const
{
    RasterState state;
    const IDirect3DTexture9* texture = textures[0];
    // With no texture bound, the texture fields keep the values a new RasterState starts with.
    if (texture) {
        state.texels = texture->texels();
        state.textureWidth = int(texture->width());
        state.textureHeight = int(texture->height());
        // The top byte of an X8R8G8B8 texel is not alpha, so only the A8R8G8B8 format counts as
        // having it.
        state.textureHasAlpha = texture->format() == D3DFMT_A8R8G8B8;
        state.textureOpaque = texture->opaque();
    }
    const auto& sampler = samplerStates[0];
    state.minFilter = sampler[D3DSAMP_MINFILTER];
    state.magFilter = sampler[D3DSAMP_MAGFILTER];
    state.addressU = sampler[D3DSAMP_ADDRESSU];
    state.addressV = sampler[D3DSAMP_ADDRESSV];
    const auto& stage = stageStates[0];
    state.colourOp = stage[D3DTSS_COLOROP];
    state.colourArg1 = stage[D3DTSS_COLORARG1];
    state.colourArg2 = stage[D3DTSS_COLORARG2];
    state.alphaOp = stage[D3DTSS_ALPHAOP];
    state.alphaArg1 = stage[D3DTSS_ALPHAARG1];
    state.alphaArg2 = stage[D3DTSS_ALPHAARG2];
    state.textureFactor = renderStates[D3DRS_TEXTUREFACTOR];
    state.blendEnabled = renderStates[D3DRS_ALPHABLENDENABLE] != 0;
    state.sourceBlend = renderStates[D3DRS_SRCBLEND];
    state.destBlend = renderStates[D3DRS_DESTBLEND];
    state.blendOp = renderStates[D3DRS_BLENDOP];
    state.flatShading = renderStates[D3DRS_SHADEMODE] == D3DSHADE_FLAT;
    return state;
}
