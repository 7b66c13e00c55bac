#pragma once

#include <QSize>
#include <QWidget>

class IDirect3D9;
class IDirect3DDevice9;
class IDirect3DTexture9;
class QImage;

// A software Direct3D 9 device of its own for the benchmarks that drive the device directly,
// on a window of the frame's size, set up as the engine's render back-end sets it up: no
// culling or lighting, source-over blending, the texel's alpha times the diffuse alpha, the
// engine's vertex format, an orthographic projection onto the frame's pixels and clamped
// texture addressing.
class BenchDevice
{
public:
    // Makes the device for frames of the size.
    explicit BenchDevice(QSize size);
    ~BenchDevice();
    BenchDevice(const BenchDevice&) = delete;
    BenchDevice& operator=(const BenchDevice&) = delete;

    // The device.
    IDirect3DDevice9* device() const { return device3D; }

    // A texture of the device with the pixels of the image (Format_ARGB32), which the caller
    // releases.
    IDirect3DTexture9* makeTexture(const QImage& image);

private:
    QWidget window;
    IDirect3D9* direct3D = nullptr;
    IDirect3DDevice9* device3D = nullptr;
};
