#include "app/exchange/edi/TEdi.h"

#include "app/vouchers/VoucherTexts.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "base/userfields/TCtkiegx.h"
#include "engine/btrcall.h"
#include "schema/records/BIZTET.h"
#include "schema/records/CTORZS.h"
#include "schema/records/EDIMSK.h"
#include "schema/records/EDIUSE.h"
#include "schema/records/SZALIT.h"
#include "schema/records/UGYFEL.h"
#include "schema/records/VEVOKX.h"

#include <QStringList>

#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

namespace exchange {

namespace op = engine::op;

namespace {

constexpr int kReadOnly = -2;

template <typename Record>
bool ReadEqual(TTopFile* file, uint8_t keyNum, const void* key, size_t keyLength, Record& record)
{
    uint8_t buffer[255] = {};
    std::memcpy(buffer, key, keyLength);
    return file->btrv(op::kGetEqual, &record, keyNum, buffer);
}

template <size_t N>
QString Text(const char (&field)[N])
{
    return TPrfStdFields::FromDbText(QByteArrayView(field, qsizetype(N)));
}

// Century, year, month and day, two digits each.
QString EightDigits(int year, int month, int day)
{
    return QStringLiteral("%1%2%3%4")
        .arg(TPrfStdDates::CenturyOf(year), 2, 10, QLatin1Char('0'))
        .arg(year, 2, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'));
}

// The expression is the keyword or a non-empty beginning of it.
bool IsKeyword(const QString& value, QStringView keyword)
{
    return !value.isEmpty() && keyword.startsWith(value);
}

// A zero byte fills with blanks: no NUL goes into a text file.
QChar FillOf(const schema::EDIMSK_Record& field)
{
    return field.tolto == 0 ? QChar(u' ') : FromCp1250(QByteArrayView(&field.tolto, 1)).at(0);
}

} // namespace

// One voucher's evaluation: the header, the current item and what was read
// for it.
class TEdi::TMessage {
public:
    TMessage(TTopMan& tables, const schema::BIZFEJ_Record& header) : tables_(tables), header_(header)
    {
        partnerFound_ = ReadEqual(tables_.Ugyfel(), 0, header_.ugyf, sizeof header_.ugyf, partner_);
    }

    // The item of that number becomes the current one (item 1 the first).
    void ReadItem(int number)
    {
        itemNumber_ = number;
        uint8_t key[13] = {};
        std::memcpy(key, &header_, 12);
        key[12] = uint8_t(number);
        schema::BIZTET_Record item{};
        if (number > 255 || !ReadEqual(tables_.Biztet(), 0, key, sizeof key, item))
            throw EBorvikaException(Tr(QStringLiteral("rsEdiNoItem=Az EDI üzenet nem készült el: a bizonylat %1. tétele nem olvasható (%2)"))
                                        .arg(number)
                                        .arg(Text(header_.bszam)));
        item_ = item;
        supplier_.reset();
        customer_.reset();
        schema::CTORZS_Record article{};
        // The supplier's and customer's records count only for an article on file.
        if (!ReadEqual(tables_.Ctorzs(), 0, item.ckod, sizeof item.ckod, article))
            return;
        uint8_t articlePartner[14];
        std::memcpy(articlePartner, item.ckod, 8);
        std::memcpy(articlePartner + 8, header_.ugyf, 6);
        if (schema::SZALIT_Record s{}; ReadEqual(tables_.Szalit(), 4, articlePartner, sizeof articlePartner, s))
            supplier_ = s;
        if (schema::VEVOKX_Record v{}; ReadEqual(tables_.Vevokx(), 4, articlePartner, sizeof articlePartner, v))
            customer_ = v;
    }

    QString Evaluate(const schema::EDIMSK_Record& field)
    {
        QString value = Text(field.kifejezes);
        const int decimals = field.tizedes;
        if (IsKeyword(value, u"@num"))
            value = QStringLiteral("%1").arg(itemNumber_, 6, 10, QLatin1Char('0'));
        if (IsKeyword(value, u"@iktato"))
            value = QString::number(vouchers::GetVoucherProcessNumber(tables_.Protet(), header_));
        if (IsKeyword(value, u"@ar"))
            value = item_ ? FixedNumber(item_->menny == 0 ? 0 : item_->ertek / item_->menny, decimals) : value;
        if (IsKeyword(value, u"@user"))
            value = Sysr().alairo.trimmed();
        return TableValue(value, decimals);
    }

private:
    // "TABLE(field)": the table's start, any one character, the field up to
    // the first ")". Anything else, or a record not found, stays as written.
    QString TableValue(const QString& value, int decimals)
    {
        static const QStringList tables = {QStringLiteral("BIZFEJ"), QStringLiteral("BIZTET"), QStringLiteral("UGYFEL"),
                                           QStringLiteral("UTKIEG"), QStringLiteral("SZALIT"), QStringLiteral("VEVOKX")};
        for (const QString& table : tables) {
            if (!value.startsWith(table) || value.size() <= table.size() + 1)
                continue;
            const qsizetype close = value.indexOf(u')', table.size() + 1);
            const QString name = value.mid(table.size() + 1, close < 0 ? -1 : close - table.size() - 1);
            const std::optional<QString> found = FieldValue(table, name, decimals);
            return found ? *found : value;
        }
        return value;
    }

