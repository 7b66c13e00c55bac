#pragma once

#include <initializer_list>

class WidgetLoader;

// Files each new loader with the GUI manager under its type name, in the order given. The
// manager keeps the first loader of a name; a loader it does not take (no manager, a null
// loader, or the name already taken) is deleted here, so the caller never keeps one.
void registerNewLoaders(std::initializer_list<WidgetLoader*> loaders);
