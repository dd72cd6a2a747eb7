// Where a voucher's print mask is found, and whether it shows a field.
#pragma once

#include <QString>

// The mask file of that name in the data folder, else in the program
// folder; empty when neither holds it.
QString FindMaskFile(const QString& name);

// Whether a field of the named mask (any form, any page) is that token; a
// missing or damaged mask shows none.
bool MaskShowsField(const QString& maskName, const QString& token);
