// The small commands of the voucher header window's menus: the binding of
// every entry to its handler, the enabling of "&Adatállomány", the site
// dialog, the due date by days, the plan voucher to delete, the partner
// card.
#include "app/voucherentry/TBizfejForm.h"
#include "app/voucherentry/TBizfejFormInt.h"

#include "app/users/StatusPanelUser.h"
#include "app/vouchers/TDMFkw32.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDates.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/helpers/ControlHelpers.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/records/TTopFile.h"
#include "base/settings/Tert.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/TELEPH.h"

#include <QAction>
#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

#include <cstring>

// Finds a menu entry by its caption, letter for letter and with the "&" marks included. Only
// entries directly in a top menu are searched, not those of submenus, and the first match wins.
// The callers in this window use the result without testing it, so a caption changed in the menu
// must be changed in the calls too.
QAction* TBizfejForm::Command(const QString& caption) const
{
    for (QAction* top : menuBar()->actions())
        if (QMenu* menu = top->menu())
            for (QAction* entry : menu->actions())
                if (entry->text() == caption)
                    return entry;
    return nullptr;
}

// Adds the entries that the menus lack, then ties the captions to their handlers. The order
// matters: bind looks an entry up by its caption, so an added entry must be in its menu before it
// is bound.
void TBizfejForm::BindCommands()
{
    // Returns the entry so that a shortcut, a tooltip or a disabled state can be chained to the
    // call. The inner lambda drops the checked argument of triggered, since the handlers take
    // none.
    const auto bind = [this](const QString& caption, void (TBizfejForm::*handler)()) {
        QAction* entry = Command(caption);
        connect(entry, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
        return entry;
    };
    QMenu* file = nullptr;
    for (QAction* top : menuBar()->actions())
        if (top->text() == QStringLiteral("&Adatállomány"))
            file = top->menu();
    QAction* exit = Kilepes;
    // Both new entries are inserted in front of Kilepes, so they appear in the order of these
    // calls and the exit entry stays below them.
    file->insertAction(exit, new QAction(QStringLiteral("Vevő rendelés engedélyezése"), file));
    auto* stopped = new QAction(QStringLiteral("Nem engedélyezett rendelések"), file);
    stopped->setCheckable(true);
    file->insertAction(exit, stopped);
    QMenu* functions = nullptr;
    for (QAction* top : menuBar()->actions())
        if (top->text() == QStringLiteral("Fu&nkciók"))
            functions = top->menu();
    // These two are appended at the end of the menu. Their handlers are bound further down, by the
    // same captions.
    functions->addAction(QStringLiteral("Számla kiegyenlítés"));
    functions->addAction(QStringLiteral("Telephely"))->setShortcut(QKeySequence(Qt::Key_F5));
    Command(QStringLiteral("Tervezési bizonylat törlés"))->setShortcut(QKeySequence(Qt::Key_F9));
    Command(QStringLiteral("Fizetési határidő évszázad beírás"))->setCheckable(true);

    // From here on each caption must match an entry that exists by now, whether it came with the
    // menu or was added above.
    bind(QStringLiteral("Rekord érvény&esítés"), &TBizfejForm::RekordErvClick);
    bind(QStringLiteral("Rekord érvény&telenítés"), &TBizfejForm::RekordErvtlenClick);
    // Bound but switched off at once; AdatallomanyClick does not touch this entry.
    bind(QStringLiteral("Foglalás felszabadítás"), &TBizfejForm::MnuFoglalDelClick)->setEnabled(false);
    bind(QStringLiteral("Tulajdonos"), &TBizfejForm::UserIDClick);
    bind(QStringLiteral("Vevő rendelés engedélyezése"), &TBizfejForm::MnuRendEnableClick);
    bind(QStringLiteral("Nem engedélyezett rendelések"), &TBizfejForm::MnuRendelStoppedClick);
    bind(QStringLiteral("&Pénztárbizonylat"), &TBizfejForm::PBnyomtat1Click);
    bind(QStringLiteral("Partner adatok módosítása"), &TBizfejForm::MnuPartnerModClick);
    bind(QStringLiteral("&Bizonylat noteszlap"), &TBizfejForm::bnoteszClick);
    bind(QStringLiteral("Ü&gyfél notesz"), &TBizfejForm::unoteszClick);
    bind(QStringLiteral("&Új partner"), &TBizfejForm::UjpartnerClick)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F9));
    bind(QStringLiteral("Szállítólevelek felnyitása/lezárása"), &TBizfejForm::MnuSzlevOpenClick);
    bind(QStringLiteral("Tervezési bizonylat törlés"), &TBizfejForm::MnuTervDelClick);
    bind(QStringLiteral("Bizonylat hivatkozás"), &TBizfejForm::hivatkozasClick);
    bind(QStringLiteral("Szállítólevél alapján készített számla"), &TBizfejForm::szlevszamlaClick);
    bind(QStringLiteral("Rendelés alapján készített szállító, vagy számla"), &TBizfejForm::RendSzlaClick);
    bind(QStringLiteral("Szállítói rendelések"), &TBizfejForm::MnuSzallRendelClick);
    bind(QStringLiteral("Tervezet alapján készített bizonylat"), &TBizfejForm::MnuAjanlatToRendelClick);
    bind(QStringLiteral("Útonlévő raktárból bevételezés"), &TBizfejForm::mUtonRaktarClick);
    bind(QStringLiteral("Anyagnorma szerinti bontás, anyagkiadás"), &TBizfejForm::MnuNormaKiClick);
    bind(QStringLiteral("Anyagnorma szerinti bontás, anyagbevétel"), &TBizfejForm::MnuNormaBeClick);
    bind(QStringLiteral("Értékesítés, vagy bevétel bizományosi raktárból"), &TBizfejForm::MnuBizRaktClick);
    bind(QStringLiteral("Napok száma fizetési határidőhöz"), &TBizfejForm::MnuFizHatNapClick);
    bind(QStringLiteral("&Hivatkozás tételek"), &TBizfejForm::HivTetelClick);
    bind(QStringLiteral("&Jóváírás/Terhelés lista"), &TBizfejForm::SmartBizListClick)
        ->setToolTip(QStringLiteral("bank, vagy kp. kiegyenlítés esetén ad listát"));
    bind(QStringLiteral("Érték &másolás"), &TBizfejForm::ertekcopyClick);
    QAction* rearrange = bind(QStringLiteral("Szállítólevél tételek átrendezése"), &TBizfejForm::MnuSzlevMoveClick);
    // Evaluated at each opening of the menu and not once here, because Header.btip changes with
    // the voucher on show. Only type 12 can have its rows rearranged.
    connect(functions, &QMenu::aboutToShow, this, [this, rearrange] { rearrange->setEnabled(Header.btip == 12); });
    bind(QStringLiteral("Számla kiegyenlítés"), &TBizfejForm::MnuSzamlaKiegyenlitClick);
    bind(QStringLiteral("Telephely"), &TBizfejForm::MnuTelepClick);
    bind(QStringLiteral("Módosító"), &TBizfejForm::StatusBarClick);
    bind(QStringLiteral("E-Szamla (XML)"), &TBizfejForm::MnuESzamlaClick)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_E));
    bind(QStringLiteral("Pénztár kipontozás"), &TBizfejForm::MnuPenztarKipontozClick)
        ->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F5));
    bind(QStringLiteral("&Könyvelési utasítás"), &TBizfejForm::KonyvUtClick);
    bind(QStringLiteral("Tétellista"), &TBizfejForm::MneTetLisClick)->setShortcut(QKeySequence(Qt::Key_F7));
    bind(QStringLiteral("Termékdíj lista"), &TBizfejForm::MnuTermekDijClick)->setShortcut(QKeySequence(Qt::Key_F8));
    BindOptionCommands();
    BindImportCommands();
    // The enabled states depend on the voucher and on the edit mode, so they are worked out again
    // just before the menu appears.
    connect(file, &QMenu::aboutToShow, this, [this] { AdatallomanyClick(); });
    connect(BtnLista, &QPushButton::clicked, this, [this] { BtnListaClick(); });
}

