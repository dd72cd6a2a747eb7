/*
 * Sets up the account list and the assignment code list on the shared pick-list form, and breaks a
 * code's summary accounts down into booking accounts. For the break-down, BtnKukkClick rereads the
 * highlighted code, BreakDownRows walks the account file once for the debit and once for the
 * credit account, and TKukk shows the collected rows. The walks use a separate read-only account
 * file owned by TKontirLis, so they do not move the code list's own file.
 */
#include "app/picklists/partners/AccountLists.h"

#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/helpers/ShowModalScripted.h"
#include "engine/btrcall.h"

#include <QHBoxLayout>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstring>

namespace {

using engine::op::kGetEqual;
using engine::op::kGetGreaterOrEqual;
using engine::op::kGetNext;
constexpr int kReadOnly = engine::openmode::kReadOnly;

// Decodes a fixed-width code page 1250 field and strips the padding.
QString Text(const char* bytes, size_t size)
{
    return FromCp1250(QByteArrayView(bytes, static_cast<qsizetype>(size))).trimmed();
}

// Adds the booking accounts under the account when it is a summary account.
bool AddBookingAccounts(TTopFile& accounts, const char (&number)[8], bool debit,
                        std::vector<TBreakDownRow>& rows)
{
    TAccountRecord account{};
    std::array<uint8_t, 255> key{};
    std::memcpy(key.data(), number, sizeof number);
    accounts.DataLen = sizeof account;
    // Type 0 marks a summary account; with another type there is nothing to break down and no row
    // is added.
    if (!accounts.btrv(kGetGreaterOrEqual, &account, 0, key.data()) || account.tipus != 0)
        return false;
    // Without its padding the number works as a prefix: "38" followed by six blanks becomes "38",
    // which matches 381 and 3812 but not 39.
    const QByteArray prefix = QByteArray(number, sizeof number).trimmed();
    do {
        // Accounts sharing a prefix stand together in number order, so the first one that differs
        // ends the walk.
        if (!QByteArray(account.kod, sizeof account.kod).startsWith(prefix))
            break;
        // Summary accounts on lower levels add no row, yet the walk goes on through the booking
        // accounts below them.
        if (account.tipus != 0) {
            const QString accountNumber = Text(account.kod, sizeof account.kod);
            const QString name = Text(account.nev, sizeof account.nev);
            // A row fills one side only; debit and credit accounts are listed one after the other,
            // not paired.
            rows.push_back(debit ? TBreakDownRow{accountNumber, name, {}, {}}
                                 : TBreakDownRow{{}, {}, accountNumber, name});
        }
        accounts.DataLen = sizeof account;
    } while (accounts.btrv(kGetNext, &account, 0, key.data()));
    // True says that the account is a summary account, even when no booking account was found
    // under it.
    return true;
}

} // namespace

TFokszamok::TFokszamok(QWidget* owner)
    : TPickListForm(owner, QStringLiteral("Fokszamok"), QStringLiteral("Főkönyviszám lista"), QString(),
                    true)
{
    // Installed before FinishList, which loads the list. The hook reads AllAccounts at each call,
    // so a caller can still set it after construction.
    lista->OnLsFilter = [this](TLstd*, uint8_t lsFun) { return listaLsFilter(lsFun); };
    FinishList(QStringLiteral("Számla"), QStringLiteral("SZAMLA.BDT"), TLstd::foFilter);
}

bool TFokszamok::listaLsFilter(uint8_t lsFun) const
{
    // Records are judged in the lsData phase alone; other phases, or a list without a buffer, let
    // everything pass.
    if (AllAccounts || lsFun != TLstd::lsData || lista->Buffer == nullptr)
        return true;
    return static_cast<const TAccountRecord*>(lista->Buffer)->stat != 0;
}

