/*
 * Asks the user to type a given word before an existing new year is overwritten. The constructor
 * takes that word out of the message text itself, where it stands between two # marks, so message
 * and check cannot drift apart. The OK button accepts only on a match.
 */
#include "app/yearend/TStopForm.h"

#include "base/containers/ButtonRow.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TRst.h"

#include <QLabel>
#include <QVBoxLayout>

namespace yearend {

TStopForm::TStopForm(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("StopForm"));
    setWindowTitle(QStringLiteral("!!!!"));
    QString text = Tr(QStringLiteral(
        "rsDataExist=Az adatbázis már létezik, ha ismét megnyitja akkor elvész mindazon adat, amit korábban a "
        "megnyitandó évben itt könyvelt! Ha biztosan meg akarja nyitni mégegyszer az új év adatbázisát az álabbi "
        "mezőbe gépelje be hogy \" #igen# \"."));
    const qsizetype first = text.indexOf(u'#');
    const qsizetype last = text.lastIndexOf(u'#');
    // In "a #igen# b" the marks are at 2 and 7, so mid(3, 4) gives "igen". The later mark is
    // removed first, because removing the earlier one would shift its position.
    if (first >= 0 && last > first) {
        word_ = text.mid(first + 1, last - first - 1);
        text.remove(last, 1);
        text.remove(first, 1);
    }
    auto* layout = new QVBoxLayout(this);
    Text = new QLabel(text, this);
    Text->setWordWrap(true);
    layout->addWidget(Text);
    YesIO = new TSuperIO(this);
    YesIO->setObjectName(QStringLiteral("YesIO"));
    YesIO->SetEditEnabled(true);
    YesIO->SetEditWidth(80);
    YesIO->SetMaxLength(20);
    YesIO->setFixedHeight(22);
    layout->addWidget(YesIO);
    BtnRendben = new TBtnRendben(this);
    BtnPardon = new TBtnPardon(this);
    layout->addLayout(CentredButtonRow({BtnRendben, BtnPardon}));
    connect(BtnRendben, &QPushButton::clicked, this, &TStopForm::BtnRendbenClick);
    connect(BtnPardon, &QPushButton::clicked, this, &QDialog::reject);
    YesIO->setFocus();
    resize(420, 200);
}

void TStopForm::BtnRendbenClick()
{
    // The comparison is case-sensitive, so "Igen" does not match. A mismatch does nothing and the
    // window waits for another try.
    if (YesIO->Text() == word_)
        accept();
}

} // namespace yearend
