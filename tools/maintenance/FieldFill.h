// bdtfill's work: one field of a table set to one byte value in every
// record, each company year's file rewritten on a copy (RewriteRecordFile).
#pragma once

#include "tools/maintenance/TMaintenanceForm.h"

#include <QString>

#include <functional>

namespace maintenance {

struct TFillRequest {
    QString programFolder;  // holds UGYV.BFL
    QString root;           // holds the company folders and Null/
    QString table;          // "UGYFEL"
    QString field;          // as the dictionary names it
    QString value;          // 0-255
};

class TFieldFill {
public:
    using TLog = std::function<void(const QString& text, TMark mark)>;
    TFieldFill(TFillRequest request, TLog log, std::function<void(const QString& path)> held);
    // Finds the field and checks the value; false with a red row when the
    // run may not touch any file.
    bool Prepare();
    // Every year of the company folder that has its marker file; a table of
    // one file for all years once.
    void FillCompany(const QString& companyFolder);

private:
    void FillFile(const QString& path);

    TFillRequest request_;
    TLog log_;
    std::function<void(const QString&)> held_;
    QString fileName_;  // "UGYFEL.BDT"
    int position_ = 0;  // 1-based
    int size_ = 0;
    uint8_t value_ = 0;
    int recordLength_ = 0;
    bool perYear_ = true;
};

} // namespace maintenance
