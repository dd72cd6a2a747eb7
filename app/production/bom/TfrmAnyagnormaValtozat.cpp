/*
 * Runs one dialog in two modes: entering the header of a new bill of materials, or changing the
 * kind and name of a stored one. In new mode the fields build on each other as they are left: the
 * article is looked up, a free variant number is proposed, and the name is made from both. The
 * exit checks correct or flag an entry but do not hold the focus, so acRendbenExecute tests again
 * before it accepts. The two free functions at the end fill the dialog, show it and hand the
 * values back to the caller, who has to store them.
 */
#include "app/production/bom/TfrmAnyagnormaValtozat.h"

#include "app/picklists/common/TopSL.h"
#include "app/records/term/BomWalk.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/CodePage.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"
#include "schema/records/STRFEJ.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cstring>

namespace {

// The article list offers records with this isz value; a code typed by hand is looked up without
// testing it.
constexpr uint8_t kProductRecordType = 5;

// The code must hold at least 8 bytes, as 8 are copied whatever its length; Code() and the padding
// in ModifyBomHeader see to that. False means that the article was not read and the record must
// not be used.
bool TfrmAnyagnormaValtozatReadArticle(TTopMan& man, const QByteArray& code, schema::CTORZS_Record& article)
{
    uint8_t key[255] = {};
    std::memcpy(key, code.constData(), 8);
    man.Ctorzs()->DataLen = sizeof article;
    return man.Ctorzs()->btrv(engine::op::kGetEqual, &article, 0, key);
}

} // namespace

