// "Import Delphi project": the advanced run's options. "System units"
// follows "Import units", the four visibilities follow "Import classes".
#pragma once

#include "tools/kbas/pasdoc/KbaPasDoc.h"

#include <QDialog>

class QCheckBox;
class QPushButton;

namespace kbas {

class TfrmReg : public QDialog {
    Q_OBJECT
public:
    explicit TfrmReg(const TDocOptions& options, QWidget* parent = nullptr);

    // The boxes as "&Ok" left them.
    const TDocOptions& Options() const { return options_; }

    QCheckBox* cbUnits;
    QCheckBox* cbSystemUnits;
    QCheckBox* cbTypes;
    QCheckBox* cbConsts;
    QCheckBox* cbVars;
    QCheckBox* cbProcedures;
    QCheckBox* cbClasses;
    QCheckBox* cbPrivates;
    QCheckBox* cbProtecteds;
    QCheckBox* cbPublics;
    QCheckBox* cbPublisheds;
    QCheckBox* cbOtherUnits;
    QPushButton* btnOk;

private:
    void FollowBoxes();
    void Accept();

    TDocOptions options_;
};

} // namespace kbas
