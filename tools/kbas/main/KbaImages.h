// The window's image list: the 49 program icons by index (0 "FOLDER" ... 48
// "INCIND"), drawn here, then the icons of the library "icons.dat" in its
// order, library icon i being image 49 + i. Topic records store these
// indices, so the order is part of the data.
#pragma once

#include <QIcon>
#include <QString>

namespace kbas {

inline constexpr int kProgramImageCount = 49;

QIcon KbaImage(int index);
QString KbaImageName(int index);
// The images from 49 on replaced by the icons of the library's file in the
// program folder (a removed slot draws nothing); a missing or unreadable
// file leaves none.
void ReloadLibraryImages(const QString& programDir);

} // namespace kbas
