#include "app/stocklists/TKeszDiag.h"

#include "app/frames/listings/ListingField.h"
#include "app/frames/listings/TListingForm.h"
#include "app/frames/masterdataform/TRadioGroup.h"
#include "app/stocklists/rules/DiagnosisRun.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/report/TF1Pri.h"
#include "base/settings/ParamReader.h"
#include "base/settings/Tert.h"
#include "base/settings/Tkesz.h"
#include "base/sheet/TF1Book6.h"
#include "base/sheetform/TF1Form.h"
#include "base/tables/TTopMan.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace stocklists {
namespace {

constexpr int kTextLeft = 6;
constexpr int kNumberGrouped = 12;
constexpr int kGroupChoice = 0;

QDate ToQDate(const PackedDate& date)
{
    return QDate(date.Century * 100 + date.Year, date.Month, date.Day);
}

PackedDate ToPacked(const QDate& date)
{
    return PackedDate{uint8_t(date.year() / 100), uint8_t(date.year() % 100), uint8_t(date.month()),
                      uint8_t(date.day())};
}

QString DateText(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy.MM.dd"));
}

// The ERT keys the stock diagnosis reads on its own.
void ReadDiagnosisKeys(int& groupLevel, bool& allLevels)
{
    const param::TLoadedTable table(PrgIni().DataDir, QStringLiteral("ERT"));
    uint8_t level = 1, explodeAll = 1;
    param::Read(QStringLiteral("diagcsop"), level);
    param::Read(QStringLiteral("diagtip"), explodeAll);
    groupLevel = level >= 1 && level <= 3 ? level : 1;
    allLevels = explodeAll != 0;
}

} // namespace

TKeszDiag::TKeszDiag(QWidget* owner) : QWidget(owner, Qt::Window), man_(new TTopMan(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("KeszDiag"));
    setWindowTitle(QStringLiteral("Készlet diagnózis"));
    PrfStd().ReadTextLinesDyn(QStringLiteral("keszv16"), texts_);
    auto* layout = new QVBoxLayout(this);
    CikkTip = new TRadioGroup(QStringLiteral("&Típus választás"),
                              {QStringLiteral("Cikkcsoport"), QStringLiteral("Cikk")}, this, false);
    CikkTip->setObjectName(QStringLiteral("CikkTip"));
    CikkTip->SetItemIndex(kGroupChoice);
    layout->addWidget(CikkTip);
    const int year = PrgIni().Year();
    Kezdetek = MakeListingField(this, "Kezdetek", QStringLiteral("A múlt:"), 10, true);
    Kezdetek->SetDate(ToPacked(QDate(year, 1, 1)));
    layout->addWidget(Kezdetek);
    DatIg = MakeListingField(this, "DatIg", QStringLiteral("Dátum:"), 10, true);
    DatIg->SetDate(ToPacked(QDate(year, 12, 31)));
    DatIg->OnExit = [this](TCustomSuperIO*) { return ToQDate(DatIg->GetDate()) >= QDate::currentDate(); };
    layout->addWidget(DatIg);
    Cikk = MakeListingField(this, "Cikk", QStringLiteral("Cikk/Cikkcsoport:"), 8, false);
    layout->addWidget(Cikk);
    Rendeltip = new TRadioGroup(QStringLiteral("A &beszerzés értelmezése"),
                                {QStringLiteral("Visszaigazolt rendelés"), QStringLiteral("Összes rendelés")}, this,
                                false);
    Rendeltip->setObjectName(QStringLiteral("Rendeltip"));
    Rendeltip->SetItemIndex(0);
    layout->addWidget(Rendeltip);
    auto* buttons = new QHBoxLayout;
    BtnFeldolgozas = new TBtnRendben(this);
    BtnFeldolgozas->setObjectName(QStringLiteral("BtnFeldolgozas"));
    BtnFeldolgozas->setText(QStringLiteral("&Feldolgozás"));
    BtnPardon = new TBtnPardon(this);
    buttons->addWidget(BtnFeldolgozas);
    buttons->addWidget(BtnPardon);
    layout->addLayout(buttons);
    connect(BtnFeldolgozas, &QPushButton::clicked, this, [this] { Run(); });
    connect(BtnPardon, &QPushButton::clicked, this, &QWidget::close);
    resize(420, 300);
    LoadFormPlacement(this);
}

