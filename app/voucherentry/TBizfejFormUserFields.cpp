// The header's user-defined fields ("Felhasználói adatok", BFKIEG) and the
// voucher word index, both made only with SYSTEM "bizfield".
#include "app/voucherentry/TBizfejForm.h"

#include "app/search/TBizonylatIndex.h"
#include "app/voucherentry/TCikkInfoForm.h"
#include "base/core/TSysr.h"
#include "base/tables/TTopMan.h"
#include "base/userfields/TCtkiegx.h"
#include "base/userfields/TUserForm.h"

void TBizfejForm::CreateUserFields()
{
    if (!Sysr().bizfield)
        return;
    userFields_ = std::make_unique<TCtkiegx>(man_->Bfkieg(), nullptr);
    UserForm->FormName = QStringLiteral("BIZFEJ");
    UserForm->Loaded();
    UserForm->SetEnabled(false);
    voucherIndex_ = new TBizonylatIndex(this);
    voucherIndex_->SetbBizFej(voucherIndex_->TableManager().Bizfej());
    voucherIndex_->OpenBfkieg();
}

void TBizfejForm::SaveUserFields()
{
    if (userFields_) {
        userFields_->ReadRecord(&Header);
        userFields_->SaveUserForm(&Header, UserForm);
    }
    if (voucherIndex_)
        voucherIndex_->ReindexCode(TBizonylatIndex::FormatVoucherKey(reinterpret_cast<const uint8_t*>(&Header)));
}

void TBizfejForm::LoadUserFields() { LoadUserFieldsOf(Header); }

void TBizfejForm::LoadUserFieldsOf(const schema::BIZFEJ_Record& header)
{
    if (userFields_)
        userFields_->LoadUserForm(&header, UserForm);
}

void TBizfejForm::FormDestroy()
{
    delete voucherIndex_;
    voucherIndex_ = nullptr;
    // The article information reads the window's tables as it closes; they
    // are members and go before the child windows would.
    delete CikkInfo;
    CikkInfo = nullptr;
}
