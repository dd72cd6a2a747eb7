// The read-only heading fields the box pickers share.
#pragma once

#include "app/stock/BoxPickerRows.h"

class QVBoxLayout;
class QWidget;
class TSuperIO;

namespace stock {

TSuperIO* PickerField(QWidget* box, QVBoxLayout* layout, const char* name, const char* caption);
// Code with the name as post-script; the article only when given.
void ShowHeading(const TPickerHeading& heading, TSuperIO* logical, TSuperIO* physical, TSuperIO* article);

} // namespace stock
