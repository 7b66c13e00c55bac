/*
 * Runs FcInit under a scoped leak-check disabler in address-sanitized builds; other builds just
 * initialise fontconfig.
 */
#include "support/FontConfiguration.h"

#include <fontconfig/fontconfig.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

void loadFontConfigurationUnchecked()
{
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler uncheckedAllocations;
#endif
    FcInit();
}
