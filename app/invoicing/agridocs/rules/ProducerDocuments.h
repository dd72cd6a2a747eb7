// The documents of an agricultural small producer, kept in the partner's
// user fields that PARAM [MEZOGAZDASAGI DOKUMENTUMOK] names: whether the
// VAT rows of a voucher of the partner take the producer's compensation
// codes. The documents window shows and stores them through this object,
// the item window's VAT rows ask its checks.
#pragma once

#include <QByteArray>
#include <QString>

#include <array>

class TCtkiegx;

class TProducerDocuments {
public:
    enum TDocument { TaxId, ProducerCard, ValidUntil, EntrepreneurCard, Registration, GreenBook };
    static constexpr int kDocuments = 6;

    // fields is the partners' user-field object; without one (partners
    // keep no user fields) every check is false and nothing is stored.
    explicit TProducerDocuments(TCtkiegx* fields);

    // The documents of the partner (its 6-character code) and the tax
    // number of its partner record.
    void LoadPartner(const char* partner, const QString& taxNumber);
    void SetTaxNumber(const QString& taxNumber) { taxNumber_ = taxNumber.trimmed(); }
    bool HasFields() const { return fields_ != nullptr; }
    // As loaded or last stored, trimmed; the validity date as "yyyy.mm.dd".
    const QString& Text(TDocument document) const { return texts_[size_t(document)]; }

    // Writes one document into the loaded partner's user-field record at
    // once (the record is made when the partner has none); the validity date
    // is stored as a packed date. False without user fields or without the
    // field the setting names, or when the record file refused; a validity
    // date that is no date raises EConvertError before anything is written.
    bool Store(TDocument document, const QString& text);

    // A tax identification number alone: no other document and no tax number.
    bool OnlyTaxId() const;
    // A producer card valid today or later, without a tax number or
    // together with an entrepreneur card.
    bool ProducerCardValid() const;
    // What the VAT rows are told: either check holds.
    bool Complete() const { return OnlyTaxId() || ProducerCardValid(); }

    // A validity date before today: an empty text or one that is no date is not.
    static bool ExpiredBeforeToday(const QString& validUntil);
    // The setting that names the user field of the document.
    static QByteArray FieldCode(TDocument document);

private:
    bool Given(TDocument document) const { return !Text(document).isEmpty(); }
    bool CardValid() const;

    TCtkiegx* fields_;
    char key_[8];
    std::array<QString, kDocuments> texts_;
    QString taxNumber_;
};
