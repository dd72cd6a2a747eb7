// A voucher document: a template's text form fields filled from one voucher
// (header, partner, premises, tour, items, currency lines and extension
// fields), shown to the user, and saved or printed once every protected
// field is still there.
//
// A field name is a key and marker parts in any order after it: "_t" and
// digits the item number (0: a header field), "_v" and digits a number for
// the header key, "_p" protected, "_m" and three characters an extension
// field code. Names containing "ole_link" (the editor's own links) are left
// alone.
#pragma once

#include "base/report/TWordReport.h"
#include "schema/records/BIZFEJ.h"
#include "schema/records/BIZTET.h"
#include "schema/records/TELEPH.h"
#include "schema/records/UGYFEL.h"

#include <QMap>
#include <QSet>
#include <QString>

#include <map>
#include <memory>

class TTopMan;

struct TVoucherFieldName {
    QString Key;
    int Item = 0;
    int VNumber = 0;
    bool Protected = false;
    QString Code;
};
TVoucherFieldName ParseVoucherFieldName(const QString& name);

class TWRBizonylat : public TWordReport {
public:
    explicit TWRBizonylat(TTopMan* tables = nullptr);
    ~TWRBizonylat() override;

    // True when the user printed or saved the filled document (then saved
    // as saveFile when one is named); false when the document was closed. The voucher's premises missing raises
    // "WordReports: NEM LÉTEZŐ TELEPHELY!" before the template is opened.
    bool FillVoucher(const QString& templateFile, const QString& saveFile, const schema::BIZFEJ_Record& header);

    // Opens the template and fills it from the voucher, without the user.
    void FillOnly(const QString& templateFile, const schema::BIZFEJ_Record& header);

    QString HeaderField(const TVoucherFieldName& field);
    QString ItemField(const QString& key, int itemNumber);

private:
    void LoadVoucher(const schema::BIZFEJ_Record& header);
    void FillAllFields(bool first);
    bool ProtectedFieldsKept() const;
    bool ReadItem(int line, schema::BIZTET_Record& item);
    QString ArticleName(const QByteArray& code);
    QString ExtensionText(const QString& code);
    void SumItems();
    // The partner's bank, itself a partner; read on first use in a fill.
    const schema::UGYFEL_Record& PartnerBank();
    // The filing number of the voucher's first filing entry; empty when unfiled.
    QString FilingNumber();
    QString NoteLines();

    std::unique_ptr<TTopMan> ownTables_;
    TTopMan& tables_;
    schema::BIZFEJ_Record header_{};
    schema::UGYFEL_Record partner_{};
    schema::UGYFEL_Record bank_{};
    bool bankRead_ = false;
    schema::TELEPH_Record premises_{};
    bool hasPremises_ = false;
    QString tourName_;
    QSet<QString> protected_;
    bool sumsMade_ = false;
    double net_ = 0, gross_ = 0, vat_ = 0, quantity_ = 0;
    bool currencyMade_ = false;
    QString currency_;
    double currencyNet_ = 0, currencyGross_ = 0;
    std::map<int, schema::BIZTET_Record> items_;
};
