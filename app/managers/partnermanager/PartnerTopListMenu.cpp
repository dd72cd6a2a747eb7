/*
 * Builds the items of the top list menu and turns a click into a fill of the window's list. The
 * click handlers pass their action with a section or a mode to RunAccounts or RunMovementCodes.
 * These load the entries, name the lines that gave none, set the window's TopTitle and start the
 * fill. If loading fails, a message is shown and the window keeps its title and list.
 */
#include "app/managers/partnermanager/PartnerTopListMenu.h"

#include "app/managers/partnermanager/TPM.h"
#include "app/vouchers/TopListSections.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TRst.h"

#include <QAction>
#include <QMenu>

TPartnerTopListMenu::TPartnerTopListMenu(TPM& window, QMenu& menu) : QObject(&menu), window_(window)
{
    // Creates an action, connects it to the handler on this object and gives it an object name
    // equal to the member that holds it.
    const auto item = [this](QMenu* parent, const char* name, const char* caption, void (TPartnerTopListMenu::*run)()) {
        QAction* action = parent->addAction(QString::fromUtf8(caption), this, run);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    QMenu* customers = menu.addMenu(QStringLiteral("Vevők"));
    customers->setObjectName(QStringLiteral("MnuTopVevok"));
    MnuTopArbevet = item(customers, "MnuTopArbevet", "Árbevétel szerint", &TPartnerTopListMenu::MnuTopArbevetClick);
    QMenu* byCode = customers->addMenu(QStringLiteral("Vevők mozgáskód alapján"));
    byCode->setObjectName(QStringLiteral("MnuTopVevoMkod"));
    MnuTopPartVevoMkod =
        item(byCode, "MnuTopPartVevoMkod", "Partner szerint", &TPartnerTopListMenu::MnuTopPartVevoMkodClick);
    MnuTopFizVevoMkod =
        item(byCode, "MnuTopFizVevoMkod", "Fizetőközpont szerint", &TPartnerTopListMenu::MnuTopFizVevoMkodClick);
    QMenu* suppliers = menu.addMenu(QStringLiteral("Szállítók"));
    suppliers->setObjectName(QStringLiteral("MnuTopSzallitok"));
    MnuTopKltg = item(suppliers, "MnuTopKltg", "Költség szerint", &TPartnerTopListMenu::MnuTopKltgClick);
}

void TPartnerTopListMenu::MnuTopArbevetClick()
{
    RunAccounts(MnuTopArbevet, tsRevenueAccounts);
}

void TPartnerTopListMenu::MnuTopKltgClick()
{
    RunAccounts(MnuTopKltg, tsCostAccounts);
}

void TPartnerTopListMenu::MnuTopPartVevoMkodClick()
{
    // Both movement code items read the same section; only the mode tells the window whether to
    // sum by partner or by paying centre.
    RunMovementCodes(MnuTopPartVevoMkod, TPM::mmPartner);
}

void TPartnerTopListMenu::MnuTopFizVevoMkodClick()
{
    RunMovementCodes(MnuTopFizVevoMkod, TPM::mmFizkozp);
}

void TPartnerTopListMenu::RunAccounts(QAction* item, int section)
{
    QStringList skipped;
    QList<QByteArray> prefixes;
    try {
        prefixes = vouchers::LoadAccountPrefixList(section, *window_.OwnTables().Szamla(), skipped);
    } catch (const Exception& error) {
        // Returning here, before TopTitle is set, keeps the title in step with the list still on
        // show.
        PrfStd().Alert(error.Message());
        return;
    }
    // Skipped lines are only reported; the run goes on with the entries that could be read.
    NameSkipped(section, skipped);
    window_.TopTitle = item->text().remove(u'&');
    window_.TopSzlaEgyenleg(prefixes);
}

void TPartnerTopListMenu::RunMovementCodes(QAction* item, int mode)
{
    QStringList skipped;
    QList<uint16_t> codes;
    try {
        codes = vouchers::LoadMovementCodeList(tsMovementCodes, skipped);
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
        return;
    }
    NameSkipped(tsMovementCodes, skipped);
    // An ampersand in an action's text marks the shortcut letter and would otherwise appear in the
    // title.
    window_.TopTitle = item->text().remove(u'&');
    window_.TopMkodEgyenleg(codes, mode);
}

void TPartnerTopListMenu::NameSkipped(int section, const QStringList& skipped)
{
    if (skipped.isEmpty())
        return;
    // Any section other than the movement codes is taken as an account list, so a new kind of
    // section needs its own text here.
    const QString text = section == tsMovementCodes
                             ? Tr(QStringLiteral("rsToplistaNemMozgaskod=A(z) [%1] szakasz mozgáskódnak nem "
                                                 "olvasható sorai kimaradtak a toplistából"))
                             : Tr(QStringLiteral("rsToplistaNemSzamla=A(z) [%1] szakasz főkönyvi számlát nem "
                                                 "nevező sorai kimaradtak a toplistából"));
    PrfStd().Alert(text.arg(vouchers::TopListSection(section)), skipped.join(QStringLiteral(", ")));
}
