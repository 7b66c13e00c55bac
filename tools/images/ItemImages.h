#pragma once

class ImageWriter;

// The use items: an opaque lantern picture with a separate grey-scale alpha mask that cuts its
// outline and lets its glow fade out.
void writeItemImages(ImageWriter& writer);
