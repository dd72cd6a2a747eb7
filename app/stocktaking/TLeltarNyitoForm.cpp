#include "app/stocktaking/TLeltarNyitoForm.h"

#include "app/stocktaking/rules/OpeningStock.h"
#include "app/vouchers/CostOfGoods.h"
#include "app/vouchers/VoucherSettings.h"
#include "base/containers/ButtonRow.h"
#include "base/containers/TBorvikaHeader.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TRst.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetview/TSheetView.h"
#include "base/tables/BusinessYear.h"
#include "base/tables/TTopMan.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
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

} // namespace

TLeltarNyitoForm::TLeltarNyitoForm(QWidget* owner)
    : QDialog(owner), man_(std::make_unique<TTopMan>()), book_(std::make_unique<TF1Book6>())
{
    setObjectName(QStringLiteral("LeltarNyitoForm"));
    setWindowTitle(QStringLiteral("Nyitó leltár bizonylatok"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new TBorvikaHeader(this));
    auto* top = new QHBoxLayout;
    XLVLeltar = lastYear_.NewList(this);
    if (XLVLeltar->topLevelItemCount() > 0)
        XLVLeltar->setCurrentItem(XLVLeltar->topLevelItem(0));
    top->addWidget(XLVLeltar);
    auto* prices = new QGroupBox(QStringLiteral("Ármezô kiválasztás"), this);
    auto* pricesLayout = new QVBoxLayout(prices);
    Keszletar = new QComboBox(prices);
    Keszletar->setObjectName(QStringLiteral("Keszletar"));
    Keszletar->addItems({QStringLiteral("Készlet ár"), QStringLiteral("Nettó beszerzési ár"),
                         QStringLiteral("Utolsó beszerzési ár"), QStringLiteral("Elábé szerinti ár"),
                         QStringLiteral("Nyilvántartási ár"), QStringLiteral("Egyedi ár 1"),
                         QStringLiteral("Egyedi ár 2"), QStringLiteral("Egyedi ár 3"),
                         QStringLiteral("OnLine költség ár")});
    Keszletar->setCurrentIndex(-1);
    pricesLayout->addWidget(Keszletar);
    top->addWidget(prices);
    layout->addLayout(top);

    LBook = new TSheetView(this);
    LBook->setObjectName(QStringLiteral("LBook"));
    LBook->SetBook(book_.get());
    layout->addWidget(LBook, 1);

    BtnFeldolg = Button(this, "BtnFeldolg", QStringLiteral("Beolvasás"));
    BtnRendben1 = Button(this, "BtnRendben1", QStringLiteral("Kiírás"));
    XButton1 = Button(this, "XButton1", QStringLiteral("Értékek"));
    BtnKonyvel = Button(this, "BtnKonyvel", QStringLiteral("&Feldolgozás"));
    BtnKonyvel->SetHotKey(Qt::Key_F10);
    BtnPardon1 = Button(this, "BtnPardon1", QStringLiteral("&Pardon"));
    layout->addLayout(CentredButtonRow({BtnFeldolg, BtnRendben1, XButton1, BtnKonyvel, BtnPardon1}));
    connect(BtnFeldolg, &QPushButton::clicked, this, &TLeltarNyitoForm::BtnFeldolgClick);
    connect(BtnRendben1, &QPushButton::clicked, this, &TLeltarNyitoForm::BtnRendben1Click);
    connect(XButton1, &QPushButton::clicked, this, &TLeltarNyitoForm::XButton1Click);
    connect(BtnKonyvel, &QPushButton::clicked, this, &TLeltarNyitoForm::BtnKonyvelClick);
    connect(BtnPardon1, &QPushButton::clicked, this, &QDialog::close);
    resize(900, 600);
}

TLeltarNyitoForm::~TLeltarNyitoForm()
{
    LBook->SetBook(nullptr);
}

bool TLeltarNyitoForm::ReadWorkbook(const QString& path)
{
    try {
        book_->Read(path);
    } catch (const EBorvikaException& e) {
        PrfStd().Alert(e.Message());
        return false;
    }
    path_ = path;
    LBook->viewport()->update();
    return true;
}

void TLeltarNyitoForm::BtnFeldolgClick()
{
    if (const QString path = ChooseWorkbook(this); !path.isEmpty())
        ReadWorkbook(path);
}

void TLeltarNyitoForm::BtnRendben1Click()
{
    QString path = path_;
    int fileType = SheetFileNative;
    if (!TSheetView::SaveFileDlg(this, QStringLiteral("Kiírás"), path, fileType))
        return;
    try {
        book_->Write(path, fileType);
        path_ = path;
    } catch (const EBorvikaException& e) {
        PrfStd().Alert(e.Message());
    }
}

void TLeltarNyitoForm::XButton1Click()
{
    if (Keszletar->currentIndex() < 0) {
        PrfStd().Alert(Tr(QStringLiteral("rsNoneAr=Nincs árkategória kiválasztva")));
        return;
    }
    try {
        vouchers::FillBookArticlePrices(*book_, man_->Specar(), Keszletar->currentIndex(), man_->Onkltg(),
                                        BusinessYear().YearEndDate());
    } catch (const EBorvikaException& e) {
        PrfStd().Alert(e.Message());
    }
    LBook->viewport()->update();
}

void TLeltarNyitoForm::BtnKonyvelClick()
{
    TStockTaking chosen;
    if (!lastYear_.Chosen(XLVLeltar, chosen)) {
        PrfStd().Alert(Tr(QStringLiteral("rsNoLeltarActive=Nincs leltár kijelölve")));
        return;
    }
    const TOpeningRun run = PostOpeningStock(*book_, *man_, *lastYear_.Man().Lkeszl(),
                                             vouchers::TVoucherSettings::Current(), chosen.Number, OpeningDay());
    if (!run.Failure.isEmpty()) {
        if (!run.Reported)
            PrfStd().Alert(run.Failure);
        return;
    }
    PrfStd().Alert(Tr(QStringLiteral("rsNyitoKesz=Nyitó bizonylat kész")));
}

QWidget* CreateLeltarNyitoForm(QWidget* owner)
{
    // Refused: the owner, as for a code that opens no window.
    if (!TLastYearStockTakings().OfferOrRefuse())
        return owner;
    return new TLeltarNyitoForm(owner ? owner->window() : nullptr);
}

} // namespace stocktaking