TfrmAnyagnormaValtozat::TfrmAnyagnormaValtozat(TTopMan& man, bool modify, QWidget* owner)
    : QDialog(owner), man_(man), modify_(modify)
{
    setObjectName(QStringLiteral("frmAnyagnormaValtozat"));
    setWindowTitle(QStringLiteral("Változat"));
    auto* layout = new QVBoxLayout(this);
    const auto field = [this, layout](const char* name, const QString& caption, QChar type, int length) {
        auto* io = new TSuperIO(this);
        io->setObjectName(QString::fromLatin1(name));
        io->SetCaption(caption);
        io->SetCaptionEnabled(true);
        io->SetCaptionWidth(70);
        io->SetEditEnabled(true);
        io->SetValueType(type);
        io->SetMaxLength(length);
        io->SetEditWidth(length > 8 ? 160 : 80);
        io->setFixedHeight(22);
        // The last entered field is remembered because a click on the list button takes the focus
        // away before acListaExecute runs, so the focus cannot tell where the user came from.
        io->OnEnter = [this, io](TCustomSuperIO*) {
            lastEntered_ = io;
            btnLista->setEnabled(io == ioCikk && !modify_);
            return true;
        };
        layout->addWidget(io);
        return io;
    };
    ioCikk = field("ioCikk", QStringLiteral("Cikk:"), u's', 8);
    ioCikk->SetPostScriptEnabled(true);
    ioCikk->SetPostScriptWidth(240);
    ioValtozat = field("ioValtozat", QStringLiteral("Változat:"), u'i', 3);
    ioTipus = field("ioTipus", QStringLiteral("Típus:"), u's', 20);
    // The order matters: the item index is what Entry returns as the kind and what is matched with
    // the stored tipus.
    ioTipus->SetItems({QStringLiteral("Anyagnorma"), QStringLiteral("Szervíznorma")});
    ioTipus->SetDropDownEnabled(true);
    ioTipus->SetItemIndex(0);
    ioNev = field("ioNev", QStringLiteral("Név:"), u's', 20);

    auto* buttons = new QHBoxLayout;
    btnRendben = new TBtnRendben(this);
    btnPardon = new TBtnPardon(this);
    btnLista = new TBtnLista(this);
    buttons->addStretch();
    for (TXButton* button : {btnRendben, btnPardon, btnLista}) {
        // An auto-default button would be pressed by Enter in any of the fields.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    auto* rendben = new QAction(this);
    rendben->setShortcut(Qt::Key_F10);
    auto* lista = new QAction(this);
    lista->setShortcut(Qt::Key_F6);
    addAction(rendben);
    addAction(lista);
    connect(rendben, &QAction::triggered, this, &TfrmAnyagnormaValtozat::acRendbenExecute);
    connect(lista, &QAction::triggered, this, &TfrmAnyagnormaValtozat::acListaExecute);
    connect(btnRendben, &QPushButton::clicked, this, &TfrmAnyagnormaValtozat::acRendbenExecute);
    connect(btnLista, &QPushButton::clicked, this, &TfrmAnyagnormaValtozat::acListaExecute);
    connect(btnPardon, &QPushButton::clicked, this, &QDialog::reject);

    // Wraps a check as an exit handler. It relies on the focus already being on the next control
    // when OnExit runs.
    const auto leaving = [this](bool (TfrmAnyagnormaValtozat::*check)()) {
        return [this, check](TCustomSuperIO*) {
            // Leaving for "&Pardon" or the list checks nothing.
            const QWidget* focus = QApplication::focusWidget();
            return focus == btnPardon || focus == btnLista || (this->*check)();
        };
    };
    ioCikk->OnExit = leaving(&TfrmAnyagnormaValtozat::CikkExit);
    ioValtozat->OnExit = leaving(&TfrmAnyagnormaValtozat::ValtozatExit);
    ioNev->OnExit = leaving(&TfrmAnyagnormaValtozat::NevExit);
    // Code and variant form the key of the header, so they are locked for a stored one. This has
    // to follow the field helper, which enables editing for all four.
    ioCikk->SetEditEnabled(!modify_);
    ioValtozat->SetEditEnabled(!modify_);
    // Gives F6 a valid starting point before any OnEnter has run.
    lastEntered_ = modify_ ? ioTipus : ioCikk;
}

TfrmAnyagnormaValtozat::~TfrmAnyagnormaValtozat() = default;

QByteArray TfrmAnyagnormaValtozat::Code() const
{
    // Pads with blanks and cuts to exactly 8 bytes, the form the keys need: "AB12" gets four
    // blanks behind it.
    return ToCp1250(ioCikk->Text().trimmed()).leftJustified(8, ' ', true);
}

bool TfrmAnyagnormaValtozat::CheckArticle(bool reset)
{
    schema::CTORZS_Record article;
    const bool found = !ioCikk->Text().trimmed().isEmpty() && TfrmAnyagnormaValtozatReadArticle(man_, Code(), article);
    // Without reset this is a pure test that leaves the fields alone, which lets acRendbenExecute
    // call it without losing the entered number and name.
    if (!reset)
        return found;
    if (!found) {
        ioCikk->SetText(QString());
        ioNev->SetText(QString());
        ioCikk->SetPostScript(QStringLiteral("Hibás adat!"));
        return false;
    }
    ioCikk->SetPostScript(FromCp1250(QByteArrayView(article.cnev, 40)).trimmed());
    if (!modify_) {
        ioValtozat->SetAsInteger(LowestFreeVariant(man_.Strfej(), Code()));
        // An emptied name lets NevExit propose one that fits the new article.
        ioNev->SetText(QString());
    }
    return true;
}

// An unknown article is flagged beside the field, yet the field may be left; the refusal comes in
// acRendbenExecute.
bool TfrmAnyagnormaValtozat::CikkExit()
{
    CheckArticle(true);
    return true;
}

bool TfrmAnyagnormaValtozat::ValtozatExit()
{
    if (modify_ || ioCikk->Text().trimmed().isEmpty())
        return true;
    const int variant = ioValtozat->GetAsInteger();
    // A number below 1 or in use is replaced without a message: with 1 and 2 taken, entering 2
    // gives 3. The upper limit of 255 is tested in acRendbenExecute.
    if (variant < 1 || VariantTaken(man_.Strfej(), Code(), variant))
        ioValtozat->SetAsInteger(LowestFreeVariant(man_.Strfej(), Code()));
    return true;
}

bool TfrmAnyagnormaValtozat::NevExit()
{
    // A name already entered is kept, and without a valid article there is nothing to build one
    // from.
    if (!ioNev->Text().trimmed().isEmpty() || !CheckArticle(true))
        return true;
    // The number has to be settled before it goes into the name; code AB12 with variant 3 gives
    // "AB12-3".
    ValtozatExit();
    ioNev->SetText(ioCikk->Text().trimmed() + QStringLiteral("-") + QString::number(ioValtozat->GetAsInteger()));
    return true;
}

void TfrmAnyagnormaValtozat::acRendbenExecute()
{
    // F10 does not move the focus, so the exit check of the current field may not have run;
    // everything is tested again here.
    if (!CheckArticle(false) || ioNev->Text().trimmed().isEmpty()) {
        PrfStd().MessageBox(QStringLiteral("A cikk mező kitöltése kötelező!"), mtWarning, mbOK, 0);
        return;
    }
    // The variant is a single byte in the key, hence 255. An unusable number such as 300 is
    // exchanged for the lowest free one and the dialog still closes, so the caller must take the
    // variant from Entry.
    if (!modify_ && (ioValtozat->GetAsInteger() < 1 || ioValtozat->GetAsInteger() > 255
                     || VariantTaken(man_.Strfej(), Code(), ioValtozat->GetAsInteger()))) {
        // Every number of the article taken: nothing can be created.
        if (LowestFreeVariant(man_.Strfej(), Code()) == 0) {
            PrfStd().MessageBox(QStringLiteral("Nincs szabad változatszám"), mtWarning, mbOK, 0);
            return;
        }
        ioValtozat->SetAsInteger(LowestFreeVariant(man_.Strfej(), Code()));
    }
    accept();
}

void TfrmAnyagnormaValtozat::acListaExecute()
{
    if (modify_ || lastEntered_ != ioCikk)
        return;
    // The list is made on first use and kept. Its handlers capture this dialog, which owns it.
    if (!articleList_) {
        articleList_ = std::make_unique<TCikkSegedLista>(this);
        articleList_->TopFile = man_.Ctorzs();
        articleList_->OnFilter = [this](uint8_t kind) {
            // Calls that are not about a data record get a fixed answer: no for lsSelected, yes
            // for the other kinds. Only for lsData is the record looked at, and it passes with a
            // nonzero stat and the product type.
            if (kind != TLstd::lsData)
                return kind != TLstd::lsSelected;
            const auto* article = reinterpret_cast<const schema::CTORZS_Record*>(articleList_->Record());
            return article->stat != 0 && article->isz == kProductRecordType;
        };
        articleList_->OnExecuted = [this](TLstd*) {
            const auto* article = reinterpret_cast<const schema::CTORZS_Record*>(articleList_->Record());
            ioCikk->SetText(FromCp1250(QByteArrayView(article->ckod, 8)).trimmed());
            // Shows the name and the proposed variant at once, without waiting for the field to be
            // left.
            CheckArticle(true);
            ioCikk->setFocus();
        };
    }
    articleList_->Execute(this);
}

TBomHeaderEntry TfrmAnyagnormaValtozat::Entry() const
{
    return {Code(), ioValtozat->GetAsInteger(), ioTipus->GetItemIndex(), ioNev->Text().trimmed()};
}

bool NewBomHeader(TTopMan& man, QWidget* owner, TBomHeaderEntry& entry)
{
    TfrmAnyagnormaValtozat dialog(man, false, owner);
    // After a cancel the caller's entry is unchanged.
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return false;
    entry = dialog.Entry();
    return true;
}

bool ModifyBomHeader(TTopMan& man, QWidget* owner, const QByteArray& code, int variant, int& kind, QString& name)
{
    schema::STRFEJ_Record header;
    const QByteArray fixed = code.leftJustified(8, ' ', true);
    // The range is tested before the cast to one byte; otherwise variant 257 would become 1 and
    // open another header.
    if (variant < 1 || variant > 255
        || !TBomWalk(man.Strfej(), man.Strtet()).ReadHeader(BomKey(fixed.constData(), uint8_t(variant)), header))
        return false;
    TfrmAnyagnormaValtozat dialog(man, true, owner);
    dialog.ioCikk->SetText(FromCp1250(fixed).trimmed());
    schema::CTORZS_Record article;
    // A missing article does not stop the dialog from opening, but acRendbenExecute will then
    // refuse to accept it.
    if (TfrmAnyagnormaValtozatReadArticle(man, fixed, article))
        dialog.ioCikk->SetPostScript(FromCp1250(QByteArrayView(article.cnev, 40)).trimmed());
    dialog.ioValtozat->SetAsInteger(variant);
    dialog.ioTipus->SetItemIndex(header.tipus);
    dialog.ioNev->SetText(FromCp1250(QByteArrayView(header.nev, 20)).trimmed());
    dialog.ioTipus->setFocus();
    // The stored values are handed out before the dialog is shown, so after a cancel the caller
    // holds those. On the early return above, both arguments stay as they were.
    kind = header.tipus;
    name = FromCp1250(QByteArrayView(header.nev, 20)).trimmed();
    if (ShowModalScripted(&dialog) != QDialog::Accepted)
        return false;
    kind = dialog.ioTipus->GetItemIndex();
    name = dialog.ioNev->Text().trimmed();
    return true;
}
