#pragma once

// Loads fontconfig's configuration now, with the leak checker looking away. Fontconfig leaves a
// few blocks of its configuration parse unreferenced; found at every exit, they sent the leak
// checker to its symboliser to match their suppression, about half a second of every test
// process. Qt later finds the configuration loaded and does not parse it again.
void loadFontConfigurationUnchecked();
