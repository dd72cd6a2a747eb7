#include "app/print/TSzamla.h"

#include "app/print/TBiz.h"
#include "app/print/TGSzamlaForm.h"
#include "base/core/CodePage.h"
#include "base/core/TSysr.h"

#include <cstring>

std::unique_ptr<TBiz> TSzamla::MakeImage(const vouchers::THeader& header)
{
    auto biz = std::make_unique<TBiz>();
    std::memcpy(biz->VoucherKey, &header, vouchers::kVoucherKeyLength);
    biz->LoadVoucher();
    if (vouchers::IsBlank(biz->Header.bszam, sizeof biz->Header.bszam))  // not stored
        return nullptr;
    const int type = header.btip < TSysr::KindCount ? header.btip : 0;
    biz->MaskName = Sysr().wszmaszk[size_t(type)].trimmed();
    return biz;
}

bool TSzamla::Print(QWidget* owner, const vouchers::THeader& header)
{
    std::unique_ptr<TBiz> biz = MakeImage(header);
    if (!biz)
        return false;
    TGSzamlaForm form(owner);
    const QString caption = biz->Text(u"*Számlaszám"_qs);
    form.BizAdd(std::move(biz), caption);
    return form.Execute();
}
