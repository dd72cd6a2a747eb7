// The business-procedure object: one global instance (WUgystd()) that the
// item windows, order entry, the managers, collective invoicing and the
// voucher save ask for an item row's proposed unit price. CalcItemPrice
// chooses between a purchase price, a special-price column, the partner's
// own prices, a promotion and the partner's discount rules; the rules are
// the virtual GetItemPrice, so that a descendant can replace them.
//
// Besides the price it serves the voucher lists, the process manager and
// the cards: voucher state icons and texts, the memo of a filing entry, a
// signed note appended to a memo, one mail by SMTP, and the pick lists'
// help topic.
#pragma once

#include "app/vouchers/ArticleDiscounts.h"
#include "app/vouchers/PriceSettings.h"
#include "app/vouchers/VoucherImage.h"
#include "schema/records/CTORZS.h"
#include "schema/records/MOZGAS.h"
#include "schema/records/UGYFEL.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

class QIcon;
class TTopFile;
class TTopMan;
class TCtkiegx;

namespace vouchers {

// The record files the item price reads; a file a caller does not have is
// null, and the steps that need it do not apply.
struct TPriceFiles {
    TTopFile* szalit = nullptr;
    TTopFile* deviza = nullptr;
    TTopFile* bizfej = nullptr;
    TTopFile* biztet = nullptr;
    TTopFile* ugyfel = nullptr;
    TTopFile* ugyfen = nullptr;
    TTopFile* ctorzs = nullptr;
    TTopFile* engtip = nullptr;
    TTopFile* vevokx = nullptr;
    TTopFile* specar = nullptr;
    TTopFile* akciok = nullptr;

    // Every file from the manager's shared instances.
    static TPriceFiles Of(TTopMan& man);
};

// What the rules price: the article with its working price in ar, for the
// partner on the voucher, with the row's quantity and amount.
struct TItemPriceQuery {
    const THeader& header;
    const schema::UGYFEL_Record& partner;
    const schema::CTORZS_Record& article;
    float quantity;
    double amount;
    const TPriceFiles& files;
    const TPriceSettings& settings;
    // Receives the bonus-goods pairs of rule 512.
    TDiscountEntries& bonus;
};

class TWUgystd {
public:
    // Without settings the running program's parameters are read at each
    // price.
    explicit TWUgystd(std::optional<TPriceSettings> settings = {});
    virtual ~TWUgystd();
    TWUgystd(const TWUgystd&) = delete;
    TWUgystd& operator=(const TWUgystd&) = delete;

    // The proposed unit price of the article for the partner on the
    // voucher, the first step that yields one: with arkat the purchase
    // price of incoming types; 0 for types that are not priced; a SPECAR
    // column of the movement's price kind; else the working price (the
    // partner's price on the posting date unless header byte 71 is 'b')
    // ends the pricing when it is the partner's own price (vevarszint), a
    // promotion's (the user is told with akcioshow) or of the alapáras
    // group; else the rules of GetItemPrice, less the partner's price step.
    // article's list price becomes the working price; header's ugyf the
    // partner's code.
    float CalcItemPrice(schema::CTORZS_Record& article, THeader& header, const schema::UGYFEL_Record& partner,
                        const schema::MOZGAS_Record& movement, float quantity, double amount,
                        const TPriceFiles& files, TCtkiegx* partnerExtension, TDiscountEntries& bonus);

    // The discount rules of the partner's discount head (UGYFEN, ENGTIP).
    virtual float GetItemPrice(const TItemPriceQuery& query);

    // Rule 8192's price (article, discount percent, list price); the
    // discounted price when empty.
    std::function<float(const schema::CTORZS_Record& article, float percent, float listPrice)> OnItemPrice;

    TPriceSettings Settings() const;

    // Appends the ten voucher state icons, in the order of the lists'
    // image indexes: invalid, not modifiable, stopped, credit, valid, credited
    // again, locked, locked order, partly fulfilled, settled.
    static void LoadStateImages(QList<QIcon>& images);

    // The text of a voucher state (0 "Érvénytelen", 1 "Nyomtatva", ...);
    // "Ismeretlen paraméter: n" for a number without one.
    static QString VoucherStateText(int state);

    // Stores memo (at most 16384 bytes) as the memo record (kind 10002) of
    // entry, a filing record of which the first 307 bytes are taken: a new
    // record under the next entry id when entry's id has none (the new id
    // is returned), else that record updated (0 is returned). An entry id
    // of 0 stores nothing (0). A refused write raises ETranException.
    int32_t SaveMemoRecord(const void* entry, const QString& memo, TTopFile& protet);

    // Sends one message through SYSTEM SmtpHost and MailSend, from MailFrom
    // (the logged-in user's address when it is blank), logging in as
    // MailUser with the kept password when both are there. The body is
    // bodyText, or the text of bodyFile when one is passed: a text that
    // names a file is still sent as text. Raises EBorvikaException with the
    // error text when the mail is not sent. Runs on the window thread.
    void SendMail(const QString& recipient, const QString& subject, const QStringList& attachments,
                  const QString& bodyText, const QString& bodyFile = QString());
    bool MailSent() const { return mailSent_; }
    const QString& MailError() const { return mailError_; }

    // The help topic of the pick lists and managers in the knowledge base.
    static void ShowListHelp();

private:
    std::optional<TPriceSettings> settings_;
    bool mailSent_ = false;
    QString mailError_;
};

// The one instance of the running program.
TWUgystd& WUgystd();

// The price less the percent of the partner's price step: the partner's
// extension field named by arlepcso holds a step name, found among the
// lines of the arlepcso section of ARTSORT.PAR in the data folder (the
// last equal line counts; the first line is step 0, which has no percent).
// No extension, name, file, section or line: the price unchanged.
double AssortmentStepPrice(double price, const schema::UGYFEL_Record& partner, TCtkiegx* extension,
                           const TPriceSettings& settings);

} // namespace vouchers
