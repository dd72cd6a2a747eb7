// The print image of one document: the raw records of a voucher and every
// text a print mask can show, already formatted. The graphic print form
// renders nothing but this image and never reads a record file while it
// draws. LoadVoucher fills it from a stored voucher; other print paths
// (cash vouchers, reminders, transfer orders, ...) write the texts they need
// directly and name their own mask.
//
// Texts are addressed by the field tokens of the masks: "*" tokens hold one
// text, "+" tokens one text per print line (1 to 255; 127 for the two
// employee arrays). A token some other token shares a text with ("*Partner
// kód" with "*Vevő kód") reads and writes that text.
#pragma once

#include "app/print/TotalTable.h"
#include "app/vouchers/VoucherImage.h"
#include "app/vouchers/VoucherLoad.h"
#include "schema/records/UGYFEL.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class TCtkiegx;
class TF1Form;
class TMennyCalc;
class TTopMan;

constexpr int kBizPrintLines = 255;
constexpr int kBizEmployeeLines = 127;
constexpr int kBizVatRows = 3;

// One VAT summary row; rate 100 marks a free row.
struct TBizVatRow {
    QString rateText, baseText, vatText;
    uint8_t rate = 100;
    double base = 0, vat = 0;
};

class TBiz {
public:
    // The print kinds.
    enum : uint8_t { NormalPrint = 0, CashVoucherPrint = 1, FullSheetPrint = 2 };

    TBiz();
    virtual ~TBiz();
    TBiz(const TBiz&) = delete;
    TBiz& operator=(const TBiz&) = delete;

    // Fills the image from the voucher named by VoucherKey. A header that
    // cannot be read leaves the image as the producer prepared it; a header
    // naming no partner raises the table manager's not-found exception.
    virtual void LoadVoucher();

    // Every token the image holds, header texts and line texts.
    static const QStringList& HeaderTokens();
    static const QStringList& LineTokens();
    static bool IsHeaderToken(const QString& token);
    static bool IsLineToken(const QString& token);

    QString Text(const QString& token) const;
    void SetText(const QString& token, const QString& text);
    // line is 1-based; an unknown token or a line beyond its array reads empty
    // and is not written.
    QString LineText(const QString& token, int line) const;
    void SetLineText(const QString& token, int line, const QString& text);

    // Item n (1-based) of the image.
    vouchers::TItemImage GetItem(int n) const { return Items[size_t(n - 1)]; }
    // Quantity of item n in the mass unit of the system parameters: the
    // quantity itself when its unit is that, else the converter's conversion
    // from the item's unit for its article (unchanged without a converter).
    double MassQuantity(int n) const;

    // Records and producer settings.
    schema::UGYFEL_Record Bank{}, Partner{};
    bool GroupByJob = false;
    // The partners' user fields, for the permit text; none without it.
    TCtkiegx* PartnerFields = nullptr;
    // Converts the quantities of the second-unit texts; none of them without it.
    TMennyCalc* QuantityConverter = nullptr;
    // The total and subtotal articles, owned by the producer; none without it.
    TTotalTable* TotalTable = nullptr;
    TTopMan* Man = nullptr;          // the image's own unless a producer puts its own here
    bool ForeignCurrency = false;
    QByteArray Currency = QByteArray(3, ' ');
    vouchers::TItems Items{};
    // The storage box (LOKBOX id, 0 = none) of each item, beside Items.
    std::array<int32_t, vouchers::kMaxItems> ItemBoxes{};
    // The list price each item's row recorded, beside Items.
    vouchers::TListPrices ItemListPrices{};
    bool Merge = false;
    bool Append = false;
    int ItemCount = 0;
    vouchers::THeader Header{};
    uint8_t VoucherKey[vouchers::kVoucherKeyLength] = {};
    bool Correction = false;
    // The sheets a producer attaches: the component list, the customs-tariff
    // annex and the stock-location instruction; the print form offers a
    // panel for each one set, and keeps them with the image.
    std::unique_ptr<TF1Form> AttachmentSheet, TariffSheet, LocationSheet;

    // Renderer state.
    std::array<uint16_t, kBizPrintLines> LineOrder{};
    // 0 plain; 1 a total line, 2 a subtotal line: drawn in the look of the
    // mask's "$SpecPanel1" or "$SpecPanel2".
    std::array<uint8_t, kBizPrintLines> LineStyle{};
    int PrintLineCount = 0;
    int LinesOnFinalPage = 0;
    int LinesOnOtherPages = 0;
    int PageCount = 0;
    int CopyNumber = 0;
    QString MaskName;
    uint8_t PrintKind = NormalPrint;
    std::array<TBizVatRow, kBizVatRows> VatRows;
    // An item's VAT rate found none of the three rows free: the totals count
    // it, the VAT summary cannot show it (the form says so).
    bool VatRatesBeyondRows = false;

private:
    std::unique_ptr<TTopMan> ownMan_;
    QHash<QString, QString> texts_;
    QHash<QString, std::vector<QString>> lines_;
};

// Fills "*Megjegyzés2" from the note file of the voucher's type and user
// (data folder "SZAMLA" or "DEVSZL", type digit, ".", user number; else
// ".INI"); a note file that opens in neither form leaves it empty. A line
// naming "Ügynök" stands for the name of the partner's agent.
void LoadVoucherNoteText(TBiz& biz, const vouchers::THeader& header);
