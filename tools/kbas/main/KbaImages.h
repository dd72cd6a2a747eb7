// The window's image list: the 49 program icons by index (0 "FOLDER" ... 48
// "INCIND"), drawn here. Topic records store these indices, so the order is
// part of the data.
#pragma once

#include <QIcon>
#include <QString>

namespace kbas {

inline constexpr int kProgramImageCount = 49;

QIcon KbaImage(int index);
QString KbaImageName(int index);

} // namespace kbas
