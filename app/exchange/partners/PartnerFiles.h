// The package's record files of one folder (the live company folder or a
// work folder), opened on first use and closed together.
#pragma once

#include "base/records/TTopFile.h"

#include <QString>

namespace schema {
struct BIZFEJ_Record;
}

#include <map>
#include <memory>

namespace exchange {

// "BIZFEJ" and "07" make "BIZFEJ07.BDT".
inline QString PackageFileName(const QString& table, const QString& yearText)
{
    return table + yearText + QStringLiteral(".BDT");
}

inline constexpr char kSenderCode[] = "$$$$$$";

// A voucher as the logs name it: type, number and date ("yyyy.mm.dd").
QString VoucherText(const schema::BIZFEJ_Record& header);

class TPartnerFiles {
public:
    TPartnerFiles(QString folder, QString yearText) : folder_(std::move(folder)), year_(std::move(yearText)) {}

    TTopFile& File(QStringView table)
    {
        std::unique_ptr<TTopFile>& file = files_[table.toString()];
        if (!file)
            file = std::make_unique<TTopFile>(folder_, PackageFileName(table.toString(), year_), 0, nullptr);
        return *file;
    }

private:
    QString folder_, year_;
    std::map<QString, std::unique_ptr<TTopFile>> files_;
};

} // namespace exchange