void TBizfejForm::StatusBarClick()
{
    ShowStatusPanelUser(StatusPanels[1]->text(), this);
}

// Sets which entries of the menu can be used for the voucher on show. It runs before every opening
// of the menu, so it has to set both the enabled and the disabled state each time.
void TBizfejForm::AdatallomanyClick()
{
    // While a header is typed its reference type is the one chosen.
    const int type = Header.btip;
    // The index of the combo is used as the type code itself, so the order of its items must
    // follow the codes.
    const int reference = EditMode == 1 || EditMode == 2 ? htip->currentIndex() : Header.htip;
    const bool itemsOpen = EditMode == 3;
    // Needs an invoice or cash type that refers to a delivery or incoming note. Type 1 with
    // reference 12 enables this entry; type 1 with reference 10 enables the next one instead.
    // While the items are open (edit mode 3) it stays off.
    Command(QStringLiteral("Szállítólevél alapján készített számla"))
        ->setEnabled(!itemsOpen && (type == 1 || type == 2 || type == 7 || type == 8)
                     && (reference == 12 || reference == 13));
    // References 10 and 11 are the orders. Type 12 is accepted here, as a delivery note can be
    // made from an order too, and edit mode 3 does not switch the entry off.
    Command(QStringLiteral("Rendelés alapján készített szállító, vagy számla"))
        ->setEnabled((type == 1 || type == 7 || type == 12) && (reference == 10 || reference == 11));
    // Validating or invalidating a record needs a stored one on show, so both entries work only
    // while browsing and only with the valid setting on.
    const bool browse = EditMode == 0 && Sysr().valid;
    Command(QStringLiteral("Rekord érvény&esítés"))->setEnabled(browse);
    Command(QStringLiteral("Rekord érvény&telenítés"))->setEnabled(browse);
    Command(QStringLiteral("Vevő rendelés engedélyezése"))->setEnabled(Ert().rendenged);
    // Hidden and not merely disabled when szlevzar has another value than 2.
    Command(QStringLiteral("Szállítólevelek felnyitása/lezárása"))->setVisible(ParamSet.szlevzar == 2);
}