TKeszDiag::~TKeszDiag()
{
    SaveFormPlacement(this);
}

TF1Form* TKeszDiag::Run()
{
    TDiagnosisParams params;
    const QString code = Cikk->Text().trimmed();
    params.Selection = code.isEmpty()                          ? TDiagnosisSelection::AllStocked
                       : CikkTip->ItemIndex() == kGroupChoice ? TDiagnosisSelection::Group
                                                               : TDiagnosisSelection::Article;
    params.Code = code;
    params.Past = ToQDate(Kezdetek->GetDate());
    params.Today = QDate::currentDate();
    params.Until = ToQDate(DatIg->GetDate());
    params.TourKind = Kesz().igenytip;
    params.RequirementTypes = Ert().termagkiad;
    params.ReceiptSource = Ert().rendeltdat;
    params.ConfirmedEvent = Ert().rendelvisz;
    const bool allOrders = Rendeltip->ItemIndex() == 1;
    ReadDiagnosisKeys(params.GroupLevel, params.AllLevels);

    auto* viewer = new TF1Form(this, false);
    viewer->setWindowTitle(windowTitle());
    const bool tooMany = TooManyDiagnosisDays(params.Today, params.Until);
    std::vector<TDiagnosisArticle> articles;
    QStringList messages;
    if (tooMany) {
        PrfStd().Alert(Tr(QStringLiteral("rsTulSok=Túl sok")));
    } else {
        try {
            articles = RunDiagnosis(*man_, params, messages);
        } catch (const Exception& error) {
            PrfStd().Alert(error.Message());
        }
    }
    for (const QString& message : messages)
        PrfStd().Alert(message);

    const int decimals = Sysr().kpmenytiz;
    TF1Pri pri(viewer->F1Book(), {}, texts_.value(2, QStringLiteral("8,30,12,12,12,12,12")),
               listings::CurrentListingOptions().pageFeed);
    pri.SheetName = QStringLiteral("NOT");  // the sheets are named by their day
    pri.OnNewPage = [&] {
        pri.WritePageHeader(texts_.value(0) + QStringLiteral(" (") + texts_.value(5) + u')',
                            QStringLiteral("KESZ16"));
        pri.StyleInfoRows(1, pri.ColCount, pri.Book->Row(), 1);
        pri.WriteCell(1, texts_.value(3) + DateText(params.Today) + QStringLiteral(" - ") + DateText(params.Until),
                      kTextLeft);
        pri.NewLine();
        pri.StyleColumnHeader(1, pri.ColCount, pri.Book->Row(), 1);
        pri.WriteRow(1, texts_.value(1), QStringLiteral("ccccccc"));
        pri.NewLine();
    };
    // A sheet per day; the forecast of an article runs over the sheets.
    std::vector<std::vector<TDayForecast>> forecasts;
    for (const TDiagnosisArticle& article : articles)
        forecasts.push_back(ForecastDays(article.FreeStock, article.Days, allOrders));
    const int days = tooMany ? 1 : int(params.Today.daysTo(params.Until)) + 1;
    for (int day = 0; day < days; ++day) {
        pri.NewPage(day > 0);
        pri.SetSheetName(pri.Book->Sheet(), DateText(params.Today.addDays(day)));
        for (size_t a = 0; a < articles.size(); ++a) {
            const TDayForecast& figures = forecasts[a][size_t(day)];
            pri.WriteCell(1, QString::fromLatin1(articles[a].Code).trimmed(), kTextLeft);
            pri.WriteCell(2, articles[a].Name, kTextLeft);
            pri.WriteFloat(3, decimals, figures.Opening, kNumberGrouped);
            pri.WriteFloat(4, decimals, figures.Requirement, kNumberGrouped);
            const TDayFigures& receipts = articles[a].Days[size_t(day)];
            pri.WriteFloat(5, decimals, receipts.Confirmed, kNumberGrouped);
            pri.WriteFloat(6, decimals, receipts.All, kNumberGrouped);
            pri.WriteFloat(7, decimals, figures.Closing, kNumberGrouped);
            pri.NewLine();
        }
    }
    viewer->show();
    return viewer;
}

QWidget* CreateKeszDiag(QWidget* owner)
{
    return new TKeszDiag(owner ? owner->window() : nullptr);
}

} // namespace stocklists
