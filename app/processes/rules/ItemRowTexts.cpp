#include "app/processes/rules/ItemRowTexts.h"

namespace processes {

QString VoucherTypeText(int) { return {}; }
QString DocumentTypeText(int) { return {}; }
QStringList VoucherTypeTexts() { return {}; }
QStringList DocumentTypeTexts() { return {}; }
void FillItemRow(TItemBlock&, TItemList, const TRowTextSources&) {}

} // namespace processes
