// The header window opened by another window on a header of its own: the
// parameter set it works with and the start action it was asked for.
#include "app/voucherentry/TBizfejForm.h"

#include "app/records/users/TUsersNames.h"
#include "app/voucherentry/TBtipForm.h"
#include "app/voucherentry/TFkv32Tet.h"
#include "app/vouchers/TDMFkw32.h"
#include "app/vouchers/VoucherImage.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrgIni.h"
#include "base/core/TRst.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

#include <cstring>
#include <utility>

using vouchers::IsBlank;

// A caller's window cannot ask for the type: the remembered set when it
// fixes the type, else the user's first one that does (none: false).
bool TBizfejForm::ChooseCallerParamSet()
{
    if (PrgIni().UserNumber < 1) {
        setWindowTitle(keptCaption_ + QStringLiteral(" [") + UsersNames().GetLogonName(PrgIni().UserNumber) + u']');
        return true;
    }
    QList<QAction*> sets = KarbanMenuItem->actions();
    if (placement_.ParamSetIndex < sets.size())
        sets.move(placement_.ParamSetIndex, 0);
    for (QAction* item : sets) {
        ChooseParamSet(item->data().toString());
        if (ParamSet.alap != 0) {
            item->setChecked(true);
            setWindowTitle(keptCaption_ + QStringLiteral(" [") + item->data().toString() + u']');
            return true;
        }
    }
    return false;
}

// What the caller asked for: a new voucher, the given one modified, a new
// voucher from its reference or with its rows, or the header only shown.
void TBizfejForm::RunStartAction()
{
    if (StartAction == 2) {
        uint8_t key[255] = {};
        std::memcpy(key, &Header, 12);
        schema::BIZFEJ_Record stored{};
        if (data_->Bizfej().btrv(engine::op::kGetEqual, &stored, 0, key)) {
            Header = stored;
            data_->Bizfej().GetPosition(CurrentPosition);
        }
    }
    ShowHeader();
    switch (StartAction) {
    case 1: {
        const schema::BIZFEJ_Record given = Header;
        ChosenType = given.btip <= 14 ? given.btip : 0;
        BtnUjClick();
        TakeGivenHeader(given);
        break;
    }
    case 2:
        BtnModosClick();
        break;
    case 4:
        EnterNewMode();
        hivatkozasClick();
        break;
    case 5:
        EnterNewMode();
        BtnUjClick();
        if (itemWindow_->isVisible())
            itemWindow_->BtnModos->click();
        break;
    default:
        form_out(0);
    }
}

// The caller's header as a new voucher, its rows as the caller left them.
void TBizfejForm::EnterNewMode()
{
    ResetEntryState();
    ChosenType = Header.btip <= 14 ? Header.btip : 0;
    SavedHeader = Header;
    EditMode = 1;
    form_out(1);
}

// Start action 1: the type, number, partner and dates the caller gave.
void TBizfejForm::TakeGivenHeader(const schema::BIZFEJ_Record& given)
{
    if (!IsBlank(given.bszam, sizeof given.bszam))
        std::memcpy(Header.bszam, given.bszam, sizeof Header.bszam);
    if (!IsBlank(given.ugyf, sizeof given.ugyf))
        std::memcpy(Header.ugyf, given.ugyf, sizeof Header.ugyf);
    if (given.bdatum[1] != 0)
        std::memcpy(Header.bdatum, given.bdatum, sizeof Header.bdatum);
    for (auto [to, from] : {std::pair{Header.tdatum, given.tdatum}, std::pair{Header.kdatum, given.kdatum},
                            std::pair{Header.edatum, given.edatum}})
        if (from[2] != 0)
            std::memcpy(to, from, 4);
    ShowHeader();
    form_out(1);
    FirstFocus();
}

void ShowVoucherForCaller(QWidget* owner, const schema::BIZFEJ_Record& voucher, const QString& caption)
{
    QPointer<TBizfejForm> form = new TBizfejForm(owner);
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    form->Header = voucher;
    if (!caption.isEmpty())
        form->SetKeptCaption(form->KeptCaption() + QStringLiteral(" [") + caption + u']');
    form->OpenedByCaller = true;
    form->StartAction = 3;
    ShowModalScripted(form.data());
    delete form.data();
}

bool EnterVoucherForCaller(QWidget* owner, const schema::BIZFEJ_Record& header, bool modify, const QString& paramSet,
                           const QString& caption, schema::BIZFEJ_Record* stored)
{
    QPointer<TBizfejForm> form = new TBizfejForm(owner);
    // Kept past its closing for the saved flag.
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    form->OpenedByCaller = true;
    form->StartAction = modify ? 2 : 1;
    form->Header = header;
    if (!caption.isEmpty())
        form->SetKeptCaption(form->KeptCaption() + QStringLiteral(" [") + caption + u']');
    if (!paramSet.isEmpty()) {
        const bool found = form->ChooseParamSet(paramSet);
        form->ParamSetGiven = form->ParamSet.nev[0] != 0;
        // A new voucher in a set its caller names needs that set.
        if (stored != nullptr && !found) {
            delete form.data();
            throw EBorvikaException(Tr(QStringLiteral("rsInvalidKey=Érvénytelen kulcsmező")) + QStringLiteral(" :")
                                    + paramSet);
        }
    }
    if (!modify && form->ParamSetGiven && form->ParamSet.alap == 0) {
        TBtipForm choice(form.data());
        std::memcpy(choice.ParamSet.data(), &form->ParamSet, sizeof form->ParamSet);
        choice.VoucherType = header.btip;
        if (ShowModalScripted(&choice) != mrOk) {
            delete form.data();
            return false;
        }
        form->Header.btip = choice.VoucherType;
    }
    ShowModalScripted(form.data());
    if (!form)
        return false;
    const bool saved = form->HasFirstSavedKey;
    if (saved && stored != nullptr)
        std::memcpy(stored, form->FirstSavedKey.data(), form->FirstSavedKey.size());
    delete form.data();
    return saved;
}
