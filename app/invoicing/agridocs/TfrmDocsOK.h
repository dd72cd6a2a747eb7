// "Dokumentumok ellenőrzése": an agricultural producer's documents in the
// partner's user fields, each stored at once by the button beside it. The
// item window opens it from "E&szközök" for the voucher's partner; the VAT
// rows ask the same checks of TProducerDocuments.
#pragma once

#include "app/invoicing/agridocs/rules/ProducerDocuments.h"

#include <QDialog>

#include <array>

class QLineEdit;
class QPushButton;
class TCtkiegx;
class TXButton;

class TfrmDocsOK : public QDialog {
    Q_OBJECT
public:
    // fields: the partners' user-field object (null when partners keep none).
    explicit TfrmDocsOK(TCtkiegx* fields, QWidget* owner = nullptr);
    ~TfrmDocsOK() override;

    // Empties the six fields and fills them from the partner's documents.
    void LoadPartner(const char* partner);
    void SetTaxNumber(const QString& taxNumber) { documents_.SetTaxNumber(taxNumber); }
    bool OnlyTaxId() const { return documents_.OnlyTaxId(); }
    bool ProducerCardValid() const { return documents_.ProducerCardValid(); }

    QLineEdit* AdoazonositoIO = nullptr;
    QLineEdit* OstermeloIO = nullptr;
    QLineEdit* OstermDatIO = nullptr;
    QLineEdit* VallalkozoIO = nullptr;
    QLineEdit* RegisztracioIO = nullptr;
    QLineEdit* ZoldkonyvIO = nullptr;
    QPushButton* XBtnAdo = nullptr;
    QPushButton* XBtnOsterm = nullptr;
    QPushButton* XBtnDatum = nullptr;
    QPushButton* XBtnVallalkozo = nullptr;
    QPushButton* XBtnReg = nullptr;
    QPushButton* XBtnZold = nullptr;
    TXButton* BtnRendben = nullptr;
    TXButton* BtnPardon = nullptr;

private:
    QLineEdit* Field(TProducerDocuments::TDocument document) const { return fields_[size_t(document)]; }
    void Store(TProducerDocuments::TDocument document);
    void BtnRendbenClick();

    TProducerDocuments documents_;
    std::array<QLineEdit*, TProducerDocuments::kDocuments> fields_{};
};
