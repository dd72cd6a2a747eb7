#include "base/settings/TParamIni.h"

#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/helpers/DateHelpers.h"
#include "base/params/ParamTable.h"
#include "base/records/TTopFile.h"
#include "base/tables/OwnCompany.h"

#include <QFileInfo>

#include <limits>
#include <memory>

namespace {

const QByteArray RefuseKey = QByteArrayLiteral("REFUSE  ");

QString ChosenParamFile()
{
    const QString path = ParamFileName(PrgIni().DataDir, QStringLiteral("PARAM"));
    if (!QFileInfo::exists(path))
        throw EBorvikaException(Tr("rsFileNotExist=Az állomány nem található (2)") + u' ' + path);
    return path;
}

QByteArray Fixed(const QString& text, int width)
{
    return ToCp1250(text).left(width).leftJustified(width, ' ');
}

QString WithoutComment(const QString& line)
{
    const qsizetype bar = line.indexOf(u'|');
    return (bar < 0 ? line : line.left(bar)).trimmed();
}

long long InRange(const QString& text, long long maximum)
{
    const long long number = text.trimmed().toLongLong();
    if (number < 0 || number > maximum)
        throw Exception(Tr("rsRangeError=Tartományon kívüli érték: %1").arg(text.trimmed()));
    return number;
}

std::unique_ptr<TParamIni>& Instance()
{
    static std::unique_ptr<TParamIni> instance;
    return instance;
}

} // namespace

TParamIni::TParamIni()
    : TllIni(ChosenParamFile(), true)
{
    Reload();
}

void TParamIni::Reload()
{
    Open(ChosenParamFile());
    documentStatuses_.reset();
    LoadWasteFees();
    LoadProductFees();
    LoadTransportRules();
    LoadNoDispoDatePartners();
}

void TParamIni::LoadWasteFees()
{
    WasteFees.clear();
    QStringList lines;
    ReadSection(QStringLiteral("HULLADEKDIJ"), lines);
    for (const QString& line : lines) {
        const QString value = GetValuePart(line);
        const QStringList items = value.split(u';');
        if (items.value(0).trimmed().isEmpty())
            continue;
        WasteFees.append({TextToDate(items.value(0)), TextToDate(items.value(1)), PrfStd().StrToNum(items.value(2))});
    }
}

void TParamIni::LoadProductFees()
{
    ProductFees.clear();
    FeeGroupField = 0;
    QStringList lines;
    ReadSection(QStringLiteral("TERMEKDIJ"), lines);
    for (const QString& line : lines) {
        const QString key = GetKeyPart(line);
        if (key.isEmpty())
            continue;
        if (key == QStringLiteral("GYUJTOKOD"))
            FeeGroupField = PrfStd().ValInt(GetValuePart(line));
        else
            ProductFees.insert(Fixed(key, 8), PrfStd().StrToNum(GetValuePart(line)));
    }
}

void TParamIni::LoadTransportRules()
{
    TransportRules.clear();
    PartnerCompanies.clear();
    QStringList lines;
    ReadSection(QStringLiteral("BIZTRANSPORT"), lines);
    for (const QString& line : lines) {
        const QString text = WithoutComment(line);
        const qsizetype equals = text.indexOf(u'=');
        if (equals < 0)
            continue;
        const QStringList f = text.mid(equals + 1).split(u',');
        TransportRules.append({Fixed(f.value(0), 8), Fixed(f.value(1), 8), std::uint8_t(InRange(f.value(2), 255)),
                               std::uint8_t(InRange(f.value(3), 255)), Fixed(f.value(4), 6), Fixed(f.value(5), 6),
                               std::uint16_t(InRange(f.value(6), 65535))});
    }
    ReadSection(QStringLiteral("PARTNER_CEG"), lines);
    for (const QString& line : lines) {
        const QString text = WithoutComment(line);
        const qsizetype equals = text.indexOf(u'=');
        if (equals < 0)
            continue;
        const QString value = text.mid(equals + 1);
        const qsizetype comma = value.indexOf(u',');
        PartnerCompanies.insert(Fixed(value.left(comma), 6), Fixed(comma < 0 ? QString() : value.mid(comma + 1), 8));
    }
}

void TParamIni::LoadNoDispoDatePartners()
{
    NoDispoDatePartners.clear();
    QStringList lines;
    ReadSection(QStringLiteral("NOPARTNERDISZPODATE"), lines);
    for (const QString& line : lines) {
        const qsizetype bar = line.indexOf(u'|');
        NoDispoDatePartners << (bar < 0 ? line : line.left(bar));
    }
}

