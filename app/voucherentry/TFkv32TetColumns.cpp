// The item grid's columns on each show: which are shown and which the
// cursor stops in.
#include "app/voucherentry/TBizfejForm.h"
#include "app/voucherentry/TFkv32Tet.h"
#include "base/core/TSysr.h"
#include "base/grids/TXGrid.h"
#include "base/settings/Tert.h"
#include "base/settings/Tkesz.h"

#include <QAction>

// The states are indexed by grid column number, so the grid and the column rules must agree on the
// count.
static_assert(TFkv32Tet::kColumnCount == kItemColumnCount);

TItemColumnSettings TFkv32Tet::ColumnSettings()
{
    TItemColumnSettings settings;
    const schema::WINPAR_Record& set = header_->ParamSet;
    // Levels is indexed by grid column and oszlop from zero, so column 1 takes oszlop[0] and
    // column 2 takes oszlop[1]. Column 0 takes no level from the parameter set and keeps its
    // default.
    for (int col = 1; col < int(settings.Levels.size()); ++col)
        settings.Levels[size_t(col)] = set.oszlop[col - 1];
    settings.MovementCodeTyped = set.mozgir == 1;
    settings.RowMarks = Ert().tetjel;
    settings.MovementKinds = Ert().mozgasnem;
    settings.AccountsFixed = (header_->Header.fejjel & 0x20) != 0;
    settings.CostedOutgoing = header_->EditMode == 2 && Kesz().onlinekltg && header_->HasOnlineCosts();
    const TSysr& system = Sysr();
    settings.Typable[cFk1] = system.fk1fill;
    settings.Typable[cFk2] = system.fk2fill;
    settings.Typable[cFk3] = system.fk3fill;
    settings.Typable[cFk4] = system.fk4fill;
    settings.Typable[cVjel] = system.termfill;
    settings.Typable[cMenny] = system.menyfill;
    settings.Typable[cEngedmeny] = system.engfill;
    settings.Typable[cEgysegar] = system.arfill;
    return settings;
}

// The settings are gathered afresh on each call, so a change of header, parameter set or edit mode
// reaches the grid only when this runs again.
void TFkv32Tet::ShowColumns()
{
    const TItemColumnStates states = ItemColumnStates(ColumnSettings());
    for (int col = 0; col < kColumnCount; ++col) {
        tetelek->setColumnHidden(col, !states[size_t(col)].Visible);
        tetelek->SetTabStop(col, states[size_t(col)].TabStop);
    }
    // The command follows its column: with cVjel hidden there is no cell for it to work on.
    Gyart->setEnabled(states[cVjel].Visible);
    Gyariszam1->setEnabled(Sysr().bizmin);
}
