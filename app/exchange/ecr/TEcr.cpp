#include "app/exchange/ecr/TEcr.h"

#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/plugins/PluginInterface.h"
#include "base/plugins/PluginLibrary.h"
#include "base/settings/Tert.h"

#include <QDateTime>
#include <QLocale>
#include <QMetaObject>
#include <QPointer>

#include <algorithm>

namespace exchange {

namespace {

QString Shortest(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

} // namespace

struct TEcr::TDriver {
    UgyvEcrOpen open = nullptr;
    UgyvEcrClose close = nullptr;
    UgyvEcrPrintText printText = nullptr;
    UgyvEcrTotal total = nullptr;
    UgyvEcrSell sell = nullptr;
    UgyvEcrSell giveBack = nullptr;
    UgyvEcrKeyPress keyPress = nullptr;
    UgyvEcrKeyPos keyPos = nullptr;
};

TEcr::TEcr(QObject* owner, bool logging)
    : QObject(owner), library_(std::make_unique<TPluginLibrary>(QStringLiteral("samdrv.dll"))),
      driver_(std::make_unique<TDriver>())
{
    if (!library_->Loaded())
        return;
    driver_->open = library_->Resolve<UgyvEcrOpen>("EcrOpen");
    driver_->close = library_->Resolve<UgyvEcrClose>("EcrClose");
    driver_->printText = library_->Resolve<UgyvEcrPrintText>("Ecr_PrintText");
    driver_->total = library_->Resolve<UgyvEcrTotal>("Ecr_Total");
    driver_->sell = library_->Resolve<UgyvEcrSell>("Ecr_Sell_Dpt");
    driver_->giveBack = library_->Resolve<UgyvEcrSell>("Ecr_Ret_Dpt");
    driver_->keyPress = library_->Resolve<UgyvEcrKeyPress>("SendEcr_KeyPress");
    driver_->keyPos = library_->Resolve<UgyvEcrKeyPos>("GetEcr_KeyPos");
    if (logging) {
        // Appended, made when missing; one that cannot be opened turns the
        // log off, said once.
        log_.setFileName(PrgIni().DataDir + QStringLiteral("Penztar.log"));
        logging_ = log_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
        if (!logging_)
            PrfStd().Alert(Tr(QStringLiteral("rsEcrLogError=A pénztárgép naplója nem nyitható meg, a naplózás kimarad: %1"))
                               .arg(log_.fileName()));
        Log(QStringLiteral(" EcrOpen"));
    }
    open_ = true;
    if (driver_->open && !driver_->open(Ert().pgport, 1, Ert().pgtipus, &TEcr::OnDriverEvent, this))
        PrfStd().MessageBox(Tr(QStringLiteral("rsComOpenError=Soros vonal nyitás hiba!")), mtError, mbOK, 0);
}

TEcr::~TEcr()
{
    CloseEcr();
}

bool TEcr::Loaded() const
{
    return library_->Loaded();
}

void TEcr::OnDriverEvent(void* context, int code)
{
    // The driver's thread: the window thread handles it, while the link lives.
    QPointer<TEcr> link(static_cast<TEcr*>(context));
    QMetaObject::invokeMethod(
        link.data(), [link, code] { if (link) link->DriverEvent(code); }, Qt::QueuedConnection);
}

void TEcr::DriverEvent(int code)
{
    if (code != UGYV_ECR_EVENT_ERROR)
        return;
    Log(QStringLiteral(" ECR EVNT_ERROR"));
    PrfStd().Alert(QStringLiteral("ECR EVNT_ERROR"), QString(), true);
}

void TEcr::Log(const QString& text)
{
    if (!logging_)
        return;
    log_.write(ToCp1250(QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat) + text + u'\n'));
    log_.flush();
}

void TEcr::CloseEcr()
{
    if (!open_)
        return;
    open_ = false;
    Log(QStringLiteral(" EcrClose"));
    if (driver_->close)
        driver_->close();
    log_.close();
    logging_ = false;
}

void TEcr::SendText(const QString& text)
{
    if (!open_ || text.isEmpty())
        return;
    Log(QStringLiteral(" Ecr_PrintText ") + text);
    if (driver_->printText)
        driver_->printText(ToCp1250(text).constData());
}

void TEcr::TotalCash()
{
    if (!open_)
        return;
    Log(QStringLiteral(" Ecr_Total"));
    if (driver_->total)
        driver_->total(1, 0.0);
}

void TEcr::BlockBegin()
{
    if (!open_)
        return;
    Log(QStringLiteral(" SendEcr_KeyPress CLR"));
    if (driver_->keyPress)
        driver_->keyPress(UGYV_ECR_KEY_CLEAR);
}

bool TEcr::Ready()
{
    if (!open_)
        return false;
    if (driver_->keyPress)
        driver_->keyPress(UGYV_ECR_KEY_CLEAR);
    return driver_->keyPos && driver_->keyPos() == 2;
}

bool TEcr::Sell(int department, const QString& name, double quantity, double grossPrice)
{
    if (!open_)
        return false;
    const bool giveBack = quantity * grossPrice < 0;
    Log((giveBack ? QStringLiteral(" Ecr_Ret_Dpt ") : QStringLiteral(" Ecr_Sell_Dpt ")) + Shortest(quantity) + u' '
        + Shortest(grossPrice) + u' ' + QString::number(department) + u' ' + name);
    const UgyvEcrSell call = giveBack ? driver_->giveBack : driver_->sell;
    return call && call(quantity, grossPrice, department, ToCp1250(name).constData()) != 0;
}

int TEcr::Department(int vat)
{
    switch (vat) {
    case 0:
        return Ert().pggyujto0;
    case 15:
        return Ert().pggyujto15;
    case 20:
        return Ert().pggyujto20;
    default:
        return 255;
    }
}

bool TEcr::Print(const QByteArray& number, int count, const vouchers::TItems& items)
{
    if (!open_)
        return false;
    Ready();
    for (int n = 0; n < std::min<int>(count, int(items.size())); ++n) {
        const vouchers::TItemImage& item = items[size_t(n)];
        if (item.tettip == 3)
            continue;
        const double gross = TPrfStdNumbers::RoundTo(double(item.egysegar) * (1 + item.afa / 100.0), Sysr().kpkerekit);
        const QString name = TPrfStdFields::StripAccents(TPrfStdFields::FromDbText(QByteArrayView(item.cikkNev, sizeof item.cikkNev)));
        if (!Sell(Department(item.afa), name, item.menny, gross)) {
            // A receipt short of an item is never totalled.
            BlockBegin();
            const QString refused = Tr(QStringLiteral("rsEcrSellErr=ECR Sell Hiba! Ellenôrizze a vírusirtójának beállításait."));
            const QString open = Tr(QStringLiteral("rsEcrNotClosed=A nyugta nem zárult le"));
            Log(u' ' + refused + u' ' + open);
            PrfStd().Alert(refused, open, true);
            return false;
        }
    }
    SendText(QStringLiteral("BIZ.SZAM: ") + FromCp1250(number));
    TotalCash();
    return true;
}

} // namespace exchange
