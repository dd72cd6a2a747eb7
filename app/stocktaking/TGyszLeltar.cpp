#include "app/stocktaking/TGyszLeltar.h"

#include "app/stocktaking/LastYearStockTakings.h"
#include "app/stocktaking/rules/SerialOpening.h"
#include "app/vouchers/VoucherSettings.h"
#include "base/containers/ButtonRow.h"
#include "base/containers/TBorvikaHeader.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrgIni.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetview/TSheetView.h"
#include "base/tables/TTopMan.h"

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

TGyszLeltar::TGyszLeltar(QWidget* owner)
    : QDialog(owner), man_(std::make_unique<TTopMan>()), book_(std::make_unique<TF1Book6>())
{
    setObjectName(QStringLiteral("GyszLeltar"));
    setWindowTitle(QStringLiteral("Nyitó készlet gyári szám, charge szerint"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new TBorvikaHeader(this));
    LBook = new TSheetView(this);
    LBook->setObjectName(QStringLiteral("LBook"));
    LBook->SetBook(book_.get());
    layout->addWidget(LBook, 1);
    BtnFeldolg = Button(this, "BtnFeldolg", QStringLiteral("Beolvasás"));
    BtnRendben1 = Button(this, "BtnRendben1", QStringLiteral("&Könyvelés"));
    BtnRendben1->SetHotKey(Qt::Key_F10);
    BtnPardon1 = Button(this, "BtnPardon1", QStringLiteral("&Pardon"));
    layout->addLayout(CentredButtonRow({BtnFeldolg, BtnRendben1, BtnPardon1}));
    connect(BtnFeldolg, &QPushButton::clicked, this, &TGyszLeltar::BtnFeldolgClick);
    connect(BtnRendben1, &QPushButton::clicked, this, &TGyszLeltar::BtnRendben1Click);
    connect(BtnPardon1, &QPushButton::clicked, this, &QDialog::close);
    resize(800, 560);
}

TGyszLeltar::~TGyszLeltar()
{
    LBook->SetBook(nullptr);
}

bool TGyszLeltar::ReadWorkbook(const QString& path)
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

void TGyszLeltar::BtnFeldolgClick()
{
    if (const QString path = ChooseWorkbook(this); !path.isEmpty())
        ReadWorkbook(path);
}

void TGyszLeltar::BtnRendben1Click()
{
    // 1 January of the business year.
    const Date3 day{std::uint8_t(PrgIni().Year() % 100), 1, 1};
    const TOpeningRun run = PostSerialOpening(*book_, *man_, vouchers::TVoucherSettings::Current(), day);
    if (!run.Failure.isEmpty() && !run.Reported)
        PrfStd().Alert(run.Failure);
}

QWidget* CreateGyszLeltar(QWidget* owner)
{
    return new TGyszLeltar(owner ? owner->window() : nullptr);
}

} // namespace stocktaking
