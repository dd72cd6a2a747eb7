// The partner manager, as far as its top lists go: the partner list with its
// current partner, the top-list window it owns, and the two balance
// operations that fill that window with the codes they keep for its
// refresh. The manager's pages and menus are not here.
#pragma once

#include "app/picklists/common/TTopLista.h"
#include "base/tables/TTopMan.h"
#include "schema/records/BIZTET.h"
#include "schema/records/UGYFEL.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QWidget>

#include <memory>

class TBlstd;

class TPM : public QWidget, public TTopListaOwner {
    Q_OBJECT
public:
    // Movement-code top lists: a row per partner or per paying centre.
    enum TMkodMode { mmPartner = 1, mmFizkozp = 2 };
    // The window text that heads the top list's print.
    static constexpr int PrintTitleLine = 33;

    explicit TPM(QWidget* parent = nullptr);
    ~TPM() override;

    TTopMan& OwnTables() { return *topMan_; }
    TBlstd* PartnerLista = nullptr;
    schema::UGYFEL_Record Partner{};
    TTopLista* TopLista = nullptr;
    // The caption of the menu item the current top list was made by.
    QString TopTitle;

    // Balance of the accounts beginning with the prefixes (8 characters,
    // blank-padded) per partner, a cost account's as a positive figure.
    void TopSzlaEgyenleg(const QList<QByteArray>& prefixes);
    // The invoiced value of the rows of the movement codes per partner or
    // per paying centre.
    void TopMkodEgyenleg(const QList<uint16_t>& codes, int mode);

    QWidget* OwnerForm() override { return this; }
    QString PrintTitle() const override { return texts_.value(PrintTitleLine); }
    QString TopListTitle() const override { return TopTitle; }
    void TopSzlaEgyenleg() override;
    void TopMkodEgyenleg() override;
    TTopFile* PartnerFile() override;
    TBlstd* PartnerList() override { return PartnerLista; }
    void* PartnerBuffer() override { return &Partner; }

protected:
    // The sales value of an outgoing row, from the cost engine.
    virtual double InvoicedValue(const schema::BIZTET_Record& row) = 0;

private:
    struct TTopRow {
        QByteArray Code;
        QString Name;
        double Value = 0;
    };
    void StartTopList(int mode);
    void EndTopList();
    bool InRange(const uint8_t* date) const;

    std::unique_ptr<TTopMan> topMan_;
    QStringList texts_;
    QList<QByteArray> accountPrefixes_;
    QList<uint16_t> movementCodes_;
    int movementMode_ = mmPartner;
};
