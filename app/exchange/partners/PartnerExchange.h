// Vouchers exchanged with partner firms that run this system too. The
// sender packs, for one partner, the vouchers it issued them (with their
// items, side records and articles, and a partner record "$$$$$$" naming
// the sender) into a zip of record-file exports; the receiver unpacks it
// into its work folder, finds the sender among its partners, maps the
// types through PARAM's "[Bizonylatátvitel]" and books the vouchers as its
// own new ones. Nothing travels or is booked twice: the sender marks a
// voucher only once its package is written, and the receiver keeps in
// ATVBIZ which of the sender's vouchers it took, written in the save's own
// transaction.
#pragma once

#include "app/vouchers/VoucherSettings.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class TXZip;

namespace exchange {

// Bit 4 of the header's byte 63 (fejjel): exported once, never again.
inline constexpr uint8_t kExportedMark = 16;
inline constexpr int kExchangeTypes = 15;

// The tables of a package in the order they are made from the templates.
const QStringList& PartnerPackageTables();

// The filter of a partner's vouchers that may travel: valid, not sent, not
// closed, of the types of the set. False for a code the filter cannot hold.
bool PartnerVoucherFilter(const QByteArray& partnerCode, uint16_t types, QString& filter);

// The receiver's type for each type of the sender (-1: not imported), and a
// line for each map line that could not be read.
struct TTypeMap {
    std::array<int, kExchangeTypes> Target;
    QStringList Log;
    TTypeMap() { Target.fill(-1); }
};
// The section of the PARAM file's lines (DOS text, as every parameter
// file), to its first empty line or the end.
TTypeMap ReadTypeMap(const QByteArray& paramFile);

// The folders of a run, each ending in a separator, and the two-digit year.
struct TExchangeFolders {
    QString DataDir;
    QString TemplateDir;  // the empty tables ("Null")
    QString WorkDir;
    QString YearText;
};

class TPartnerExport {
public:
    explicit TPartnerExport(TExchangeFolders folders) : folders_(std::move(folders)) {}

    // The package of one partner: work folder + code + ".ZIP". False with
    // Error() ("Copy Error: <template>", the engine's or the zip's text),
    // and then no voucher is marked.
    bool Run(const QByteArray& partnerCode, TXZip& zip);
    const QString& Error() const { return error_; }
    int Exported() const { return int(exported_.size()); }
    QString PackagePath(const QByteArray& partnerCode) const;

private:
    bool MakeWorkFiles();
    void ExportVouchers(const QByteArray& partnerCode, uint16_t types);
    bool WritePackage(const QByteArray& partnerCode, TXZip& zip);
    void MarkExported();

    TExchangeFolders folders_;
    QString error_;
    std::vector<QByteArray> exported_;  // the headers' 12 key bytes
};

class TPartnerImport {
public:
    TPartnerImport(TExchangeFolders folders,
                   const vouchers::TVoucherSettings& settings = vouchers::TVoucherSettings::Current())
        : folders_(std::move(folders)), settings_(settings)
    {
    }

    // Asked for the sender's code when no partner has its name: false
    // imports nothing.
    std::function<bool(QString& code)> AskPartnerCode;

    // Unpacks and books the package. False when nothing could be booked
    // (a bad zip, a missing file, no sender): Log() tells why.
    bool Run(const QString& packagePath, const QByteArray& paramFile, TXZip& zip);
    const QStringList& Log() const { return log_; }
    int Booked() const { return booked_; }

private:
    bool Unpack(const QString& packagePath, TXZip& zip);
    bool FindSender(QByteArray& code);
    void TakeArticles();
    void BookVouchers(const QByteArray& sender, const TTypeMap& map);

    TExchangeFolders folders_;
    vouchers::TVoucherSettings settings_;
    QStringList log_;
    int booked_ = 0;
};

} // namespace exchange
