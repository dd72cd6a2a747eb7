// A voucher's document: the voucher read by its key, the template folder of
// its type (the type's subfolder of the template folder when there is one),
// and the document it is saved as: the document folder (or its subfolder of
// the type), the type in three digits, the voucher number made safe and the
// date as yymmdd, ".docx".
#pragma once

#include "app/wordreports/rules/TWRBizonylat.h"
#include "schema/records/BIZFEJ.h"

#include <QString>

#include <memory>

class TTopMan;

// The folder, ending with "/", of the voucher type under base: the type's
// subfolder when it exists, else base itself; empty when base does not exist.
QString VoucherTypeFolder(const QString& base, int voucherType);

class TFKW32WR {
public:
    explicit TFKW32WR(TTopMan* tables = nullptr);
    ~TFKW32WR();

    // The key block: type, number, date (12 bytes). A missing voucher
    // raises the record file's status text.
    void LoadVoucher(const void* voucherKey);
    const schema::BIZFEJ_Record& Header() const { return header_; }

    QString TemplateFolder() const;
    // Empty when there is no document folder.
    QString DocumentFile() const;
    // The report of the fill, for the voucher's template.
    bool Fill(const QString& templateFile);

private:
    std::unique_ptr<TTopMan> ownTables_;
    TTopMan& tables_;
    schema::BIZFEJ_Record header_{};
};
