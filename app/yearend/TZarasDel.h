// "Zárás megszüntetése": removes what the closings and openings posted, by
// the items ticked, so that they can run again; refused while the new
// year has no files.
#pragma once

#include "app/yearend/TYearEndDialog.h"

class TBtnFeldolg;
class TBtnPardon;
class TXCheckGroup;

namespace yearend {

class TZarasDel : public TYearEndDialog {
    Q_OBJECT
public:
    TZarasDel(QWidget* owner, int newYear, const QString& title);

    TXCheckGroup* Group;
    TBtnFeldolg* BtnFeldolg1;
    TBtnPardon* BtnPardon1;

    void BtnFeldolg1Click();

private:
    int newYear_;
};

} // namespace yearend
