// What the event tree takes of a stored custom view (the 134-byte record the
// custom view dialog fills): its grouping view, its partner and its filter.
// Integers little-endian, dates as day numbers after 30 December 1899.
#pragma once

#include "tools/kova/common/KovaFrames.h"

#include <QByteArray>
#include <QString>

namespace kova::mainwindow {

struct TKovaCustomViewFilter {
    int ViewCode = common::kvGeneral;
    QString PartnerCode;  // empty: every partner
    common::TKovaTreeFilter Filter;
};

// A record shorter than 134 bytes reads as if padded with zeros.
TKovaCustomViewFilter ReadCustomViewFilter(const QByteArray& record);

}  // namespace kova::mainwindow
