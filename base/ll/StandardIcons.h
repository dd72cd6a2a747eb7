// The application style's standard icons, made once a style: drawing one
// costs more than the rest of the window that shows it (a sheet window's
// tool bar holds five).
#pragma once

#include <QIcon>
#include <QStyle>

// The icon QApplication::style() gives; only on the window thread.
QIcon StandardIcon(QStyle::StandardPixmap which);
