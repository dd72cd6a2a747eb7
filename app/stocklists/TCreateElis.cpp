/*
 * Takes one article code, typed or picked from the article list, and passes it to
 * stock::WriteHeldWarehouses; the dialog is accepted only when that call succeeds. Picking works
 * in two halves: the list button readies chosenArticle_ as the buffer for the picked record, and
 * event() reads it back once this window becomes active again. ProductCode and GroupCode then look
 * the code up in the article table and answer according to the kind found there.
 */
#include "app/stocklists/TCreateElis.h"

#include "app/frames/masterdataform/LedgerFields.h"
#include "app/ledger/ListingFields.h"
#include "app/picklists/articles/TCikkLista.h"
#include "app/stock/HeldWarehouses.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TPrgIni.h"
#include "base/grids/PickListProtocol.h"
#include "base/lists/TBlstd.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cstring>

namespace stocklists {

TCreateElis::TCreateElis(QWidget* owner) : QDialog(owner), man_(new TTopMan(this))
{
    setObjectName(QStringLiteral("CreateElis"));
    setWindowTitle(QStringLiteral("Raktárkeresés"));
    auto* layout = new QVBoxLayout(this);
    CikkIO = MakeListingField(this, "CikkIO", QStringLiteral("Cikk/Cikkcsoport:"), 8, false);
    CikkNev = new QLabel(this);
    CikkNev->setObjectName(QStringLiteral("CikkNev"));
    layout->addWidget(ledger::ListingRow(this, {CikkIO, CikkNev}));
    auto* buttons = new QHBoxLayout;
    BtnFeldolg1 = new TXButton(this);
    BtnFeldolg1->setText(QStringLiteral("&Feldolgozás"));
    BtnFeldolg1->setObjectName(QStringLiteral("BtnFeldolg1"));
    BtnLista1 = new TXButton(this);
    BtnLista1->setText(QStringLiteral("&Lista"));
    BtnLista1->setObjectName(QStringLiteral("BtnLista1"));
    BtnPardon1 = new TXButton(this);
    BtnPardon1->setText(QStringLiteral("&Pardon"));
    BtnPardon1->setObjectName(QStringLiteral("BtnPardon1"));
    for (TXButton* button : {BtnFeldolg1, BtnLista1, BtnPardon1})
        buttons->addWidget(button);
    layout->addLayout(buttons);
    BtnFeldolg1->setEnabled(false);
    // Blanks alone count as empty, so a field holding only spaces leaves the button disabled.
    connect(CikkIO, &TSuperIO::OnChange, this, [this] { BtnFeldolg1->setEnabled(!CikkIO->Text().trimmed().isEmpty()); });
    connect(BtnFeldolg1, &QPushButton::clicked, this, [this] { BtnFeldolg1Click(); });
    connect(BtnPardon1, &QPushButton::clicked, this, &QDialog::reject);
    connect(BtnLista1, &QPushButton::clicked, this, [this] {
        if (!articleList_)
            articleList_ = new TCikkLista(this, *man_);
        // The record buffer is a member because event() reads it long after this handler has
        // returned. It is replaced before its address is handed to the list, as a new array may
        // have other storage.
        chosenArticle_ = QByteArray(int(sizeof(schema::CTORZS_Record)), '\0');
        const QByteArray key = ledger::FieldBytes(CikkIO, 8);
        articleList_->lista->PositionAt(*man_->Ctorzs(), 0, reinterpret_cast<const uint8_t*>(key.constData()), 8,
                                        chosenArticle_.data(), uint16_t(chosenArticle_.size()));
        articleList_->Execute(chosenArticle_.data());
    });
    CikkIO->setFocus();
}

TCreateElis::~TCreateElis() = default;

bool TCreateElis::event(QEvent* event)
{
    // WindowActivate also arrives when no list was ever opened, so articleList_ is tested before
    // its ExitCode is touched.
    if (event->type() == QEvent::WindowActivate && articleList_ && ::TakePickListChoice(articleList_->lista->ExitCode)) {
        const auto* article = reinterpret_cast<const schema::CTORZS_Record*>(chosenArticle_.constData());
        // Both record fields have a fixed width, hence the explicit lengths 8 and 40 and the
        // trimming of the padding.
        CikkIO->SetText(TPrfStdFields::FromDbText(QByteArrayView(article->ckod, 8)).trimmed());
        CikkNev->setText(FromCp1250(QByteArrayView(article->cnev, 40)).trimmed());
        CikkIO->Activate();
    }
    return QDialog::event(event);
}

void TCreateElis::BtnFeldolg1Click()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    const bool written = stock::WriteHeldWarehouses(*man_, ledger::FieldBytes(CikkIO, 8), PrgIni().DataDir, error);
    // The cursor is restored before the result is examined, so the alert does not appear under the
    // wait cursor.
    QApplication::restoreOverrideCursor();
    if (!written) {
        PrfStd().Alert(error);
        return;
    }
    accept();
}

QByteArray TCreateElis::CodeOfKind(uint8_t kind) const
{
    const QByteArray code = ledger::FieldBytes(CikkIO, 8);
    uint8_t key[255] = {};
    std::memcpy(key, code.constData(), 8);
    schema::CTORZS_Record article;
    // The record is not initialised, so isz may be read only after a successful lookup. For a
    // stored code with isz 9, CodeOfKind(9) returns the code and CodeOfKind(5) returns blanks.
    if (QuietOp(*man_->Ctorzs(), engine::op::kGetEqual, &article, sizeof article, 0, key) && article.isz == kind)
        return code;
    return QByteArray(8, ' ');
}

QByteArray TCreateElis::ProductCode() const
{
    return CodeOfKind(5);
}

QByteArray TCreateElis::GroupCode() const
{
    return CodeOfKind(9);
}

} // namespace stocklists
