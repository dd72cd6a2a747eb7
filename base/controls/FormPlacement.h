// Windows come back where the user left them: position, size and window
// state, the column widths of their lists and the pane sizes of their
// splitters, and a block of the window's own settings, each a binary value of
// the user's registry key (an int32 length N, then N bytes) named after the
// form. A placement is restored only where it fits the current screens.
#pragma once

#include <QByteArray>
#include <QString>

class QWidget;

// One value: false without data or with length 0, or on any store error.
// A read succeeds only when the stored value has exactly length + 4 bytes
// and its length field equals length; a differing length field zeroes data.
bool WriteBinaryValue(const QString& name, const void* data, int length);
bool ReadBinaryValue(const QString& name, void* data, int length);

// Saved from the window's destroy (or close) handler, loaded when it is made.
bool SaveFormPlacement(QWidget* form, const void* data = nullptr, int length = 0, bool withControls = true);
bool LoadFormPlacement(QWidget* form, void* data = nullptr, int length = 0, bool withControls = true);

bool WritePlacement(QWidget* form, bool withControls, const void* data, int length);
bool ReadPlacement(QWidget* form, bool withControls, void* data, int length);

// Centres the window on its owner window, or on the screen without one,
// kept on the screen.
void CentreForm(QWidget* form);
// Moves the window so that it lies wholly on the screen that holds its
// centre, or on its own screen (one larger than the screen: from its top
// left corner).
void KeepOnScreen(QWidget* form);

// A window's own settings block that opens with its corner: top, then left,
// each a 4-byte integer, in its first 8 bytes.
void PutWindowCorner(QByteArray& bytes, const QWidget* form);
void MoveToStoredCorner(QWidget* form, const QByteArray& bytes);
