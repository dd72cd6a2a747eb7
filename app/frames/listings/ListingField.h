// The parameter fields of listing and run windows: a labelled code field of
// maxLength characters, or a date field; a blank caption takes no room.
#pragma once

#include <QString>

class QWidget;
class TSuperIO;

TSuperIO* MakeListingField(QWidget* parent, const char* name, const QString& caption, int maxLength, bool date,
                           int captionWidth = 130);

// A date left in the field moves into the business year.
void KeepInBusinessYear(TSuperIO* field);
