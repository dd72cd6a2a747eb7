// The order manager's actions the order window offers: order and offer
// entry over the window's tables, and "Raktár feltöltés".
#include "app/orders/customer/TVevoRend.h"

#include "app/orders/entry/TfrmRendFelv.h"
#include "app/orders/entry/TfrmRendRakt.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"

#include <QAction>
#include <QMenu>
#include <QTreeWidget>

#include <cstring>

namespace orders {

namespace {

// Has to equal the role under which FillList stores the voucher keys, or no key is found here.
constexpr int kVevoRendEntryKeyRole = Qt::UserRole;

// Turns a menu caption into a window title: "Rendelés elosztás..." becomes "Rendelés elosztás".
QString WithoutMnemonic(QString caption)
{
    return caption.remove(u'&').remove(QStringLiteral("..."));
}

} // namespace

void TVevoRend::BuildEntryActions(QMenu* functions)
{
    functions->addSeparator();
    // Takes the member pointer by reference, so one call creates the action, stores it in its
    // member and connects it.
    const auto add = [&](QAction*& action, const char* name, const QString& caption, auto run) {
        action = functions->addAction(caption);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, run);
    };
    add(MnuRendFelv, "MnuRendFelv", QStringLiteral("Rendelés felvétel..."), [this] { OpenEntry(kEntryOrder, false); });
    add(MnuAjanlatFelv, "MnuAjanlatFelv", QStringLiteral("Ajánlat felvétel..."),
        [this] { OpenEntry(kEntryOffer, false); });
    add(MnuRendModos, "MnuRendModos", QStringLiteral("Rendelés módosítás..."), [this] { OpenEntry(kEntryOrder, true); });
    add(MnuAjanlatModos, "MnuAjanlatModos", QStringLiteral("Ajánlat módosítás..."),
        [this] { OpenEntry(kEntryOffer, true); });
    add(MnuElosztas, "MnuElosztas", QStringLiteral("Rendelés elosztás..."),
        [this] { OpenStockFill(TfrmRendRakt::Distribution); });
    add(MnuElokeszites, "MnuElokeszites", QStringLiteral("Szállítói rendelés előkészítés..."),
        [this] { OpenStockFill(TfrmRendRakt::Purchase); });
}

// Returns false without a message when there is nothing to edit or the entry was given up, so
// callers can't tell these apart.
bool TVevoRend::OpenEntry(uint8_t mode, bool edit)
{
    bool saved = false;
    if (edit) {
        // Only an open voucher of the action's qualification is changed here.
        QTreeWidgetItem* item = RendLista->currentItem();
        if (!item)
            return false;
        const QByteArray key = item->data(0, kVevoRendEntryKeyRole).toByteArray();
        uint8_t headerKey[255] = {};
        std::memcpy(headerKey, key.constData(), size_t(key.size()));
        vouchers::THeader stored{};
        // The header is read afresh, since the list row may be older than the stored voucher. The
        // mode must match its etip: the order action does nothing on an offer, nor the offer
        // action on an order.
        if (!man_->Bizfej()->btrv(engine::op::kGetEqual, &stored, 0, headerKey) || stored.etip != mode
            || stored.stat != kOrderOpen)
            return false;
        saved = ChangeOrder(this, *man_, stored);
    } else {
        // The entry window works on this window's tables and lives on the stack, so it has to run
        // modally before this block ends.
        TfrmRendFelv entry(this, *man_);
        entry.SetMode(mode);
        saved = ShowModalScripted(&entry) == QDialog::Accepted;
    }
    // The list is read again only after a save; a cancelled entry leaves the selection where it
    // was.
    if (saved)
        FillList();
    return saved;
}

// The title comes from the menu action itself, so renaming the action renames the window too.
void TVevoRend::OpenStockFill(uint8_t mode)
{
    QAction* action = mode == TfrmRendRakt::Distribution ? MnuElosztas : MnuElokeszites;
    if (RunStockFill(this, *man_, mode, WithoutMnemonic(action->text())))
        FillList();
}

} // namespace orders
