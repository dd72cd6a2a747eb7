// What the location operations share: their message texts (filled in the
// order of their %s and %d places), padded codes and the own transaction.
#pragma once

#include "base/core/Exceptions.h"
#include "base/core/TRst.h"

#include <QString>

#include <functional>
#include <initializer_list>

class TTopFile;

namespace stock {

QString FillText(const QString& resourceText, std::initializer_list<QString> values);
// The exception of a failed update or insert, naming the file and status.
EBorvikaException UpdateFailed(const TTopFile& file);
EBorvikaException SaveFailed(const TTopFile& file);
// The 6, 8 or 12 bytes of a code, blank-padded.
QByteArray Padded(const QByteArray& code, int width);
QString Trimmed(const char* field, int width);
// Runs work in a transaction of its own, unless the caller holds one: any
// exception rolls it back and goes on to the caller.
void InOwnTransaction(const std::function<void()>& work);

} // namespace stock
