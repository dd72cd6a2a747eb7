// A text made fit to be one file or folder name: the characters a path or
// the file system gives a meaning to become "_", and a name of dots only
// ("." or "..") becomes underscores too, so the name never leaves its folder.
#pragma once

#include <QString>

QString SafeName(const QString& text);
