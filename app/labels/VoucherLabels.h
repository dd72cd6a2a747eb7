// The labels of a voucher's item rows, printed from the voucher header
// window: a layout of the labels folder, the labels in its preview.
#pragma once

#include "schema/records/BIZFEJ.h"

class QWidget;

// Chooses the layout from the labels folder of the system settings; with one
// chosen, shows the preview of the voucher's labels. False when none was
// chosen. A voucher that is not stored raises its file's status text, a
// layout that is no label sheet ELabelerException.
bool PrintVoucherLabels(const schema::BIZFEJ_Record& header, QWidget* owner = nullptr);
