#pragma once

// The frame the render benchmarks draw into: the render facade on the software Direct3D 9
// device with a texture manager and a 1024 x 768 window, made once per benchmark program.
namespace bench {

// Makes the render facade, the texture manager and the window; false when one of them fails.
bool openSoftwareDeviceWindow();

// Destroys the texture manager and the render facade again.
void closeSoftwareDeviceWindow();

} // namespace bench
