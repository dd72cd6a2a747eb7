#include "app/voucherentry/CollectorVoucherEntry.h"

#include "app/voucherentry/TBizfejForm.h"
#include "base/core/TSysr.h"
#include "base/helpers/ShowModalScripted.h"

#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include <cstring>

namespace {

// The identifier settings as they stood, put back when the window is gone.
class TIdentifierSettingsKept {
public:
    TIdentifierSettingsKept() : kept_(Sysr().bizazon) {}
    ~TIdentifierSettingsKept() { Sysr().bizazon = kept_; }
    TIdentifierSettingsKept(const TIdentifierSettingsKept&) = delete;
    TIdentifierSettingsKept& operator=(const TIdentifierSettingsKept&) = delete;

private:
    decltype(TSysr::bizazon) kept_;
};

} // namespace

bool RunCollectorVoucherWindow(QWidget* owner, const TCollectorVoucherCall& call, schema::BIZFEJ_Record& saved)
{
    const TIdentifierSettingsKept kept;
    QPointer<TBizfejForm> form = new TBizfejForm(owner);
    // Kept past its closing for the saved key.
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    form->OpenedByCaller = true;
    form->StartAction = call.Modify ? 2 : 1;
    form->Header = call.Header;
    form->ParamSetGiven = call.ParamSetGiven;
    if (call.ParamSetGiven)
        form->ParamSet = call.ParamSet;
    form->SetKeptCaption(call.Modify ? form->KeptCaption() + QStringLiteral(" [") + call.KindName + u']' : call.KindName);
    // The first show fills the fields from the header; the job number after it.
    if (!call.JobNumber.isEmpty())
        QTimer::singleShot(0, form, [form, number = call.JobNumber] { form->mszamkod->setText(number); });
    ShowModalScripted(form.data());
    if (!form)
        return false;
    const bool wasSaved = form->HasFirstSavedKey;
    if (wasSaved) {
        saved = {};
        std::memcpy(&saved, form->FirstSavedKey.data(), form->FirstSavedKey.size());
    }
    delete form.data();
    return wasSaved;
}
