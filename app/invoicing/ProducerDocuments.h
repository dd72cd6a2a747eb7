// The documents of an agricultural small producer, kept in the partner's
// user fields that PARAM [MEZOGAZDASAGI DOKUMENTUMOK] names: whether the
// VAT rows of a voucher of the partner take the producer's compensation
// codes.
#pragma once

#include <QString>

class TCtkiegx;

class TProducerDocuments {
public:
    // fields is the partners' user-field object; without one (partners
    // keep no user fields) every check is false.
    explicit TProducerDocuments(TCtkiegx* fields);

    // The documents of the partner (its 6-character code) and the tax
    // number of its partner record.
    void LoadPartner(const char* partner, const QString& taxNumber);

    // A tax identification number alone: no other document and no tax number.
    bool OnlyTaxId() const;
    // A producer card valid today or later, without a tax number or
    // together with an entrepreneur card.
    bool ProducerCardValid() const;
    // What the VAT rows are told: either check holds.
    bool Complete() const { return OnlyTaxId() || ProducerCardValid(); }

private:
    bool CardValid() const;

    TCtkiegx* fields_;
    QString taxId_;
    QString producerCard_;
    QString validUntil_;
    QString entrepreneurCard_;
    QString registration_;
    QString greenBook_;
    QString taxNumber_;
};
