// The voucher print builder: turns saved vouchers into documents of the
// print form "Számla". A caller creates it, sets the header of each voucher
// and adds it, then runs the form:
//
//     TSzamla szamla(owner);
//     szamla.SetHeader(header);
//     szamla.AddToPrintForm(caption, true);
//
// Each document is the voucher's print image over the mask the system
// parameters name for its type ("wszmaszk" and the type digit), with its
// attachment sheets (AttachmentSheets.h) and the guarantee vouchers that
// refer to it appended and deducted.
#pragma once

#include "app/print/TotalTable.h"
#include "app/vouchers/VoucherImage.h"
#include "base/tables/TTopMan.h"

#include <QString>

#include <memory>
#include <vector>

class QWidget;
class TBiz;
class TCtkiegx;
class TGSzamlaForm;
class TTopFile;

class TSzamla {
public:
    explicit TSzamla(QWidget* owner = nullptr);
    ~TSzamla();
    TSzamla(const TSzamla&) = delete;
    TSzamla& operator=(const TSzamla&) = delete;

    // The voucher to print; Man moves to the business year of its date.
    void SetHeader(const vouchers::THeader& header);
    // The print image of the voucher in Header with its type's mask and its
    // attachment sheets, read through Man; nullptr when the voucher is not
    // stored.
    std::unique_ptr<TBiz> MakeImage();
    // Adds the voucher in Header to the print form (made on first use);
    // with runNow the form is run at once. False when the voucher is not
    // stored, or, with runNow, when the form could not open (it has said why).
    bool AddToPrintForm(const QString& caption, bool runNow);
    // Runs the form with every document added, then forgets it.
    bool ExecutePrintForm();

    vouchers::THeader Header{};
    // The total and subtotal lines of the print language, read once.
    TTotalTable TotalTable;
    // The tables the images are read through, of the voucher's year.
    TTopMan Man;
    QWidget* Owner = nullptr;
    // The print lines of one article merged, the collective articles
    // (article type 9) first ("Számla gyűjtő cikkre").
    bool CollectiveArticles = false;

    // "Megjegyzés" of the print form: the voucher's notes page
    // ("Feljegyzések"), then the image's note text read again.
    void ShowNotes(TBiz& shown);
    // Called for each document a print run prints (ClosePrintedVoucher).
    void AfterPrint(const TBiz& printed);

    // The print form's field-code hook: "@01" and "@02" the line's article
    // as the customer knows it (a total line's code and caption, the
    // customer's own code and name, else ours), "@02" with the line's note
    // when "tetelmegj" says; other codes the user-defined field of the
    // partner, the voucher or the line's article (line 0: the sum of the
    // lines' values), by the settings that switch them on. An unknown code
    // keeps the mask's text.
    void GetUserFieldText(const TBiz& biz, QString& text, int line, const QString& code);

    // The print form's language hook: "*Fizetési mód" and the VAT rows'
    // captions from the message table of the language, "+Cikknév",
    // "+MunkaszámNév" and "+Mennyiség egység neve" the line's code's name in
    // that language (ALTNEV); text keeps its value without one.
    void TranslateFieldText(const TBiz& biz, const QString& token, int line, const QString& language, QString& text);

private:
    QString CustomerArticleText(const QByteArray& article, bool wantCode);
    // The user fields of an extension file, made on first use; none when
    // the field definitions cannot be read (said once).
    TCtkiegx* UserFields(std::unique_ptr<TCtkiegx>& fields, TTopFile* extensions);
    // The guarantee vouchers (qualification 19 or 20) referring to Header.
    std::vector<vouchers::THeader> GuaranteeVouchers();

    std::unique_ptr<TCtkiegx> partnerFields_, voucherFields_, articleFields_;
    bool userFieldsRefused_ = false;
    std::unique_ptr<TGSzamlaForm> printForm_;
};

// "&Számla készítés" (Ctrl+F4) of the voucher header window: prints the
// voucher the window shows.
void PrintShownVoucher(QWidget* window, const vouchers::THeader& header);

// A printed voucher moves on to its printed state when "priclose" and the
// type's digit say so: states 1, 2, 11 and 12 of the stored header become
// 3, 6, 13 and 16, in a transaction of its own; others stay.
void ClosePrintedVoucher(TTopFile& headers, const vouchers::THeader& printed);
