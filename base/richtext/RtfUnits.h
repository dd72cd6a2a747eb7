// Indents are twips in RTF and pixels in a document: 15 twips a pixel at
// 96 dots per inch.
#pragma once

inline constexpr double kRtfTwipsPerPixel = 15.0;
