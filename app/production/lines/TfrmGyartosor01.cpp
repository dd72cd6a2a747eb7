/*
 * Takes an article code, accepts it only if the article exists and has a bill of materials, then
 * lets the user choose a variant and opens the composition window for it. ValidateArticle is the
 * one gate: the constructor, leaving the field, choosing from the list and "&Rendben" all pass
 * through it. The table manager belongs to this window and is lent to the article list and the
 * variant dialog. The composition window makes its own, so it can outlive this one.
 */
#include "app/production/lines/TfrmGyartosor01.h"

#include "app/production/autoterm/TfrmAutoTerm02.h"
#include "app/production/lines/TfrmGyartosor02.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrfStdFields.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/STRFEJ.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QVBoxLayout>

#include <cstring>

TfrmGyartosor01::TfrmGyartosor01(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmGyartosor01"));
    setWindowTitle(QStringLiteral("frmGyartosor01"));
    setMinimumSize(350, 170);
    // The window frees itself on closing, so it has to be created on the heap.
    setAttribute(Qt::WA_DeleteOnClose);
    man_ = std::make_unique<TTopMan>();
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    layout->setMenuBar(bar);
    ioCikk = new TSuperIO(this);
    ioCikk->setObjectName(QStringLiteral("ioCikk"));
    ioCikk->SetCaption(QStringLiteral("Cikk-kód:"));
    ioCikk->SetCaptionEnabled(true);
    ioCikk->SetCaptionWidth(70);
    ioCikk->SetEditEnabled(true);
    ioCikk->SetValueType(u's');
    ioCikk->SetMaxLength(8);
    ioCikk->SetEditWidth(80);
    ioCikk->SetPostScriptEnabled(true);
    ioCikk->SetPostScriptWidth(240);
    ioCikk->setFixedHeight(22);
    ioCikk->OnExit = [this](TCustomSuperIO*) {
        ValidateArticle();
        return true;
    };
    layout->addWidget(ioCikk);
    layout->addStretch();
    auto* buttons = new QHBoxLayout;
    btnLista = new TBtnLista(this);
    btnRendben = new TBtnRendben(this);
    btnPardon = new TBtnPardon(this);
    buttons->addStretch();
    for (TXButton* button : {btnLista, btnRendben, btnPardon}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);

    QMenu* functions = bar->addMenu(QStringLiteral("&Funkciók"));
    QAction* lista = functions->addAction(QStringLiteral("&Lista"));
    lista->setShortcut(Qt::Key_F6);
    QAction* rendben = functions->addAction(QStringLiteral("&Rendben"));
    rendben->setShortcut(Qt::Key_F10);
    functions->addSeparator();
    QAction* pardon = functions->addAction(QStringLiteral("&Pardon"));
    addActions({lista, rendben});
    connect(lista, &QAction::triggered, this, &TfrmGyartosor01::acListaExecute);
    connect(rendben, &QAction::triggered, this, &TfrmGyartosor01::acRendbenExecute);
    connect(pardon, &QAction::triggered, this, &QDialog::close);
    connect(btnLista, &QPushButton::clicked, this, &TfrmGyartosor01::acListaExecute);
    connect(btnRendben, &QPushButton::clicked, this, &TfrmGyartosor01::acRendbenExecute);
    connect(btnPardon, &QPushButton::clicked, this, &QDialog::close);
    LoadFormPlacement(this);
    // The field is still empty here, so this run disables "&Rendben" until a valid code is given.
    ValidateArticle();
    ioCikk->setFocus();
}

TfrmGyartosor01::~TfrmGyartosor01()
{
    SaveFormPlacement(this);
}

QByteArray TfrmGyartosor01::Code() const
{
    return TPrfStdFields::ToDbText(ioCikk->Text()).leftJustified(8, ' ', true);
}

