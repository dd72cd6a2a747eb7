// Colours as the settings files keep them: one whole number with red in the
// lowest byte, then green, then blue.
#pragma once

#include <QColor>

#include <cstdint>

inline QColor ColorOfStored(int32_t value)
{
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

inline int32_t StoredColorOf(const QColor& color)
{
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}
