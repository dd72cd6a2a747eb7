/*
 * Shows an article's job-number totals in a list and lets a small dialog change the mask and the
 * account they are grouped by. The dialog's two fields are the only store for these parameters:
 * LoadArticle reads them afresh each time. ParameterekClick therefore just shows the dialog and
 * loads the remembered article again.
 */
#include "app/managers/itemmanager/ItemJobNumbersPage.h"

#include "app/managers/itemmanager/ItemJobNumbers.h"
#include "app/managers/itemmanager/ItemPageLists.h"
#include "base/controls/TXButton.h"
#include "base/helpers/ShowModalScripted.h"

#include <QAction>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace itemmanager;

namespace {

constexpr int kJobAmountWidth = 12;

QLineEdit* ParamField(QWidget* parent, const char* name, int length)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setMaxLength(length);
    return field;
}

} // namespace

TMszamParam::TMszamParam(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("MszamParam"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    // The limits are the same constants by which FullJobMask and JobNumberRows cut their input, so
    // nothing typed here is lost there.
    Maszk = ParamField(this, "Maszk", JobNumberLength);
    FokonyviSzam = ParamField(this, "FokonyviSzam", JobAccountLength);
    form->addRow(QStringLiteral("Munkaszám maszk:"), Maszk);
    form->addRow(QStringLiteral("Főkönyvi szám:"), FokonyviSzam);
    for (QLineEdit* field : {Maszk, FokonyviSzam})
        if (auto* label = qobject_cast<QLabel*>(form->labelForField(field)))
            label->setBuddy(field);
    layout->addLayout(form);
    BtnRendben = new TBtnRendben(this);
    BtnRendben->setObjectName(QStringLiteral("BtnRendben"));
    layout->addWidget(BtnRendben, 0, Qt::AlignRight);
    connect(BtnRendben, &QPushButton::clicked, this, &QDialog::accept);
}

void TMszamParam::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The dialog's parent is the page, so the manager is found as the page's top-level window.
    // This runs at each showing, so the dialog follows a manager that was moved or got a new
    // caption.
    if (QWidget* manager = parentWidget() ? parentWidget()->window() : nullptr) {
        setWindowTitle(manager->windowTitle());
        // move() places the frame's corner, so the frame rectangle is centred, not the client
        // area. With the manager's centre at (500, 400), a 200 by 100 frame lands at about (400,
        // 350).
        QRect bounds = frameGeometry();
        bounds.moveCenter(manager->frameGeometry().center());
        move(bounds.topLeft());
    }
}

// Params is a child of the page and lives as long as it does, so the mask and account typed once
// stay in force for the articles loaded later. It is made before the constructor body, as
// LoadArticle reads its fields without a check.
TItemJobNumbersPage::TItemJobNumbersPage(const TItemManagerContext& context, QWidget* parent)
    : TItemPage(context, parent), Params(new TMszamParam(this))
{
    setObjectName(QStringLiteral("MunkaszamLap"));
    auto* layout = new QVBoxLayout(this);
    LvMunkaszam = PageList(this, "LvMunkaszam",
                           {QStringLiteral("Munkaszám"), QStringLiteral("Megnevezés"), QStringLiteral("Mennyiség"),
                            QStringLiteral("Érték")},
                           2);
    layout->addWidget(LvMunkaszam, 1);
    Nyomtat = new QAction(QStringLiteral("Nyomtat"), this);
    Nyomtat->setObjectName(QStringLiteral("MszNyomtat"));
    Parameterek = new QAction(QStringLiteral("Paraméterek"), this);
    Parameterek->setObjectName(QStringLiteral("MszParameterek"));
    LvMunkaszam->addAction(Nyomtat);
    LvMunkaszam->addAction(Parameterek);
    connect(Nyomtat, &QAction::triggered, this, [this] { PrintPageList(*LvMunkaszam, this, QStringLiteral("ssrr")); });
    connect(Parameterek, &QAction::triggered, this, &TItemJobNumbersPage::ParameterekClick);
}

void TItemJobNumbersPage::LoadArticle(const schema::CTORZS_Record& article)
{
    // The copy lets ParameterekClick load again without being given an article. That call passes
    // article_ itself, and assigning it to itself changes nothing.
    article_ = article;
    LvMunkaszam->clear();
    // The code is passed with its full field length, as a fixed-width field need not end in a zero
    // byte.
    for (const TJobGroupRow& row : JobNumberRows(*Context().Tables, QByteArray(article.ckod, sizeof article.ckod),
                                                 Params->Maszk->text(), Params->FokonyviSzam->text()))
        AddPageRow(LvMunkaszam, {row.Group.Key, row.Name, QuantityText(row.Group.Quantity, kJobAmountWidth),
                                 ValueText(row.Group.Value, kJobAmountWidth)});
}

void TItemJobNumbersPage::ParameterekClick()
{
    // The dialog's result is not looked at: the fields keep their text however it is closed, so
    // the page is computed again with whatever they hold.
    ShowModalScripted(Params);
    LoadArticle(article_);
}
