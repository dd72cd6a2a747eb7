// The picture stamps of an item's store: what each kind says, drawn from the
// item and its voucher, and how it is drawn onto the stamp's bitmap (opaque
// colours, no anti-aliasing).
#pragma once

#include "app/processes/store/StoreItem.h"

#include <QColor>
#include <QDate>
#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>

namespace processes {

enum TStoreStampKind {
    kStampInvalidate = 1,   // "Bélyegző érvénytelenítése"
    kStampFilingNumber = 2, // "Iktatószám bélyegző"
    kStampPosting = 3,      // "Könyvelés bélyegző"
    kStampDigitized = 4,    // "Digitalizálva bélyegző"
    kStampPosted = 5,       // "Könyvelve bélyegző"
    kStampChecked = 6,      // "Ellenőrizve bélyegző"
    kStampPaid = 7,         // "Fizetve bélyegző"
};

// What a stamp takes beside the item.
struct TStampContext {
    // The long name of a user, else the logon name.
    std::function<QString(int userNumber)> userName;
    // The day the focused version was added to the store; invalid when no
    // document is focused.
    QDate digitized;
    QDate today;
};

struct TStampDrawing {
    enum TShape { White, Cross, Text };
    TShape shape = White;
    int width = 0;  // 0: the stamp keeps its size
    QStringList lines;
    QColor colour;
};

TStampDrawing StampDrawing(int kind, const TStoreItem& data, const TStampContext& context);

// Draws onto bitmap; a text stamp's bitmap becomes width x (lines times the
// height of "Wj") first.
void DrawStamp(const TStampDrawing& drawing, QImage& bitmap);

} // namespace processes
