#pragma once

class ImageWriter;

// The controls of the widget set: the generic four-frame push button, the five-frame toggle
// (a check box), a dialog box, the journal's page and the inset behind a text field.
void writeWidgetImages(ImageWriter& writer);
