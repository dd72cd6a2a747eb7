// The texts of the item lists' rows for documents and vouchers: the caption
// is the item's filing number along its chain, the further texts depend on
// the list the manager shows.
#pragma once

#include "app/processes/rules/ItemBlocks.h"

#include <QString>
#include <QStringList>

class TTopFile;

namespace processes {

// What the row texts read besides the row's item.
struct TRowTextSources {
    TTopFile* protet = nullptr;
    TTopFile* profej = nullptr;
    TTopFile* prolog = nullptr;
    // The user-status names, index = `fhstat`.
    QStringList userStatusNames;
    // The lines of "Dokumentumkezelés státuszok" (ExcludedBoxLines).
    QStringList excludedLines;
    int userNumber = 0;
};

// The image of a row whose item was mailed.
constexpr int kMailedImage = 11;

// "0 - Egyéb bizonylat" .. "14 - Tervezési bizonylat"; empty from 15 on.
QString VoucherTypeText(int btip);
// "Ismeretlen", "Levél", "Fax", "E-mail"; empty beyond them.
QString DocumentTypeText(int doktipus);
QStringList VoucherTypeTexts();
QStringList DocumentTypeTexts();

// Fills the caption, texts and image of a document's or voucher's row for
// the list; a row of another kind gets its caption and image only.
void FillItemRow(TItemBlock& block, TItemList list, const TRowTextSources& sources);

} // namespace processes
