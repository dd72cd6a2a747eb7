// The three lists of the stored voucher shown in the header window, each a
// report sheet in the list viewer: the posting instruction (every row, VAT
// rows too), the item list (the rows without VAT rows, in article order)
// and the product-fee list. Their texts come from the "FKV32" text file of
// the program folder.
#include "app/voucherentry/TBizfejForm.h"
#include "app/voucherentry/TBizfejFormInt.h"

#include "app/frames/managerwindow/TManagerForm.h"
#include "app/vouchers/TDMFkw32.h"
#include "app/vouchers/VatRows.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "base/report/TF1Pri.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "engine/btrcall.h"
#include "schema/records/BIZDEV.h"

#include <QEventLoop>

#include <cstring>
#include <map>

namespace {

namespace op = engine::op;

enum TextLine {
    kPostingHeading, kPostingColumns, kPostingTitle, kItemHeading, kItemColumns, kItemTitle, kPartnerLabel,
    kFeeHeading, kFeeColumns, kFeeTitle, kTextLineCount = 19
};
const QString kListCode = QStringLiteral("FKV32");
const QString kPostingColumnWidths = QStringLiteral("10,9,10,10,14,14,14,30");
const QString kItemColumnWidths = QStringLiteral("10,28,10,6,2,14,14,30");
const QString kFeeColumnWidths = QStringLiteral("10,40,12,14");

bool PageFeed()
{
    const TManagerForm* manager = ManagerForm();
    return manager && manager->PageFeed();
}

} // namespace

const QStringList& TBizfejForm::ListTexts()
{
    if (listTexts_.isEmpty()) {
        PrfStd().ReadTextLines(kListCode, listTexts_, kTextLineCount - 1);
        while (listTexts_.size() < kTextLineCount)
            listTexts_ << QString();
    }
    return listTexts_;
}

bool TBizfejForm::ReadStoredRow(int line, schema::BIZTET_Record& row, double& currencyValue, bool& hasCurrency)
{
    uint8_t key[255] = {};
    std::memcpy(key, &Header, 12);
    key[12] = uint8_t(line);
    if (!data_->Biztet().btrv(op::kGetEqual, &row, 0, key))
        return false;
    schema::BIZDEV_Record currency{};
    hasCurrency = data_->Bizdev().btrv(op::kGetEqual, &currency, 0, key);
    currencyValue = hasCurrency ? currency.devertek : 0;
    return true;
}

void TBizfejForm::ShowVoucherSheet(int heading, int columns, int title, int infoRows, const QString& widths,
                                   const std::function<void(TF1Pri&)>& rows)
{
    const QStringList& texts = ListTexts();
    auto* viewer = new TF1Form(this, false);
    viewer->setWindowTitle(texts[title]);
    const Date3 date{Header.bdatum[0], Header.bdatum[1], Header.bdatum[2]};
    const QString headingText = QString::number(Header.btip) + u' '
        + FromCp1250(QByteArrayView(Header.bszam, sizeof Header.bszam)) + u' ' + TPrfStdDates::Datum3ToStr(date)
        + u' ' + texts[heading];
    const int columnCount = int(widths.count(u',')) + 1;
    TF1Pri* writer = nullptr;
    const auto pageHead = [&] {
        TF1Pri& pri = *writer;
        pri.WritePageHeader(headingText, kListCode);
        pri.StyleInfoRows(1, pri.ColCount, pri.Book->Row(), infoRows);
        if (infoRows > 1)
            pri.WriteCell(1, texts[kPartnerLabel] + u':' + FieldText(Partner.nev), 6);
        for (int n = 0; n < infoRows; ++n)
            pri.NewLine();
        pri.WriteRow(1, texts[columns], QString(columnCount, u'c'));
        pri.NewLine();
    };
    {
        TF1Pri pri(viewer->F1Book(), pageHead, widths, PageFeed());
        writer = &pri;
        pri.NewPage(false);
        rows(pri);
    }
    // Shown modally; it frees itself when closed.
    viewer->setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    connect(viewer, &QObject::destroyed, &loop, &QEventLoop::quit);
    viewer->show();
    loop.exec();
}

