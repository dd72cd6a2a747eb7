/*
 * Writes one letter per partner from a single template, saving and printing as the options ask.
 * FillForPartners opens the template once and, for each partner, has FillAllFields put
 * PartnerField's texts into the fields before the output steps run. The document stays open
 * between partners, so each fill overwrites the texts of the one before.
 */
#include "app/wordreports/rules/TWRUgyfel.h"

#include "app/records/users/TUsersNames.h"
#include "base/core/TPrgIni.h"

#include "base/core/Exceptions.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TRst.h"
#include "base/tables/OwnCompany.h"
#include "base/tables/TTopMan.h"
#include "base/userfields/TCtkiegx.h"

#include <QFileInfo>

namespace {

template <size_t N>
QString WRUgyfelText(const char (&field)[N])
{
    return TPrfStdFields::FromDbText(QByteArrayView(field, N)).trimmed();
}

} // namespace

TWRUgyfel::TWRUgyfel(TTopMan& tables) : tables_(tables) {}

// Compares the whole field name, case included; no marker parts are split off as in voucher
// templates. An unknown name gives an empty text.
QString TWRUgyfel::PartnerField(const QString& key, const schema::UGYFEL_Record& partner)
{
    const TOwnCompanyRecord& own = OwnCompanyRecord();
    // The code is returned at its full field width, untrimmed, unlike the texts below.
    if (key == QLatin1String("ugyfelkod"))
        return QString::fromLatin1(partner.kod, sizeof partner.kod);
    if (key == QLatin1String("ugyfelnev"))
        return WRUgyfelText(partner.nev);
    if (key == QLatin1String("ugyfelcim1"))
        return WRUgyfelText(partner.varos);
    if (key == QLatin1String("ugyfelcim2"))
        return WRUgyfelText(partner.utca);
    if (key == QLatin1String("ugyfelirsz"))
        return QString::number(partner.irsz);
    // Modes above 10 have no text here and give a blank.
    if (key == QLatin1String("ugyfelfizmod"))
        return partner.fizmod <= 10 ? Rst().PaymentModeText(partner.fizmod) : QString();
    if (key == QLatin1String("ugyfeladoszam"))
        return WRUgyfelText(partner.adoszam);
    if (key == QLatin1String("ugyfeleuado"))
        return WRUgyfelText(partner.euadoszam);
    if (key == QLatin1String("cegnev"))
        return WRUgyfelText(own.cegnev);
    if (key == QLatin1String("cegcim1"))
        return WRUgyfelText(own.varos);
    if (key == QLatin1String("cegcim2"))
        return WRUgyfelText(own.utca);
    if (key == QLatin1String("cegirsz"))
        return WRUgyfelText(own.irszam);
    // The three "felh" names describe the program's current user, not the partner.
    if (key == QLatin1String("felhnev"))
        return UsersNames().GetLongName(PrgIni().UserNumber).trimmed();
    if (key == QLatin1String("felhtitulus"))
        return UsersNames().GetTitle(PrgIni().UserNumber).trimmed();
    if (key == QLatin1String("felhemail"))
        return UsersNames().GetEmail(PrgIni().UserNumber).trimmed();
    // The prefix has 11 characters and the code 3, hence 14: "ugyfelfelh_ABC" reads the partner's
    // extension field "ABC".
    if (key.startsWith(QLatin1String("ugyfelfelh_")) && key.size() == 14) {
        TCtkiegx fields(tables_.Utkieg(), nullptr);
        return fields.GetFieldTextByCode(partner.kod, key.right(3).toLatin1()).trimmed();
    }
    return {};
}

void TWRUgyfel::FillAllFields(const schema::UGYFEL_Record& partner)
{
    // Every field is set, even to an empty text, so nothing of the previous partner remains in the
    // letter.
    for (const QString& name : Document().TextFields())
        SetFieldResult(name, PartnerField(name, partner));
}

// Returns true when all letters were done, also for an empty list. It stops at the first print
// that returns false or at an Exception; letters already saved or printed stay as they are.
bool TWRUgyfel::FillForPartners(const QString& templateFile, const std::vector<TPartnerLetter>& partners)
{
    try {
        OpenDocument(templateFile);
        for (const TPartnerLetter& letter : partners) {
            FillAllFields(letter.Partner);
            const QString code = QString::fromLatin1(letter.Partner.kod, sizeof letter.Partner.kod).trimmed();
            // Saving comes before printing, so the letter's file is already written if the print
            // ends the run. A letter without a file name is not saved but can still be printed.
            if ((Options & opSave) && !letter.File.isEmpty()) {
                if (OnBeforeSave)
                    OnBeforeSave(code);
                SaveAs(letter.File);
            }
            if (Options & opPrint) {
                if (OnBeforePrint)
                    OnBeforePrint(code);
                // The print takes its name from the letter's file, or from the template when there
                // is none.
                if (!PrintFilled(QFileInfo(letter.File.isEmpty() ? templateFile : letter.File).fileName()))
                    return false;
            }
        }
        return true;
    } catch (const Exception& error) {
        // The error is shown here and turned into false, so callers need not catch this type
        // themselves.
        Message(error.Message());
        return false;
    }
}
