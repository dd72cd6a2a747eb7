// The component library's placement, used by the library's own windows
// (document store, labeller, image viewer, blind stock-taking, root-folder
// choice). Beside the program's placement (FormPlacement.h) it copes with
// several monitors: the state value holds the window's rectangle relative to
// its monitor and in screen coordinates, and when the window is shown again
// it goes onto the monitor nearest to its stored corner, at the same offset.
//
// Values: form + ".FormStates" (33 bytes: state byte, relative Left, Top,
// Right, Bottom, then screen Left, Top, Right, Bottom, all int32),
// form + ".FormDatas" (the caller's block), form + "." + control for list
// views (column count and widths) and splitters (first pane size), all under
// LlRegistryKey().
#pragma once

#include "base/ll/LlRegistry.h"

#include <QString>

class QWidget;

// flags: bit 0 leaves list views out, bit 1 splitters.
enum TLlPlacementFlag { llpNoListViews = 1, llpNoSplitters = 2 };

// Saving forgets the show hook of the form; loading sets it.
bool LlSaveFormPlacement(QWidget* form, bool withControls, const void* data, int flags, int length);
bool LlLoadFormPlacement(QWidget* form, bool withControls, void* data, int flags, int length);
// Whether the form's own block (".FormDatas") is stored at all, whatever its
// length: a block cut short is stored but does not load.
bool LlFormDataStored(const QWidget* form);
