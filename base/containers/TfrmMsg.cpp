#include "base/containers/TfrmMsg.h"

#include "base/containers/PrintMemo.h"
#include "base/containers/SmallDialogs.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TXButton.h"
#include "base/helpers/ControlHelpers.h"
#include "base/helpers/ShowModalScripted.h"

#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QTextEdit>
#include <QTextStream>
#include <QVBoxLayout>

TfrmMsg::TfrmMsg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMsg"));
    setWindowTitle(QStringLiteral("Üzenet"));
    auto* layout = new QVBoxLayout(this);
    Memo = new QTextEdit(this);
    Memo->setReadOnly(true);
    Memo->setLineWrapMode(QTextEdit::NoWrap);
    layout->addWidget(Memo);
    auto* buttons = new QHBoxLayout;
    btnPrint = new QPushButton(QStringLiteral("Nyomtat"), this);
    btnSave = new QPushButton(QStringLiteral("Mentés..."), this);
    BtnPardon1 = new TBtnPardon(this);
    NameObjects({{Memo, "Memo"}, {btnPrint, "btnPrint"}, {btnSave, "btnSave"}, {BtnPardon1, "BtnPardon1"}});
    buttons->addStretch();
    buttons->addWidget(btnPrint);
    buttons->addWidget(btnSave);
    buttons->addWidget(BtnPardon1);
    layout->addLayout(buttons);
    connect(BtnPardon1, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnPrint, &QPushButton::clicked, this, &TfrmMsg::btnPrintClick);
    connect(btnSave, &QPushButton::clicked, this, &TfrmMsg::btnSaveClick);
    resize(520, 360);
    LoadFormPlacement(this, nullptr, 0, false);
    BtnPardon1->setFocus();
}

TfrmMsg::~TfrmMsg()
{
    SaveFormPlacement(this, nullptr, 0, false);
}

void TfrmMsg::SetText(const QString& text)
{
    Memo->setUpdatesEnabled(false);
    Memo->setPlainText(text);
    Memo->setUpdatesEnabled(true);
}

void TfrmMsg::ClearText() { Memo->clear(); }
void TfrmMsg::AddLine(const QString& text) { Memo->append(text); }
QString TfrmMsg::Text() const { return Memo->toPlainText(); }

bool TfrmMsg::SaveTo(const QString& fileName) const
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream out(&file);
    out << Text() << '\n';
    return out.status() == QTextStream::Ok;
}

void TfrmMsg::btnPrintClick() { PrintMemoLines(*Memo, windowTitle(), true); }

void TfrmMsg::btnSaveClick()
{
    const QString name = QFileDialog::getSaveFileName(this, QString(), QString(), QStringLiteral("Szöveg (*.txt)"));
    if (!name.isEmpty())
        SaveTo(name);
}

void ShowMessageLines(const QStringList& lines)
{
    // A running command file gets the text as its error instead of the user.
    if (TScriptStepper* script = ScriptStepper(); script && script->TakesMessages()) {
        script->PostMessageText(lines.join(u'\n'));
        return;
    }
    TfrmMsg form;
    form.setWindowFlag(Qt::WindowStaysOnTopHint);
    form.SetText(lines.join(u'\n'));
    ShowModalScripted(&form);
}
