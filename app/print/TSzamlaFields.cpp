// The print builder's field texts: the user-defined fields of the partner,
// the voucher and the articles, and the customer's own article codes and
// names ("@01", "@02").
#include "app/print/TSzamla.h"

#include "app/print/TBiz.h"
#include "app/print/TGSzamlaForm.h"
#include "app/vouchers/VatKinds.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/records/TTopFile.h"
#include "base/userfields/TCtkiegx.h"
#include "engine/btrcall.h"
#include "schema/records/ALTNEV.h"
#include "schema/records/VEVOKX.h"

#include <cstring>

namespace {

// Record fields have a fixed width and need not end in a zero byte, so the length is passed along;
// the padding is trimmed off.
QString SzamlaFieldsField(const char* text, int length)
{
    return FromCp1250(QByteArrayView(text, length)).trimmed();
}

} // namespace

// One flag serves all three field sets: after the first refusal, sets not yet made are not tried
// again and give null, while those already made keep working.
TCtkiegx* TSzamla::UserFields(std::unique_ptr<TCtkiegx>& fields, TTopFile* extensions)
{
    if (!fields && !userFieldsRefused_) {
        try {
            fields = std::make_unique<TCtkiegx>(extensions, nullptr);
        } catch (const Exception& error) {
            userFieldsRefused_ = true;  // said once; the fields keep the mask's texts
            PrfStd().Alert(error.Message());
        }
    }
    return fields.get();
}

// text arrives holding the mask's own text, and each path that finds nothing leaves it as it is.
// For the other codes the partner is asked first, then the voucher, then the article, and the
// first whose definitions have a caption for the code supplies the value.
void TSzamla::GetUserFieldText(const TBiz& biz, QString& text, int line, const QString& code)
{
    // Article codes are padded to 8 bytes, the width CustomerArticleText copies into its key;
    // "A12" gets five spaces.
    const QByteArray article = ToCp1250(biz.LineText(u"+Cikk-kód"_qs, line)).leftJustified(8, ' ');
    if (code == u"@01" || code == u"@02") {
        if (line < 1)
            return;
        text = CustomerArticleText(article, code == u"@01");
        if (code == u"@02" && Sysr().tetelmegj && !biz.LineText(u"+Megjegyzés"_qs, line).trimmed().isEmpty())
            text += u" ("_qs + biz.LineText(u"+Megjegyzés"_qs, line).trimmed() + u')';
        return;
    }
    const QByteArray fieldCode = ToCp1250(code);
    const auto defines = [&fieldCode](TCtkiegx* fields) {
        return fields && !fields->GetFieldCaptionByCode(fieldCode).trimmed().isEmpty();
    };
    // The switch is tested before UserFields is called, so an extension file that is switched off
    // is not opened. A true result from defines also means that the member is not null in the
    // branch.
    if (Sysr().ugyffield && defines(UserFields(partnerFields_, Man.Utkieg()))) {
        text = partnerFields_->GetFieldTextByCode(Header.ugyf, fieldCode);
    } else if (Sysr().bizfield && defines(UserFields(voucherFields_, Man.Bfkieg()))) {
        text = voucherFields_->GetFieldTextByCode(biz.VoucherKey, fieldCode);
    } else if (Sysr().cikkfield && defines(UserFields(articleFields_, Man.Ctkieg()))) {
        if (line >= 1) {
            text = articleFields_->GetFieldTextByCode(article.constData(), fieldCode);
            return;
        }
        // The sum over the voucher's lines of the values that are numbers.
        double sum = 0;
        // Print lines count from 1. Those without an article code are passed over, and an article
        // on two lines is added twice.
        for (int n = 1; n <= biz.PrintLineCount; ++n) {
            const QByteArray code8 = ToCp1250(biz.LineText(u"+Cikk-kód"_qs, n)).leftJustified(8, ' ');
            if (!code8.trimmed().isEmpty())
                sum += TPrfStdNumbers::StrToNum(articleFields_->GetFieldTextByCode(code8.constData(), fieldCode));
        }
        text = TPrfStdNumbers::FloatToNumStr(sum, 2);
    }
}