    std::optional<QString> FieldValue(const QString& table, const QString& name, int decimals)
    {
        if (table == u"BIZFEJ") {
            if (name == u"bdatum")
                return EightDigits(header_.bdatum[0], header_.bdatum[1], header_.bdatum[2]);
            if (name == u"bszam")
                return Text(header_.bszam);
            if (name == u"hszam")
                return Text(header_.hszam);
            if (name == u"iktat")
                return QString::number(header_.iktszam);
            return std::nullopt;
        }
        if (table == u"BIZTET") {
            if (!item_)
                return std::nullopt;
            if (name == u"tdatum")
                return EightDigits(item_->tdatum[1], item_->tdatum[2], item_->tdatum[3]);
            if (name == u"meny")
                return FixedNumber(item_->menny, decimals);
            if (name == u"ertek")
                return FixedNumber(item_->ertek, decimals);
            if (name == u"mee")
                return Text(item_->me);
            return std::nullopt;
        }
        if (table == u"UGYFEL") {
            if (!partnerFound_)
                return std::nullopt;
            if (name == u"nev")
                return Text(partner_.nev);
            if (name == u"cim")
                return Text(partner_.utca);
            if (name == u"irsz")
                return QString::number(partner_.irsz);
            if (name == u"ediazon")
                return QString::number(std::llround(partner_.ediazon));
            return std::nullopt;
        }
        if (table == u"UTKIEG") {
            if (!name.startsWith(QLatin1String("V.")) || !partnerFound_)
                return std::nullopt;
            if (!partnerFields_)
                partnerFields_ = std::make_unique<TCtkiegx>(tables_.Utkieg(), nullptr);
            return partnerFields_->GetFieldTextByCode(header_.ugyf, ToCp1250(name.mid(2, 3)));
        }
        if (table == u"SZALIT") {
            if (name == u"szkod" && supplier_)
                return Text(supplier_->szkod);
            return std::nullopt;
        }
        if (!customer_)
            return std::nullopt;
        if (name == u"vkod")
            return Text(customer_->szkod);
        if (name == u"vnev")
            return Text(customer_->sznev);
        if (name == u"ar")
            return FixedNumber(customer_->direct, decimals);
        return std::nullopt;
    }

    TTopMan& tables_;
    const schema::BIZFEJ_Record& header_;
    schema::UGYFEL_Record partner_{};
    bool partnerFound_ = false;
    int itemNumber_ = 0;
    std::optional<schema::BIZTET_Record> item_;
    std::optional<schema::SZALIT_Record> supplier_;
    std::optional<schema::VEVOKX_Record> customer_;
    std::unique_ptr<TCtkiegx> partnerFields_;
};

TEdi::TEdi(TTopMan& tables)
    : tables_(tables),
      masks_(std::make_unique<TTopFile>(QStringLiteral("program"), QStringLiteral("EDIMSK.BDT"), kReadOnly, nullptr)),
      uses_(std::make_unique<TTopFile>(QStringLiteral("adat"), QStringLiteral("EDIUSE.BDT"), kReadOnly, nullptr))
{
}

TEdi::~TEdi() = default;

QString TEdi::FixedNumber(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

bool TEdi::BuildMessage(const schema::BIZFEJ_Record& header, QList<QByteArray>& lines, QString& extension)
{
    extension.clear();
    uint8_t useKey[8];
    std::memcpy(useKey, header.ugyf, 6);
    useKey[6] = header.btip;
    useKey[7] = 1;
    schema::EDIUSE_Record use{};
    if (!ReadEqual(uses_.get(), 0, useKey, sizeof useKey, use))
        return false;

    // The mask's records in key order: line, then position.
    std::vector<schema::EDIMSK_Record> mask;
    uint8_t key[255] = {};
    std::memcpy(key, &use.maszk, 2);
    schema::EDIMSK_Record field{};
    for (bool found = masks_->btrv(op::kGetGreaterOrEqual, &field, 0, key); found && field.maszk == use.maszk;
         found = masks_->btrv(op::kGetNext, &field, 0, key))
        mask.push_back(field);
    lines.clear();
    if (mask.empty())
        return false;
    const QString fileName = Text(mask.front().fajlnev);
    const qsizetype dot = fileName.indexOf(u'.');
    extension = dot < 0 ? fileName.left(3) : fileName.mid(dot + 1, 3);

    TMessage message(tables_, header);
    int items = 0;
    size_t groupStart = mask.size();
    for (size_t at = 0; at < mask.size();) {
        const uint16_t lineNumber = mask[at].sor;
        QString line = Text(mask[at].szegmens);
        if (line.startsWith(QLatin1String("LIN"))) {
            groupStart = at;
            message.ReadItem(++items);
        }
        for (; at < mask.size() && mask[at].sor == lineNumber; ++at) {
            const schema::EDIMSK_Record& f = mask[at];
            QString value = message.Evaluate(f);
            if (value.size() < f.hossz)
                value.prepend(QString(f.hossz - value.size(), FillOf(f)));
            if (f.nullaz == 1)
                value.replace(u' ', u'0');
            line += QString(std::max<int>(f.elvalaszto, 1), u' ');
            line += value;
        }
        lines.append(ToCp1250(line));
        if (at == mask.size() && groupStart < mask.size() && items < header.tetdb)
            at = groupStart;
    }
    return true;
}

} // namespace exchange
