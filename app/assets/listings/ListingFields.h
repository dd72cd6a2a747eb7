// The controls the asset listings share: the "Karton típus" choice between
// the accounting and the tax documents, and their date fields.
#pragma once

#include <QString>

class QWidget;
class TRadioGroup;
class TSuperIO;

namespace assets {

constexpr int kTextCell = 6;
constexpr int kAmountCell = 5;

// Item 0 the accounting documents (chosen), item 1 the tax documents.
TRadioGroup* CardTypeGroup(QWidget* parent, const QString& accounting, const QString& tax);
QString CardTypeText(const TRadioGroup* group);
TSuperIO* DateField(QWidget* parent, const char* name, const QString& caption, const QString& postScript);
TSuperIO* CodeField(QWidget* parent, const char* name, const QString& caption, const QString& postScript);

} // namespace assets