// The total lines are looked up first, because their codes stand in the article column without
// being articles. Then comes the customer's own code or name, and last our own. The article must
// be at least 8 bytes long, which the padding in GetUserFieldText ensures.
QString TSzamla::CustomerArticleText(const QByteArray& article, bool wantCode)
{
    if (const auto total = TotalTable.find(article); total != TotalTable.end())
        return wantCode ? QString::fromLatin1(article).trimmed() : total->second.caption;
    schema::VEVOKX_Record customer{};
    uint8_t key[255] = {};
    // The key is the article in bytes 0 to 7 followed by the customer in bytes 8 to 13, with no
    // separator.
    std::memcpy(key, article.constData(), 8);
    std::memcpy(key + 8, Header.ugyf, 6);
    if (Man.Vevokx()->btrv(engine::op::kGetEqual, &customer, 4, key))
        return wantCode ? SzamlaFieldsField(customer.szkod, sizeof customer.szkod) : SzamlaFieldsField(customer.sznev, sizeof customer.sznev);
    return wantCode ? QString::fromLatin1(article).trimmed() : Man.CtorzsName(FromCp1250(article).trimmed());
}

void TSzamla::TranslateFieldText(const TBiz& biz, const QString& token, int line, const QString& language,
                                 QString& text)
{
    if (line < 1) {
        // The VAT caption needs a text already there, as its rate is kept: from "27%-os ..." the
        // part before the percent sign, "27", is put in front of the translated message.
        const bool vatCaption = token.startsWith(u"*%-os ÁFA") && !text.isEmpty();
        if (token != u"*Fizetési mód" && !vatCaption)
            return;
        // The message table of the mask's language for these texts, then ours again.
        const QString own = Rst().LanguageCode();
        Rst().LoadLanguage(language);
        text = vatCaption ? text.left(text.indexOf(u'%')) + Tr(u"rsAfaalap=%-os ÁFA alap / ÁFA érték:"_qs)
                          : vouchers::GetFizmoText(Header.fizmo);
        // The message table is shared by the whole program, so without this step later messages
        // would appear in the mask's language.
        Rst().LoadLanguage(own);
        return;
    }
    // ALTNEV kinds: 2 article, 5 job number, 8 unit of measure.
    static const struct {
        const char16_t* token;
        const char16_t* codeToken;
        uint8_t kind;
    } names[] = {{u"+Cikknév", u"+Cikk-kód", 2}, {u"+MunkaszámNév", u"+Munkaszám", 5},
                 {u"+Mennyiség egység neve", u"+Mennyiség egység", 8}};
    for (const auto& name : names) {
        if (token != QStringView(name.token))
            continue;
        // The code has 30 bytes in the key, from 1 to 30, so a longer one is cut there and cannot
        // run into the language at byte 31.
        const QByteArray code = ToCp1250(biz.LineText(QString::fromUtf16(name.codeToken), line).trimmed()).left(30);
        if (code.isEmpty())
            return;
        // For article "A12" in language "EN" the key is the byte 2, "A12" with zero bytes up to
        // byte 30, then "EN" and a space.
        uint8_t key[255] = {};
        key[0] = name.kind;
        std::memcpy(key + 1, code.constData(), size_t(code.size()));
        const QByteArray languageCode = ToCp1250(language).left(3).leftJustified(3, ' ');
        std::memcpy(key + 31, languageCode.constData(), 3);
        schema::ALTNEV_Record other{};
        if (Man.Altnev()->btrv(engine::op::kGetEqual, &other, 0, key)) {
            const QString translated = SzamlaFieldsField(other.nev, sizeof other.nev);
            // A record whose name is blank counts as no translation, so the line keeps its own
            // name instead of printing empty.
            if (!translated.isEmpty())
                text = translated;
        }
        return;
    }
}