// Works out the due date from a number of days typed by the user. It is available in edit mode 1
// only; in any other mode the click does nothing.
void TBizfejForm::MnuFizHatNapClick()
{
    if (EditMode != 1)
        return;
    const QString caption = Command(QStringLiteral("Napok száma fizetési határidőhöz"))->text();
    QInputDialog dialog(this);
    dialog.setObjectName(QStringLiteral("DlgFizHatNap"));
    dialog.setWindowTitle(caption);
    dialog.setLabelText(caption + u':');
    dialog.setInputMode(QInputDialog::IntInput);
    dialog.setIntRange(0, 255);
    NameInputDialog(&dialog);
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return;
    const int days = dialog.intValue();
    DatesLoad();
    PackedDate base{};
    // With fizhattip 1 the days count from tdatum, which is already a four-byte date. Otherwise
    // they count from bdatum, which has three bytes and must be converted before it can be added
    // to.
    if (Partner.fizhattip == 1)
        std::memcpy(&base, Header.tdatum, 4);
    else
        base = TPrfStdDates::ToPacked(Date3{Header.bdatum[0], Header.bdatum[1], Header.bdatum[2]});
    // Base 10 March and 8 days give 18 March; 0 days makes the base date itself the due date.
    TPrfStdDates::IncDatum(base, days);
    // The header, the field on the window and PaymentDays describe the same term, so all three are
    // set together.
    std::memcpy(Header.fdatum, &base, 4);
    fdatEvHoNap->setText(TPrfStdDates::DatumToStr(base));
    PaymentDays = days;
}

