/*
 * Asks for a product and its amount per shift, and checks the product code against the article
 * table of the caller's table manager. Leaving the product field and choosing from the article
 * list both end in SetProduct, which either shows the article's name beside the code or empties
 * both. The list is open to the user only while btnLista is enabled, and entering one or the other
 * field switches that.
 */
#include "app/production/lines/TTermelesiKapacitasForm.h"

#include "app/picklists/common/TopSL.h"
#include "app/production/lines/DialogButtons.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/TPrfStdFields.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"

#include <QAction>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cstring>

TTermelesiKapacitasForm::TTermelesiKapacitasForm(TTopMan& man, QWidget* owner) : QDialog(owner), man_(man)
{
    setObjectName(QStringLiteral("TermelesiKapacitasForm"));
    setWindowTitle(QStringLiteral("TermelesiKapacitasForm"));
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
        io->SetEditWidth(90);
        io->setFixedHeight(22);
        layout->addWidget(io);
        return io;
    };
    ioTermek = field("ioTermek", QStringLiteral("Termék:"), u's', 8);
    ioTermek->SetPostScriptEnabled(true);
    ioTermek->SetPostScriptWidth(240);
    ioKapacitas = field("ioKapacitas", QStringLiteral("Kapacitás:"), u'n', 14);
    ioKapacitas->SetValueDec(2);
    ioTermek->OnEnter = [this](TCustomSuperIO*) {
        btnLista->setEnabled(true);
        return true;
    };
    // The code is checked on leaving the field, so half-typed codes are not looked up.
    ioTermek->OnExit = [this](TCustomSuperIO*) {
        SetProduct(ioTermek->Text());
        return true;
    };
    ioKapacitas->OnEnter = [this](TCustomSuperIO*) {
        btnLista->setEnabled(false);
        return true;
    };

    btnRendben = new TBtnRendben(this);
    btnLista = new TBtnLista(this);
    btnPardon = new TBtnPardon(this);
    layout->addLayout(RightButtonRow({btnRendben, btnLista, btnPardon}));
    OnDialogKey(this, Qt::Key_F10, [this] { accept(); });
    OnDialogKey(this, Qt::Key_F6, [this] { acListaExecute(); });
    connect(btnRendben, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnLista, &QPushButton::clicked, this, &TTermelesiKapacitasForm::acListaExecute);
    connect(btnPardon, &QPushButton::clicked, this, &QDialog::reject);
}

TTermelesiKapacitasForm::~TTermelesiKapacitasForm() = default;

void TTermelesiKapacitasForm::SetProduct(const QString& code)
{
    // The text is converted before it is padded, because the key's width counts stored bytes.
    // "AB12" becomes "AB12" and four spaces, and a longer code is cut, so the copy below has
    // exactly eight bytes to read.
    const QByteArray fixed = TPrfStdFields::ToDbText(code).leftJustified(8, ' ', true);
    schema::CTORZS_Record article{};
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, fixed.constData(), 8);
    man_.Ctorzs()->DataLen = sizeof article;
    // A blank code is turned away without a read, and a record whose stat is 0 counts as not
    // found.
    if (!fixed.trimmed().isEmpty() && man_.Ctorzs()->btrv(engine::op::kGetEqual, &article, 0, key) && article.stat != 0) {
        ioTermek->SetText(TPrfStdFields::FromDbText(fixed));
        ioTermek->SetPostScript(TPrfStdFields::FromDbText(QByteArrayView(article.cnev, 40)));
    } else {
        ioTermek->SetText(QString());
        ioTermek->SetPostScript(QString());
    }
}

// Once SetProduct has emptied the field this gives eight spaces, not an empty array, so test the
// trimmed value for "no product".
QByteArray TTermelesiKapacitasForm::Product() const
{
    return TPrfStdFields::ToDbText(ioTermek->Text()).leftJustified(8, ' ', true);
}

void TTermelesiKapacitasForm::acListaExecute()
{
    // F6 comes here directly and not through the button, so the button's state has to be tested
    // again.
    if (!btnLista->isEnabled())
        return;
    // Built at the first use and kept for later ones. The choice goes through SetProduct like a
    // typed code.
    if (!articleList_) {
        articleList_ = std::make_unique<TCikkSegedLista>(this);
        articleList_->TopFile = man_.Ctorzs();
        articleList_->OnExecuted = [this](TLstd*) {
            const auto* article = reinterpret_cast<const schema::CTORZS_Record*>(articleList_->Record());
            SetProduct(TPrfStdFields::FromDbText(QByteArrayView(article->ckod, 8)));
            ioTermek->setFocus();
        };
    }
    articleList_->Execute(this);
}
