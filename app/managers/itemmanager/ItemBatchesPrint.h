// The batch print of the item manager: one row of 12 columns per article
// (code, name, customer orders, opened, full and all batches with their
// quantities, what to order, on the way, free), under a page head of the
// window texts. Reads only; the window's current article stays as it was.
#pragma once

#include "app/managers/itemmanager/ItemBatches.h"

#include <QStringList>

#include <vector>

class TF1Book6;

namespace itemmanager {

// The articles of "Minden cikk nyomtatásban": valid, of kind 5, kept by batch.
std::vector<schema::CTORZS_Record> BatchKeptArticles(TTopMan& man);

// Writes the print of the articles into the book; texts are the window texts
// (title 20, heading rows 21 and 22, widths 23).
void WriteBatchPrint(TF1Book6& book, TTopMan& man, const std::vector<schema::CTORZS_Record>& articles,
                     const TBatchOptions& options, const QStringList& texts);

} // namespace itemmanager
