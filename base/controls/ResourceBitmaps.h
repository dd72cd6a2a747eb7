// The program's bitmap resources by name: the pictures of the standard
// buttons and of the drop-down buttons. They are drawn here (no image files
// are shipped); an unknown name gives a null pixmap.
#pragma once

#include <QPixmap>
#include <QString>

// One glyph of the named bitmap, 16 × 16 (11 × 8 for the small drop-down ones).
QPixmap ResourceBitmap(const QString& name);
// Whether a bitmap of this name exists.
bool HasResourceBitmap(const QString& name);
