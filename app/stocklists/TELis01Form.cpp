#include "app/stocklists/TELis01Form.h"

#include "app/ledger/ListingFields.h"
#include "app/stocklists/TurnoverSheet.h"
#include "base/containers/TProcessBar.h"
#include "base/containers/TXCheckGroup.h"
#include "base/controls/TSuperIO.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/params/ParamTable.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include <cstring>

namespace stocklists {

namespace {

constexpr int kDetailed = 0;  // the switch "&Részletes lista"

QByteArray Code(const TSuperIO* field)
{
    return ToCp1250(field->Text().trimmed());
}

} // namespace

TELis01Form::TELis01Form(QWidget* owner)
    : TListingForm(owner, QStringLiteral("ELis01Form"), QStringLiteral("Áruforgalmi elemzés"), QStringLiteral("ELIS01"),
                   {QStringLiteral("&Részletes lista")}, false)
{
    man_ = new TTopMan(this);
    Munkaszam = MakeListingField(ParamGroup, "munkaszam", QStringLiteral("Munkaszám:"), 12, false);
    ParamLayout->addWidget(Munkaszam);
    Cikktol = MakeListingField(ParamGroup, "cikktol", QStringLiteral("Cikkszám:"), 8, false);
    Cikkig = MakeListingField(ParamGroup, "cikkig", QString(), 8, false);
    ParamLayout->addWidget(ledger::ListingRow(ParamGroup, {Cikktol, new QLabel(QStringLiteral("-tól"), ParamGroup),
                                                           Cikkig, new QLabel(QStringLiteral("-ig"), ParamGroup)}));
    for (TSuperIO* field : {Cikktol, Cikkig})
        field->OnExit = [this, field](TCustomSuperIO*) { return ArticleAccepted(field); };
    ParamLayout->addWidget(ledger::MakePeriodFields(ParamGroup, "TolDat", "IgDat", TolDat, IgDat));

    Mozgaspar = new QComboBox(ParamGroup);
    Mozgaspar->setObjectName(QStringLiteral("mozgaspar"));
    auto* variantLabel = new QLabel(QStringLiteral("&Mozgáskód:"), ParamGroup);
    variantLabel->setBuddy(Mozgaspar);
    ParamLayout->addWidget(ledger::ListingRow(ParamGroup, {variantLabel, Mozgaspar}));
    Mkodok = new QListWidget(ParamGroup);
    Mkodok->setObjectName(QStringLiteral("mkodok"));
    Mkodok->setSortingEnabled(true);
    Mkodok->setFocusPolicy(Qt::NoFocus);
    ParamLayout->addWidget(new QLabel(QStringLiteral("Kijelölt mozgások"), ParamGroup));
    ParamLayout->addWidget(Mkodok);

    variants_ = ListTurnoverVariants(PrgIni().DataDir);
    for (const TTurnoverVariant& variant : variants_)
        Mozgaspar->addItem(variant.Title);
    // Without a variant the window still opens; the codes stay empty.
    if (variants_.empty())
        PrfStd().Alert(Tr(QStringLiteral("rsMissing=Paraméter hiányzik")), QStringLiteral("ELIS01??.PAR"));
    else
        LoadVariant(0);
    connect(Mozgaspar, &QComboBox::currentIndexChanged, this, &TELis01Form::LoadVariant);
    ProcessBar->SetInfoCaption(QStringLiteral("Cikk:"));
    resize(600, 520);
    Munkaszam->setFocus();
}

TELis01Form::~TELis01Form() = default;

void TELis01Form::LoadVariant(int index)
{
    if (index < 0 || index >= int(variants_.size()))
        return;
    const QString path = QDir(PrgIni().DataDir).filePath(variants_[size_t(index)].FileName);
    std::vector<TMovementEntry> entries;
    if (!ReadTurnoverVariant(path, *man_->Mozgas(), entries, signs_)) {
        PrfStd().Alert(Tr(QStringLiteral("rsOpenerror=Nyitás hiba")), path);
        return;
    }
    Mkodok->clear();
    for (const TMovementEntry& entry : entries)
        Mkodok->addItem(entry.Text);
}

bool TELis01Form::ArticleAccepted(TSuperIO* field)
{
    const QByteArray code = Code(field);
    if (code.isEmpty())
        return true;
    schema::CTORZS_Record article{};
    uint8_t key[255] = {};
    std::memcpy(key, code.leftJustified(8, ' ', true).constData(), 8);
    const bool found = man_->Ctorzs()->btrv(engine::op::kGetEqual, &article, 0, key);
    if (!found || article.stat == 0) {
        PrfStd().Alert(Tr(found ? QStringLiteral("rsErvenytelen=Érvénytelen")
                                : QStringLiteral("rsNocikk=A cikk hiányzik a törzsből")),
                       field->Text().trimmed());
        field->SetText(QString());
    }
    return true;
}

std::unique_ptr<listings::TListingWork> TELis01Form::PrepareRun()
{
    if (!QFile::exists(ParamFileName(PrgIni().DataDir, QStringLiteral("PARAM")))) {
        PrfStd().Alert(Tr(QStringLiteral("rsParamini=A param.ini hiányzik")));
        return nullptr;
    }
    TTurnoverSheetParams params;
    TTurnoverParams& run = params.run;
    for (int type : {0, 1, 2, 3, 4, 5, 6, 7, 8, 12, 13, 14})
        run.VoucherTypes.set(size_t(type));
    run.MovementSigns = signs_;
    run.JobNumber = Code(Munkaszam);
    run.JobRule = 4;
    run.ArticleRule = 4;
    run.ArticleFrom = Code(Cikktol);
    run.ArticleTo = Code(Cikkig);
    run.From = TolDat->GetDate();
    run.To = IgDat->GetDate();
    // The rate of the supplier's price: of the last day of the year.
    run.RateDate = PackedDate{run.To.Century, run.To.Year, 12, 31};
    params.detailed = CheckGroup->GetChecked(kDetailed);
    params.texts = ListTexts;
    run.SpecialPriceNumber = PrepareSpecialPriceColumn(params.texts);
    params.quantityDecimals = Sysr().kpmenytiz;
    return std::make_unique<TTurnoverSheet>(std::move(params));
}

QWidget* CreateELis01Form(QWidget* owner)
{
    return new TELis01Form(owner ? owner->window() : nullptr);
}

} // namespace stocklists
