// What the serial receipt and issue windows show above their serial grids.
#pragma once

#include <QByteArray>

class QLabel;
class QLineEdit;
class TTopMan;

namespace serials {

// The warehouse a serial window works in: code, or when it is blank the
// article's own (the article's code typed in article; EBorvikaException
// with the file's text when it is missing). The code goes into field and
// its name, or "Alapértelmezés szerinti raktár" for a blank one, into name.
QByteArray ShowWarehouse(TTopMan& man, const QByteArray& code, const QLineEdit* article, QLineEdit* field,
                         QLabel* name);

} // namespace serials