double TParamIni::CalcProductFee(TTopFile& articles, TTopFile& partners, TDateTime date,
                                 const QByteArray& partner, const QByteArray& article) const
{
    const QByteArray code = partner.left(6).leftJustified(6, ' ');
    if (code == Sysr().ugyf.leftJustified(6, ' '))
        return 0;
    QByteArray record(383, '\0');
    QByteArray key = code;
    partners.DataLen = std::uint16_t(record.size());
    if (!partners.btrv(5, record.data(), 0, key.data()))
        return 0;
    if (FromCp1250(record.mid(343, 2)) == OwnCountryCode())
        return 0;
    return ProductFeeRate(articles, article, date);
}

double TParamIni::ProductFeeRate(TTopFile& articles, const QByteArray& article, TDateTime date) const
{
    const QByteArray code = article.left(8).leftJustified(8, ' ');
    double rate = -1;
    if (ProductFees.contains(code)) {
        rate = ProductFees.value(code);
    } else if (FeeGroupField >= 1 && FeeGroupField <= 3) {
        QByteArray record(217, '\0');
        QByteArray key = code;
        articles.DataLen = std::uint16_t(record.size());
        if (articles.btrv(5, record.data(), 0, key.data())) {
            const QByteArray group = record.mid(79 + 8 * (FeeGroupField - 1), 8).trimmed();
            const QByteArray groupKey = group.leftJustified(8, ' ');
            if (!group.isEmpty() && ProductFees.contains(groupKey))
                rate = ProductFees.value(groupKey);
        }
    }
    if (rate > 0)
        return rate;
    return rate < 0 ? 0 : WasteFee(date);
}

double TParamIni::WasteFee(TDateTime date) const
{
    const double day = std::floor(date);
    double fee = 0;
    for (const TWasteFee& entry : WasteFees)
        if (entry.From <= day && (entry.To == 0 || entry.To >= day))
            fee = entry.Fee;
    return fee;
}

QByteArray TParamIni::PartnerCompany(const QByteArray& partner) const
{
    return PartnerCompanies.value(partner.left(6).leftJustified(6, ' '), QByteArray(8, ' '));
}

std::optional<TParamIni::TTransportRule> TParamIni::FindTransportRule(std::uint8_t kind, const QByteArray& partner) const
{
    const TPrgIni& settings = PrgIni();
    QString below = settings.DataDir.mid(settings.RootDir.size());
    while (below.endsWith(u'/') || below.endsWith(u'\\'))
        below.chop(1);
    const QByteArray source = Fixed(below.toUpper(), 8);
    const QByteArray target = PartnerCompany(partner);
    for (const TTransportRule& rule : TransportRules)
        if (rule.Source == source && rule.Target == target && rule.Kind == kind)
            return rule;
    return std::nullopt;
}

bool TParamIni::IsNoDispoDatePartner(const QByteArray& partner) const
{
    const QString code = FromCp1250(partner).trimmed();
    for (const QString& line : NoDispoDatePartners)
        if (line.trimmed() == code)
            return true;
    return false;
}

const QStringList& TParamIni::DocumentStatuses()
{
    if (!documentStatuses_) {
        QStringList lines;
        ReadSection(QStringLiteral("Dokumentumkezelés felhasználói státuszok"), lines);
        documentStatuses_ = lines;
    }
    return *documentStatuses_;
}

QByteArray TParamIni::AgriField(const char* key) const
{
    return Fixed(ReadString(QStringLiteral("MEZOGAZDASAGI DOKUMENTUMOK"), QString::fromLatin1(key), QString()), 3);
}

QByteArray TParamIni::AgriTaxIdField() const { return AgriField("adoazonosito"); }
QByteArray TParamIni::AgriProducerCardDateField() const { return AgriField("ostermdate"); }
QByteArray TParamIni::AgriProducerCardField() const { return AgriField("ostermig"); }
QByteArray TParamIni::AgriRegNumberField() const { return AgriField("regszam"); }
QByteArray TParamIni::AgriEntrepreneurCardField() const { return AgriField("vallalkig"); }
QByteArray TParamIni::AgriGreenBookField() const { return AgriField("zoldkonyv"); }

TParamIni& ParamIni()
{
    if (!Instance())
        Instance() = std::make_unique<TParamIni>();
    return *Instance();
}

void FreeParamIni()
{
    Instance().reset();
}
