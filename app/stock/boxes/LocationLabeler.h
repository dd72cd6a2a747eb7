// The labels of a box's articles ("Cimkézés") live in a folder below the
// location window's; the start-up installs them here.
#pragma once

#include <cstdint>
#include <functional>

class QWidget;

namespace stock {

// Shows the labels of the box; true when the user printed them.
using TLocationLabeler = std::function<bool(int32_t box, QWidget* owner)>;
void SetLocationLabeler(TLocationLabeler labeler);
// Whether one is installed.
bool HasLocationLabeler();
// False without one installed.
bool ShowLocationLabeler(int32_t box, QWidget* owner);

} // namespace stock