// Looks for the first header at or after the code, with zero bytes in the rest of the key, and
// then compares the code. The comparison is needed because the read also succeeds on a later
// article: with no header for "A1" it may stop at "A2".
bool TfrmGyartosor01::HasBom(const QByteArray& code) const
{
    schema::STRFEJ_Record header{};
    uint8_t key[engine::kMaxKeyLength] = {};
    const QByteArray fixed = code.leftJustified(8, ' ', true);
    std::memcpy(key, fixed.constData(), 8);
    man_->Strfej()->DataLen = sizeof header;
    return man_->Strfej()->btrv(engine::op::kGetGreaterOrEqual, &header, 0, key)
        && std::memcmp(header.kod, fixed.constData(), 8) == 0;
}

bool TfrmGyartosor01::ValidateArticle()
{
    const QByteArray code = Code();
    schema::CTORZS_Record article{};
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, code.constData(), 8);
    man_->Ctorzs()->DataLen = sizeof article;
    // The order matters: a blank code costs no read, and the bill of materials is looked up only
    // for an article that exists.
    const bool valid = !code.trimmed().isEmpty() && man_->Ctorzs()->btrv(engine::op::kGetEqual, &article, 0, key)
        && HasBom(code);
    if (valid) {
        ioCikk->SetPostScript(TPrfStdFields::FromDbText(QByteArrayView(article.cnev, 40)));
    } else {
        ioCikk->SetText(QString());
        ioCikk->SetPostScript(QStringLiteral("Hibás adat!"));
    }
    btnRendben->setEnabled(valid);
    return valid;
}

void TfrmGyartosor01::acListaExecute()
{
    if (!articleList_) {
        articleList_ = std::make_unique<TCikkSegedLista>(this);
        articleList_->TopFile = man_->Ctorzs();
        // Only the data phase has a record to judge. Of the other phases, lsSelected is answered
        // with false and the rest with true. HasBom reads the header table, not the article table
        // the list is running on.
        articleList_->OnFilter = [this](uint8_t phase) {
            if (phase != TLstd::lsData)
                return phase != TLstd::lsSelected;
            const auto* article = reinterpret_cast<const schema::CTORZS_Record*>(articleList_->Record());
            return article->stat != 0 && HasBom(QByteArray(article->ckod, 8));
        };
        articleList_->OnExecuted = [this](TLstd*) {
            const auto* article = reinterpret_cast<const schema::CTORZS_Record*>(articleList_->Record());
            ioCikk->SetText(TPrfStdFields::FromDbText(QByteArrayView(article->ckod, 8)));
            ValidateArticle();
            ioCikk->setFocus();
        };
    }
    articleList_->Execute(this);
}

void TfrmGyartosor01::acRendbenExecute()
{
    // The F10 action is not disabled together with the button, so the code is checked once more.
    // Code is read afterwards because a failed check empties the field.
    if (!ValidateArticle())
        return;
    const QByteArray code = Code();
    // The production's variant tree without a mode: the node chosen names
    // the product (or sub-assembly) and the variant whose lines are composed.
    TfrmAutoTerm02 dialog(this);
    dialog.SetTableManager(man_.get());
    dialog.SetArticle(code);
    // Variant 0 means that no variant was chosen, even if the dialog was accepted.
    if (ShowModalScripted(&dialog) != QDialog::Accepted || dialog.GetChosenVariant() == 0)
        return;
    const QByteArray chosen = dialog.GetChosenBom();
    // Eight zero bytes from the dialog stand for the article itself; anything else is the code of
    // the sub-assembly chosen. This window closes only if the composition opened, so after an
    // error the user can choose again.
    if (OpenComposition(chosen == QByteArray(8, '\0') ? code : chosen, dialog.GetChosenVariant()))
        close();
}

bool TfrmGyartosor01::OpenComposition(const QByteArray& code, int variant)
{
    try {
        // The parent is this window's parent, not this window, as the caller closes and thereby
        // deletes this one right after success.
        auto* composition = new TfrmGyartosor02(parentWidget());
        composition->SetArticle(code, variant);
        try {
            composition->ShowForArticle();
        } catch (...) {
            // The window frees itself only on closing, so one that failed while loading must be
            // deleted here before the error is passed on to the outer handler.
            delete composition;
            throw;
        }
        return true;
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
        return false;
    }
}

// The parent is the owner's top-level window; without an owner the window has no parent.
QWidget* CreateGyartosor(QWidget* owner)
{
    return new TfrmGyartosor01(owner ? owner->window() : nullptr);
}
