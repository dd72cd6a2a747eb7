// The word index of the voucher headers (BINDEX). A voucher is found by its
// number, its date, the date of the voucher it refers to, its user-defined
// fields, partner, reference numbers and the filing number and name of its
// process.
// Codes are voucher keys (type, number, date) as FormatVoucherKey writes them.
#pragma once

#include "app/search/TCustomIndex.h"
#include "schema/records/BIZFEJ.h"

class TBizonylatIndex : public TCustomIndex {
public:
    static constexpr int KeyLength = 12;

    // Opens PROFEJ and PROTET of the data folder too.
    explicit TBizonylatIndex(QObject* owner);

    TTopFile* bBizFej() const { return MasterFile(); }
    void SetbBizFej(TTopFile* file);
    // BFKIEG of the year (as BKieg), read-only.
    void OpenBfkieg();

    // "type-number-yy.m.d": the type in decimal, the 8-character number as
    // stored, the date's numbers without leading zeros (8.1.15).
    static QString FormatVoucherKey(const uint8_t* key);
    // The 12-byte key of such a text; 12 blanks for an empty text.
    static QByteArray ParseVoucherKey(const QString& text);

    // The number and the extension fields of the voucher; text is not used.
    void IndexKiegFields(const QString& code, const QString& text) override;
    // A missing header raises "Bizonylat fej olvasás hiba".
    bool GetListRow(const QString& code, QByteArray& row, QString& caption) override;
    void IndexCurrent() override;
    // Type, number, date, partner and value of the index-th result; the
    // item's data is the header's record position (4 bytes). An empty
    // caption for an index outside the results or a header gone since.
    void GetListItem(int index, TXListDataItem& item);
    static int32_t ItemPosition(const TXListDataItem& item);

protected:
    QByteArray CodeBytes(const QString& code) const override;
    QString CodeText(const uint8_t* code) const override;

private:
    bool ReadHeader(const QByteArray& key, schema::BIZFEJ_Record& header);

    schema::BIZFEJ_Record header_{};
    TTopFile* profej_ = nullptr;
    TTopFile* protet_ = nullptr;
};
