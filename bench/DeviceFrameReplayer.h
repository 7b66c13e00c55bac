#pragma once

#include "BenchDevice.h"
#include "RecordedFrame.h"

#include <QImage>
#include <QSize>

#include <vector>

class IDirect3DDevice9;
class IDirect3DTexture9;

// A recorded frame drawn straight on a software Direct3D 9 device of its own, set up as the
// engine's render back-end sets it up (BenchDevice): every quad as one triangle strip from the
// frame's textures, tinted by the device, after a clear to black.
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
    // Binds the quad's texture (or none) and its filter when they differ from the last quad's.
    void setQuadState(const bench::RecordedQuad& quad);
    void drawQuad(const bench::RecordedQuad& quad);

    const bench::RecordedFrame& recorded;
    BenchDevice bench;
    IDirect3DDevice9* device;
    std::vector<IDirect3DTexture9*> textures;
    static constexpr int noneSet = -2;
    int boundTexture = noneSet;  // the last quad's texture index, -1 for a flat quad

    bool boundSmooth = false;
};
