#include "app/stocktaking/TLeltarErtekForm.h"

#include "app/stocktaking/rules/StocktakingValues.h"
#include "base/containers/ButtonRow.h"
#include "base/containers/TBorvikaHeader.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetview/TSheetView.h"
#include "base/tables/TTopMan.h"

#include <QHBoxLayout>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace stocktaking {

namespace {

TXButton* Button(QWidget* parent, const char* name, const QString& text)
{
    auto* button = new TXButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    return button;
}

QString TwoDigits(int year)
{
    return QStringLiteral("%1").arg(year % 100, 2, 10, QLatin1Char('0'));
}

} // namespace

TLeltarErtekForm::TLeltarErtekForm(QWidget* owner)
    : QDialog(owner), man_(std::make_unique<TTopMan>()), book_(std::make_unique<TF1Book6>())
{
    setObjectName(QStringLiteral("LeltarErtekForm"));
    setWindowTitle(QStringLiteral("Leltár érték könyvelés"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new TBorvikaHeader(this));
    XLVLeltar = lastYear_.NewList(this);
    if (XLVLeltar->topLevelItemCount() > 0)
        XLVLeltar->setCurrentItem(XLVLeltar->topLevelItem(0));
    layout->addWidget(XLVLeltar);
    LBook = new TSheetView(this);
    LBook->setObjectName(QStringLiteral("LBook"));
    LBook->SetBook(book_.get());
    layout->addWidget(LBook, 1);

    BtnFeldolg = Button(this, "BtnFeldolg", QStringLiteral("Beolvasás"));
    BtnNyito = Button(this, "BtnNyito", QStringLiteral("Nyitó (%1)").arg(TwoDigits(PrgIni().Year())));
    BtnZaro = Button(this, "BtnZaro", QStringLiteral("Záró (%1)").arg(TwoDigits(lastYear_.Year())));
    BtnPardon1 = Button(this, "BtnPardon1", QStringLiteral("&Pardon"));
    layout->addLayout(CentredButtonRow({BtnFeldolg, BtnNyito, BtnZaro, BtnPardon1}));
    connect(BtnFeldolg, &QPushButton::clicked, this, &TLeltarErtekForm::BtnFeldolgClick);
    connect(BtnNyito, &QPushButton::clicked, this, &TLeltarErtekForm::BtnNyitoClick);
    connect(BtnZaro, &QPushButton::clicked, this, &TLeltarErtekForm::BtnZaroClick);
    connect(BtnPardon1, &QPushButton::clicked, this, &QDialog::close);
    resize(900, 600);
}

TLeltarErtekForm::~TLeltarErtekForm()
{
    LBook->SetBook(nullptr);
}

bool TLeltarErtekForm::ReadWorkbook(const QString& path)
{
    try {
        book_->Read(path);
    } catch (const EBorvikaException& e) {
        PrfStd().Alert(e.Message());
        return false;
    }
    LBook->viewport()->update();
    if (!HasSummarySheet(*book_)) {
        PrfStd().Alert(Tr(QStringLiteral("rsNotSumSheet=Nincs összesítő munkatábla")), QString(), true);
        QTimer::singleShot(0, this, &QDialog::close);
        return false;
    }
    return true;
}

void TLeltarErtekForm::BtnFeldolgClick()
{
    if (const QString path = ChooseWorkbook(this); !path.isEmpty())
        ReadWorkbook(path);
}

void TLeltarErtekForm::Post(TTopMan& man, char letter, const Date3& date)
{
    if (!HasSummarySheet(*book_))
        return;
    BtnNyito->setEnabled(false);
    BtnZaro->setEnabled(false);
    const TValueRun run = PostValues(*book_, *man.Bizfej(), *man.Biztet(), letter, date);
    BtnNyito->setEnabled(true);
    BtnZaro->setEnabled(true);
    if (!run.Failure.isEmpty())
        PrfStd().Alert(run.Failure);
}

void TLeltarErtekForm::BtnZaroClick()
{
    TStockTaking chosen;
    if (lastYear_.Chosen(XLVLeltar, chosen))
        Post(lastYear_.Man(), 'Z', chosen.Date);
}

void TLeltarErtekForm::BtnNyitoClick()
{
    TStockTaking chosen;
    if (lastYear_.Chosen(XLVLeltar, chosen))
        Post(*man_, 'N', OpeningDay());
}

QWidget* CreateLeltarErtekForm(QWidget* owner)
{
    // Refused: the owner, as for a code that opens no window.
    if (!TLastYearStockTakings().OfferOrRefuse())
        return owner;
    return new TLeltarErtekForm(owner ? owner->window() : nullptr);
}

} // namespace stocktaking
