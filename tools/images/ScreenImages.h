#pragma once

class ImageWriter;

// The pictures of the full-screen menu and story screens, each as large as the window
// (1024 x 768) and drawn in flat colours so that the files stay small: the maker's and the
// publisher's splash panels and one picture for each of the three story screens.
void writeScreenImages(ImageWriter& writer);
