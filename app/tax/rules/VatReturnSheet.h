// The return sheet of a layout generation, written from the run's totals
// through the report-sheet writer. The captions are the lines of the
// generation's text file ("FKV192004" ...), used by number; the program
// supplies the numbers, each row rounded to thousands before it is summed.
#pragma once

#include "app/tax/rules/VatRules.h"

#include <QString>
#include <QStringList>

class TF1Pri;

namespace tax {

// The layout text file of a two-digit business year: FKV192005, FKV192006,
// FKV192007, FKV192012 (2012 on) or FKV192004.
QString LayoutFileName(int twoDigitYear);

// What the page head names beside the captions.
struct TReturnPageHead {
    QString title;    // line 0
    QString company;  // line 1 + the own company's address
    QString bank;     // line 2 + its bank account and bank
    QString period;   // line 3 + the years and the chosen month or quarter
};
// The page head's texts from the layout lines, the own-company record, the
// business year and the caption of the chosen month or quarter item.
TReturnPageHead ReturnPageHead(const QStringList& lines, const QString& periodCaption);
// The page head written by the writer on each page.
void WriteReturnPageHeader(TF1Pri& pri, const TReturnPageHead& head);

// The return: both sections with their totals and information rows and the
// balance, from the current row of the writer; the 20+25 % cells and the
// 0 % deductible cell a generation forms are formed in the totals first.
void WriteReturn(TGeneration generation, TF1Pri& pri, TVatTotals& totals, const QStringList& lines);

} // namespace tax
