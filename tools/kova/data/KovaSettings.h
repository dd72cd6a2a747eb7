// The values of kova.ini that the data module's statements read; the common
// services load the file and keep them here.
#pragma once

#include <QString>

namespace kova::data {

struct TKovaSettings {
    // Lathatosag: a user without a row of an area's rights sees its events
    // and may be made responsible for them.
    bool Lathatosag = true;
    // IdorendiMegjelenites: an event's history oldest first.
    bool IdorendiMegjelenites = false;
    // LevelSablon: the notification mail's template file; empty or missing,
    // the plain summary is sent.
    QString LevelSablon;
};

}  // namespace kova::data
