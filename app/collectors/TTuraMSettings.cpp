// The window's own settings: the voucher types the tour summary lists
// ("&Bizonylat típusok") and the block kept under the form's name: its
// position, the parameter set each user (1 to 127) ticked, the type ticks.
#include "app/collectors/TTuraM.h"

#include "app/picklists/common/TBorvikaSIO.h"
#include "base/controls/FormPlacement.h"
#include "base/core/TPrgIni.h"
#include "base/lists/TBlstd.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QShowEvent>
#include <QStackedWidget>

#include <cstring>

namespace {

#pragma pack(push, 1)
// Written and read as raw bytes, hence the packing: 4 + 4 + 127 + 15 = 150. Changing the order, a
// width or kVoucherTypes makes blocks already stored unreadable as they were meant.
struct TPlacementBlock {
    int32_t Top = 0;
    int32_t Left = 0;
    uint8_t ParamSets[127] = {};  // user u at u - 1
    uint8_t Ticks[TTuraM::kVoucherTypes] = {};
};
#pragma pack(pop)
static_assert(sizeof(TPlacementBlock) == 150);

// Guards the index into ParamSets: user 1 uses byte 0, user 127 byte 126, and other numbers have
// no place.
bool HasPlace(int user) { return user >= 1 && user <= 127; }

} // namespace

void TTuraM::BuildTypeMenu()
{
    QMenu* types = menuBar()->addMenu(QStringLiteral("&Bizonylat típusok"));
    const QStringList names = BorvikaCodeItems(szBizonylat);
    for (int type = 0; type < kVoucherTypes; ++type) {
        const QString line = names.value(type);
        // The text after the dash and the character following it becomes the caption: for type 3 a
        // line "3- Abc" has its dash at 1, is cut from 3 on and gives "(3) Abc".
        QAction* item = types->addAction(QStringLiteral("(%1) ").arg(type) + line.mid(line.indexOf(u'-') + 2));
        item->setObjectName(QStringLiteral("Mnu%1").arg(type));
        item->setCheckable(true);
        MnuBtip[static_cast<size_t>(type)] = item;
    }
}

QList<int> TTuraM::TickedTypes() const
{
    QList<int> types;
    for (int type = 0; type < kVoucherTypes; ++type)
        if (MnuBtip[static_cast<size_t>(type)]->isChecked())
            types << type;
    return types;
}

void TTuraM::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Later shows, such as after hiding, must not undo a move or ticks made meanwhile.
    if (shown_)
        return;
    shown_ = true;
    TPlacementBlock block;
    if (!ReadBinaryValue(objectName(), &block, sizeof block)) {
        CentreForm(this);
    } else {
        move(block.Left, block.Top);
        for (int type = 0; type < kVoucherTypes; ++type)
            MnuBtip[static_cast<size_t>(type)]->setChecked(block.Ticks[type] != 0);
        const QList<QAction*> sets = Karbantarto->actions();
        const int user = PrgIni().UserNumber;
        // The stored index is checked against the menu, which may have fewer sets now than when
        // the block was written.
        if (HasPlace(user) && block.ParamSets[user - 1] < sets.size()) {
            sets[block.ParamSets[user - 1]]->setChecked(true);
            // setChecked does not emit triggered, so the set is loaded by calling the handler
            // directly.
            KarbanTetelClick(sets[block.ParamSets[user - 1]]);
        }
    }
    ShownList()->setFocus();
}

void TTuraM::closeEvent(QCloseEvent* event)
{
    TPlacementBlock block;
    // The stored block is read before it is changed, so the parameter sets of the other users are
    // written back as they were.
    ReadBinaryValue(objectName(), &block, sizeof block);
    block.Top = y();
    block.Left = x();
    for (int type = 0; type < kVoucherTypes; ++type)
        block.Ticks[type] = MnuBtip[static_cast<size_t>(type)]->isChecked() ? 1 : 0;
    const QList<QAction*> sets = Karbantarto->actions();
    const int user = PrgIni().UserNumber;
    if (HasPlace(user) && !sets.isEmpty()) {
        // With no set ticked the user's byte is 0, the same as for the first set.
        block.ParamSets[user - 1] = 0;
        for (int i = 0; i < sets.size(); ++i)
            if (sets[i]->isChecked())
                block.ParamSets[user - 1] = static_cast<uint8_t>(i);
    }
    WriteBinaryValue(objectName(), &block, sizeof block);
    QMainWindow::closeEvent(event);
}
