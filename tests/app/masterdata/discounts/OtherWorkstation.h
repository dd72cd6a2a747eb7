// Another workstation as another process of this test program: it adds 1 to
// a float field of the first record of a record file whose first bytes are
// given, and ends.
#pragma once

#include <QByteArray>
#include <QString>

// Runs the other process over the logged-in company's folders and waits for
// it; true when it found the record and wrote it.
bool ChangeInAnotherProcess(const QString& file, int recordLength, const QByteArray& prefix, int floatOffset);
