// The process bar as the system's windows place it.
#pragma once

#include "base/ll/TllProcessBar.h"

class TProcessBar : public TllProcessBar {
    Q_OBJECT
public:
    using TllProcessBar::TllProcessBar;
};
