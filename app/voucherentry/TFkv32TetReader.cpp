// Bar codes on item rows: the reader on the serial line, routed to the
// window that is active, and "Vonalkód megadás..." for a typed code.
#include "app/masterdata/articlecard/TCikkForm.h"
#include "app/production/TfrmGyariszamBe.h"
#include "app/records/barcodes/ArticleBarCodes.h"
#include "app/voucherentry/TBizfejForm.h"
#include "app/voucherentry/TFkv32Tet.h"
#include "app/voucherentry/TFkv32TetText.h"
#include "app/voucherentry/TfrmGyariszamKi.h"
#include "app/vouchers/MovementAccounts.h"
#include "base/containers/TXDialog.h"
#include "base/core/SharedComPort.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/grids/TXGrid.h"
#include "base/plugins/PluginLibrary.h"
#include "base/tables/TTopMan.h"
#include "platform/CommPortDriver.h"

#include <QApplication>
#include <QLineEdit>

using namespace vouchers;
using itemtext::Text;

void TFkv32Tet::OpenReader()
{
    if (Sysr().vonalread == 0)
        return;
    // The window routes what it reads itself, to whichever window is active.
    Reader = std::make_unique<TSharedComPort>(7, [this](const QByteArray& data, bool) {
        CommPortDriverReceiveData(data);
        return true;
    }, QStringLiteral("TFkv32Tet.FormCreate"));
}

void TFkv32Tet::CommPortDriverReceiveData(const QByteArray& data)
{
    QWidget* active = QApplication::activeModalWidget();
    if (!active)
        active = QApplication::activeWindow();
    if (auto* card = qobject_cast<TCikkForm*>(active)) {
        card->ReaderData(data);
        return;
    }
    const QString text = barcodes::ReaderFields(data);
    if (active == header_) {
        header_->ImportScannedVoucher(text.trimmed());
        return;
    }
    if (auto* receipt = qobject_cast<TfrmGyariszamBe*>(active)) {
        receipt->ReceiveScannedCode(text.trimmed());
        return;
    }
    if (auto* issue = qobject_cast<TfrmGyariszamKi*>(active)) {
        issue->ScanSerial(text);
        return;
    }
    QLineEdit* editor = tetelek->InplaceEditor();
    if (!editor || !editor->isVisible()) {
        MessageBeep();
        return;
    }
    if (Sysr().vonalmulti)
        ScanRows(text);
    else
        ScanCode(text);
}

bool TFkv32Tet::RoomForRow()
{
    if (tetelek->DataRowCount() < kWarnRows)
        return true;
    PrfStd().Alert(Tr(QStringLiteral("rsTulSokTetel=Túl sok tétel került a karbantartóba")),
                   QString::number(kWarnRows));
    return false;
}

bool TFkv32Tet::ScannedArticle(const QString& scanned, schema::CTORZS_Record& article)
{
    TTopMan& man = header_->Tables();
    return barcodes::ArticleOfBarCode(*man.Ctorzs(), man.Szalit(), KorventaConverted("EANKorventa", scanned),
                                      article);
}

void TFkv32Tet::ScanCode(const QString& code)
{
    schema::CTORZS_Record article{};
    if (!ScannedArticle(code.trimmed(), article))
        return;
    if (!CellText(cCkod, tetelek->Row()).isEmpty() && (!RoomForRow() || !tetelek->UjSor()))
        return;
    const int row = tetelek->Row();
    // The cursor stays in the article cell: leaving it checks the article.
    tetelek->MoveTo(cCkod, row);
    WriteCell(cCkod, row, Text(article.ckod));
}

void TFkv32Tet::ScanRows(const QString& fields)
{
    const QStringList pairs = fields.split(u'\t');
    for (qsizetype pair = 0; pair < pairs.size(); pair += 2) {
        const double quantity = pair + 1 < pairs.size() ? pairs[pair + 1].trimmed().toDouble() : 0;
        schema::CTORZS_Record article{};
        if (barcodes::ReaderQuantityFits(quantity) && ScannedArticle(pairs[pair].trimmed(), article)) {
            const int row = tetelek->Row();
            WriteCell(cKod, row,
                      QString::number(DefaultMovementCode(header_->Header.btip, header_->ParamSet.deviza == 2)));
            if (!MozgasKezel(row) || !szamlaell(row, cFk1, ' ') || !szamlaell(row, cFk2, ' '))
                return;
            WriteCell(cCkod, row, Text(article.ckod));
            double discount = 0;
            if (!LoadArticle(row, discount))
                return;
            SetNumber(cMenny, row, quantity, Sysr().kpmenytiz);
            CurrentArticle.alap = float(quantity);
            cikk_handler(row, false, discount);
            SetNumber(cEgysegar, row, ArKezel(row), Sysr().kpartiz);
            ertek_tolt(row);
        }
        const bool more = pair + 2 < pairs.size();
        if (more && !CellText(cCkod, tetelek->Row()).isEmpty() && (!RoomForRow() || !tetelek->UjSor()))
            return;
    }
}

void TFkv32Tet::MnuVonalkodClick()
{
    TXDialog dialog;
    dialog.FormCaption = QStringLiteral("Vonalkód megadása");
    dialog.Caption = QStringLiteral("Vonalkód:");
    dialog.MaxLength = 20;
    if (!dialog.Execute())
        return;
    // "ö" is the key where a Hungarian keyboard has 0: a reader typing
    // through the keyboard gives it for every 0.
    const QString code = dialog.Text.replace(u'ö', u'0');
    const int row = tetelek->Row();
    schema::CTORZS_Record article{};
    if (barcodes::ArticleOfBarCode(*header_->Tables().Ctorzs(), nullptr, code, article)) {
        WriteCell(cCkod, row, Text(article.ckod));
        tetelek->SetCellText(cCikkNev, row, Text(article.cnev));
    } else {
        WriteCell(cCkod, row, QString());
    }
}