bool BreakDownRows(TTopFile& accounts, const TAssignmentRecord& code, std::vector<TBreakDownRow>& rows)
{
    rows.clear();
    const bool savedErrorMsg = accounts.ErrorMsg;
    accounts.ErrorMsg = false;
    // Both results are stored before they are combined. Calling the two directly within the ||
    // would skip the credit account whenever the debit account is a summary account.
    const bool debitSummary = AddBookingAccounts(accounts, code.fk1, true, rows);
    const bool creditSummary = AddBookingAccounts(accounts, code.fk2, false, rows);
    accounts.ErrorMsg = savedErrorMsg;
    return debitSummary || creditSummary;
}

TKukk::TKukk(QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("Kukk"));
    setWindowTitle(QStringLiteral("Alábontás"));
    auto* layout = new QVBoxLayout(this);
    XLV = new QTreeWidget(this);
    XLV->setObjectName(QStringLiteral("XLV"));
    XLV->setRootIsDecorated(false);
    XLV->setHeaderLabels({QStringLiteral("Tartozik"), QStringLiteral("Megnevezés"), QStringLiteral("Követel"),
                          QStringLiteral("Megnevezés")});
    const int widths[] = {65, 150, 65, 150};
    for (int c = 0; c < 4; ++c)
        XLV->setColumnWidth(c, widths[c]);
    layout->addWidget(XLV, 1);
    auto* ok = new TBtnRendben(this);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(ok);
    layout->addLayout(row);
    connect(ok, &QAbstractButton::clicked, this, &QDialog::accept);
}

// Replaces the earlier contents; the tree owns the new items.
void TKukk::Fill(const std::vector<TBreakDownRow>& rows)
{
    XLV->clear();
    for (const TBreakDownRow& r : rows)
        new QTreeWidgetItem(XLV, {r.DebitNumber, r.DebitName, r.CreditNumber, r.CreditName});
}

TKontirLis::TKontirLis(QWidget* owner)
    : TPickListForm(owner, QStringLiteral("KontirLis"), QStringLiteral("Kontírkód lista"),
                    QStringLiteral("Sorrend:"), false)
{
    BtnKukk = new TXButton(this);
    BtnKukk->setObjectName(QStringLiteral("BtnKukk"));
    BtnKukk->setText(QStringLiteral("&Alábont"));
    ButtonRow()->addWidget(BtnKukk);
    connect(BtnKukk, &QAbstractButton::clicked, this, &TKontirLis::BtnKukkClick);
    FinishList(QStringLiteral("Kontírkód"), QStringLiteral("MOZGAS.BDT"), TLstd::foFilter | TLstd::foSelected);
    BSzamla = std::make_unique<TTopFile>();
    BSzamla->FilePath = QStringLiteral("adat");
    BSzamla->FileName = QStringLiteral("SZAMLA.BDT");
    BSzamla->OpenMode = kReadOnly;
    // Called last, once the path, name and open mode are in place.
    BSzamla->Loaded();
    ShowKukk = [](TKukk* window) { ShowModalScripted(window); };
}

TKontirLis::~TKontirLis() = default;

void TKontirLis::BtnKukkClick()
{
    TTopFile* codes = lista->RecordFile();
    if (codes == nullptr || lista->Buffer == nullptr)
        return;
    // The highlighted code read again, so that the break-down shows it as stored.
    TAssignmentRecord code{};
    // Works on a copy, so that the read below does not write into the list's own buffer.
    std::memcpy(&code, lista->Buffer, sizeof code);
    std::array<uint8_t, 255> key{};
    std::memcpy(key.data(), &code.kod, sizeof code.kod);
    const bool savedErrorMsg = codes->ErrorMsg;
    codes->ErrorMsg = false;
    codes->DataLen = sizeof code;
    const bool found = codes->btrv(kGetEqual, &code, 0, key.data());
    // Put back before the result is tested, so that the early return leaves the list's file as it
    // was.
    codes->ErrorMsg = savedErrorMsg;
    if (!found)
        return;
    std::vector<TBreakDownRow> rows;
    // A code with no summary account on either side opens no window.
    if (!BreakDownRows(*BSzamla, code, rows))
        return;
    TKukk window(this);
    window.Fill(rows);
    // The window lives on the stack, so a replacement for ShowKukk must be done with the pointer
    // when it returns.
    ShowKukk(&window);
}
