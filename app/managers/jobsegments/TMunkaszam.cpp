#include "app/managers/jobsegments/TMunkaszam.h"

#include "base/containers/TXDialog.h"
#include <QWidget>
#include "base/core/TPrfStd.h"
#include "base/records/TTopFile.h"
#include "engine/btrcall.h"
#include "schema/records/MUSZAM.h"

#include <cstring>

TMunkaszam& TMunkaszam::Shared(TTopFile* muszam, bool reload)
{
    static TMunkaszam shared;
    if (reload || shared.muszam_ != muszam)
        shared.muszam_ = muszam;
    return shared;
}

QString TMunkaszam::CompositeName(const QString& jobNumber) const
{
    if (muszam_ == nullptr)
        return QString();
    schema::MUSZAM_Record record{};
    uint8_t key[engine::kMaxKeyLength] = {};
    const QByteArray number = PrfStd().ToDbText(jobNumber).leftJustified(sizeof record.kod, ' ', true);
    std::memcpy(key, number.constData(), sizeof record.kod);
    const bool saved = muszam_->ErrorMsg;
    muszam_->ErrorMsg = false;
    muszam_->DataLen = sizeof record;
    const bool found = muszam_->btrv(engine::op::kGetEqual, &record, 0, key) && muszam_->Status == 0;
    muszam_->ErrorMsg = saved;
    return found ? PrfStd().FromDbText(QByteArrayView(record.nev, sizeof record.nev)).trimmed() : QString();
}

bool EditMuszamCode(TTopFile*, QString& jobNumber, int, QWidget* owner)
{
    TXDialog dialog(owner);
    dialog.FormCaption = QStringLiteral("Munkaszám");
    dialog.Caption = QStringLiteral("Munkaszám:");
    dialog.Text = jobNumber.trimmed();
    dialog.MaxLength = 12;
    if (!dialog.Execute())
        return false;
    jobNumber = dialog.Text.left(12);
    return true;
}