void TBizfejForm::KonyvUtClick()
{
    ReadPartner();
    ShowVoucherSheet(kPostingHeading, kPostingColumns, kPostingTitle, 1, kPostingColumnWidths, [this](TF1Pri& pri) {
        for (int line = 1; line <= Header.tetdb; ++line) {
            schema::BIZTET_Record row{};
            double currencyValue = 0;
            bool hasCurrency = false;
            if (!ReadStoredRow(line, row, currencyValue, hasCurrency))
                continue;
            pri.WriteCell(1, FieldText(row.ckod), 6);
            pri.WriteInt(2, row.kod, 1);
            pri.WriteCell(3, FieldText(row.fk1), 6);
            pri.WriteCell(4, FieldText(row.fk2), 6);
            pri.WriteCell(5, FieldText(row.muszam), 6);
            pri.WriteFloat(6, Sysr().kpkerekit, row.ertek, 12);
            if (hasCurrency)
                pri.WriteFloat(7, Sysr().kpdevker, currencyValue, 12);
            pri.WriteCell(8, FieldText(row.szoveg), 6);
            pri.NewLine();
        }
    });
}

void TBizfejForm::MneTetLisClick()
{
    ReadPartner();
    struct TWorkRow {
        QString name, unit, text;
        double quantity, value, currencyValue;
    };
    // Equal articles stay in row order beside each other.
    std::multimap<QByteArray, TWorkRow> work;
    for (int line = 1; line <= Header.tetdb; ++line) {
        schema::BIZTET_Record row{};
        double currencyValue = 0;
        bool hasCurrency = false;
        if (!ReadStoredRow(line, row, currencyValue, hasCurrency) || row.tettip == vouchers::kVatRowKind)
            continue;
        schema::CTORZS_Record article{};
        uint8_t key[255] = {};
        std::memcpy(key, row.ckod, sizeof row.ckod);
        const bool found = data_->Ctorzs().btrv(op::kGetEqual, &article, 0, key);
        work.emplace(FieldBytes(row.ckod),
                     TWorkRow{found ? FieldText(article.cnev) : QString(), found ? FieldText(article.mee) : QString(),
                              FieldText(row.szoveg), double(row.menny), row.ertek, currencyValue});
    }
    ShowVoucherSheet(kItemHeading, kItemColumns, kItemTitle, 2, kItemColumnWidths, [&work](TF1Pri& pri) {
        for (const auto& [article, row] : work) {
            pri.WriteCell(1, FromCp1250(article).trimmed(), 6);
            pri.WriteCell(2, row.name, 6);
            pri.WriteFloat(3, Sysr().kpmenytiz, row.quantity, 12);
            pri.WriteCell(4, row.unit, 6);
            pri.WriteFloat(6, Sysr().kpkerekit, row.value, 12);
            pri.WriteFloat(7, Sysr().kpdevker, row.currencyValue, 12);
            pri.WriteCell(8, row.text, 6);
            pri.NewLine();
        }
    });
}

void TBizfejForm::MnuTermekDijClick()
{
    if (ProductFees.empty())
        return;
    ReadPartner();
    ShowVoucherSheet(kFeeHeading, kFeeColumns, kFeeTitle, 2, kFeeColumnWidths, [this](TF1Pri& pri) {
        for (const auto& [code, fee] : ProductFees) {
            schema::CTORZS_Record article{};
            uint8_t key[255] = {};
            std::memcpy(key, code.constData(), size_t(std::min<qsizetype>(code.size(), 8)));
            if (!data_->Ctorzs().btrv(op::kGetEqual, &article, 0, key))
                continue;
            pri.WriteCell(1, FromCp1250(code).trimmed(), 6);
            pri.WriteCell(2, FieldText(article.cnev), 6);
            pri.WriteFloat(3, Sysr().kpmenytiz, fee.quantity, 12);
            pri.WriteFloat(4, Sysr().kpkerekit, fee.amount, 12);
            pri.NewLine();
        }
    });
}