// Deletes nothing itself: it only notes the number in PlanToDelete. Cancelling the dialog keeps
// the number noted before.
void TBizfejForm::MnuTervDelClick()
{
    QInputDialog dialog(this);
    dialog.setObjectName(QStringLiteral("DlgTervDel"));
    dialog.setWindowTitle(QStringLiteral("Tervbizonylat törlés"));
    dialog.setLabelText(QStringLiteral("Bizonylatszám:"));
    NameInputDialog(&dialog);
    // Brought to the eight-byte form of a voucher number: "123" becomes "123" and five spaces, and
    // a longer text is cut. An empty answer that is accepted gives eight spaces.
    if (ShowModalScripted(&dialog) == QDialog::Accepted)
        PlanToDelete = ToCp1250(dialog.textValue().trimmed()).leftJustified(8, ' ', true);
}

// The partner code as typed goes into the header first, because the card is opened by the header's
// bytes and the field may be newer than they are. If the card is left without a result, the
// partner on show is not read again.
void TBizfejForm::UjpartnerClick()
{
    SetFieldText(Header.ugyf, ugyf->text());
    if (!OpenPartnerCard(FieldBytes(Header.ugyf), false))
        return;
    ReadPartner();
    ShowPartnerName(Partner);
}

// Opens the card with the other flag value than UjpartnerClick, and afterwards redraws the whole
// window in its present edit mode, not just the partner's name.
void TBizfejForm::MnuPartnerModClick()
{
    SetFieldText(Header.ugyf, ugyf->text());
    if (OpenPartnerCard(FieldBytes(Header.ugyf), true))
        form_out(EditMode);
}

// Offers the sites of the partner typed in the window and stores the choice as a position in that
// list. The position has meaning only with the sites read in the same key order. Without the
// teleph setting, or for a partner with no sites, nothing opens.
void TBizfejForm::MnuTelepClick()
{
    if (!Sysr().teleph)
        return;
    QStringList sites;
    TTopFile& file = *man_->Teleph();
    schema::TELEPH_Record site{};
    uint8_t key[255] = {};
    // The key holds the partner code in six bytes, so a shorter one is padded with spaces;
    // otherwise the comparison in the loop would fail.
    const QByteArray code = ToCp1250(ugyf->text().trimmed()).leftJustified(6, ' ', true);
    std::memcpy(key, code.constData(), 6);
    // Starts at the partner's first site and stops at the first record of another partner.
    for (bool more = file.btrv(engine::op::kGetGreaterOrEqual, &site, 0, key);
         more && std::memcmp(site.kod, code.constData(), 6) == 0; more = file.btrv(engine::op::kGetNext, &site, 0, key))
        sites << FieldText(site.nev);
    if (sites.isEmpty())
        return;
    QInputDialog dialog(this);
    dialog.setObjectName(QStringLiteral("DlgTelephely"));
    dialog.setWindowTitle(QStringLiteral("Telephely"));
    dialog.setLabelText(QStringLiteral("Telephely:"));
    dialog.setComboBoxItems(sites);
    dialog.setComboBoxEditable(false);
    NameInputDialog(&dialog);
    // A stored position beyond the end of the list falls back to the first site: with two sites,
    // telep 3 shows the first one.
    dialog.setTextValue(sites.value(Header.telep < sites.size() ? Header.telep : 0));
    dialog.move(ugyf->mapToGlobal(QPoint(0, 40)));
    // While browsing the dialog can still be opened to look at the sites, but the choice is taken
    // over only in edit modes 1 and 2.
    if (ShowModalScripted(&dialog) != QDialog::Accepted || (EditMode != 1 && EditMode != 2))
        return;
    // Choosing the second of three sites stores 1. A name that is not found gives -1, which is
    // raised to 0, the first site.
    Header.telep = uint8_t(std::max<qsizetype>(0, sites.indexOf(dialog.textValue())));
}
