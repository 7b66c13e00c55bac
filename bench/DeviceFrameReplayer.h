#pragma once

#include "RecordedFrame.h"

#include <QSize>
#include <QWidget>

#include <vector>

class IDirect3D9;
class IDirect3DDevice9;
class IDirect3DTexture9;

// A recorded frame drawn straight on a software Direct3D 9 device of its own, with the states,
// vertex format and projection the engine's render back-end uses: every quad as one triangle
// strip from the frame's textures (clamped), tinted by the device, after a clear to black.
// What drawing the frame costs without the render facade.
class DeviceFrameReplayer
{
public:
    // Makes the device and its textures for a frame of the size; the frame must outlive the
    // replayer.
    DeviceFrameReplayer(const bench::RecordedFrame& frame, QSize size);
    ~DeviceFrameReplayer();
    DeviceFrameReplayer(const DeviceFrameReplayer&) = delete;
    DeviceFrameReplayer& operator=(const DeviceFrameReplayer&) = delete;

    // Draws and presents the frame.
    void draw();

    // The frame last presented.
    const QImage& frame();

private:
    IDirect3DTexture9* makeTexture(const QImage& image);
    // Binds the quad's texture (or none) and its filter when they differ from the last quad's.
    void setQuadState(const bench::RecordedQuad& quad);
    void drawQuad(const bench::RecordedQuad& quad);

    const bench::RecordedFrame& recorded;
    QWidget window;
    IDirect3D9* direct3D = nullptr;
    IDirect3DDevice9* device = nullptr;
    std::vector<IDirect3DTexture9*> textures;
    static constexpr int noneSet = -2;
    int boundTexture = noneSet;  // the last quad's texture index, -1 for a flat quad

    bool boundSmooth = false;
};
