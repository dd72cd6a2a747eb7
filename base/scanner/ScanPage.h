// A scanned page as a picture, from the frames the device sent for it: one
// grey or colour frame, or a red, a green and a blue one. Samples of 1, 8
// and 16 bits are taken (16 in the machine's byte order, as the devices send
// them); a set bit is black in a grey frame and full strength in a colour one.
#pragma once

#include <sane/sane.h>

#include <QByteArray>
#include <QImage>
#include <QList>

struct TScanFrame {
    SANE_Parameters Parameters{};
    QByteArray Bytes;
};

// Grey frames give an 8-bit grey picture, colour frames a 32-bit colour
// one; the lines are those the bytes hold in full (all of them when the
// device did not know the page's length beforehand). A null picture for
// frames no picture is made of (an unknown format or depth, a line shorter
// than its pixels, no line at all).
QImage ScanPageImage(const QList<TScanFrame>& frames);
