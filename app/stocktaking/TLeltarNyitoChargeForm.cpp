#include "app/stocktaking/TLeltarNyitoChargeForm.h"

#include "app/stocktaking/LastYearStockTakings.h"
#include "app/stocktaking/rules/StocktakingValues.h"
#include "base/containers/ButtonRow.h"
#include "base/containers/TBorvikaHeader.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TRst.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetview/TSheetView.h"
#include "base/tables/TTopMan.h"

#include <QComboBox>
#include <QGroupBox>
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

TLeltarNyitoChargeForm::TLeltarNyitoChargeForm(QWidget* owner)
    : QDialog(owner), man_(std::make_unique<TTopMan>()), book_(std::make_unique<TF1Book6>())
{
    setObjectName(QStringLiteral("LeltarNyitoChargeForm"));
    setWindowTitle(QStringLiteral("Nyitó értékek charge szerint"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new TBorvikaHeader(this));
    auto* prices = new QGroupBox(QStringLiteral("Ármezô kiválasztás"), this);
    auto* pricesLayout = new QVBoxLayout(prices);
    Keszletar = new QComboBox(prices);
    Keszletar->setObjectName(QStringLiteral("Keszletar"));
    Keszletar->addItems({QStringLiteral("Készlet ár"), QStringLiteral("Nettó beszerzési ár"),
                         QStringLiteral("Utolsó beszerzési ár"), QStringLiteral("Elábé szerinti ár"),
                         QStringLiteral("Nyilvántartási ár"), QStringLiteral("Egyedi ár 1"),
                         QStringLiteral("Egyedi ár 2"), QStringLiteral("Egyedi ár 3")});
    Keszletar->setCurrentIndex(-1);
    pricesLayout->addWidget(Keszletar);
    layout->addWidget(prices);
    LBook = new TSheetView(this);
    LBook->setObjectName(QStringLiteral("LBook"));
    LBook->SetBook(book_.get());
    layout->addWidget(LBook, 1);

    BtnFeldolg = Button(this, "BtnFeldolg", QStringLiteral("Beolvasás"));
    BtnKonyvel = Button(this, "BtnKonyvel", QStringLiteral("&Feldolgozás"));
    BtnKonyvel->SetHotKey(Qt::Key_F10);
    BtnPardon1 = Button(this, "BtnPardon1", QStringLiteral("&Pardon"));
    layout->addLayout(CentredButtonRow({BtnFeldolg, BtnKonyvel, BtnPardon1}));
    connect(BtnFeldolg, &QPushButton::clicked, this, &TLeltarNyitoChargeForm::BtnFeldolgClick);
    connect(BtnKonyvel, &QPushButton::clicked, this, &TLeltarNyitoChargeForm::BtnKonyvelClick);
    connect(BtnPardon1, &QPushButton::clicked, this, &QDialog::close);
    resize(800, 560);
}

TLeltarNyitoChargeForm::~TLeltarNyitoChargeForm()
{
    LBook->SetBook(nullptr);
}

bool TLeltarNyitoChargeForm::ReadWorkbook(const QString& path)
{
    try {
        book_->Read(path);
    } catch (const EBorvikaException& e) {
        PrfStd().Alert(e.Message());
        return false;
    }
    LBook->viewport()->update();
    return true;
}

void TLeltarNyitoChargeForm::BtnFeldolgClick()
{
    if (const QString path = ChooseWorkbook(this); !path.isEmpty())
        ReadWorkbook(path);
}

void TLeltarNyitoChargeForm::BtnKonyvelClick()
{
    if (Keszletar->currentIndex() < 0)
        return;
    const TValueRun run =
        PostChargeValues(*book_, *man_->Bizmin(), *man_->Biztet(), *man_->Specar(), Keszletar->currentIndex());
    if (!run.Failure.isEmpty())
        PrfStd().Alert(run.Failure);
    else if (!run.Unpriced.isEmpty())
        PrfStd().Alert(QStringLiteral("Nincs ár a cikkhez, értéke nem változott"), run.Unpriced.join(QStringLiteral(", ")));
}

QWidget* CreateLeltarNyitoChargeForm(QWidget* owner)
{
    return new TLeltarNyitoChargeForm(owner ? owner->window() : nullptr);
}

} // namespace stocktaking
