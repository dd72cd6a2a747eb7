/*
 * Shows the assortment tree around one article and edits it one link at a time. Reload reads the
 * links into members_ and FillTree builds the widget from that list, so the nodes on screen can be
 * dropped and made again without walking the links. SetMode opens an edit and keeps its node in
 * editNode_; BtnRendbenClick checks the fields, writes them through Save and SetLink in a
 * transaction and reloads, while BtnPardonClick only rebuilds. mode_ decides what is enabled and
 * must be back at Browse before FillTree runs. An article picked from the list arrives later,
 * through event, in lastField_.
 */
#include "app/masterdata/assortments/TfrmSzortiment.h"

#include "app/frames/functions/Openers.h"
#include "app/frames/masterdataform/LedgerFields.h"
#include "app/masterdata/assortments/TfrmSortimentAOC.h"
#include "app/picklists/articles/TCikkLista.h"
#include "app/vouchers/StockQuantities.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TRst.h"
#include "base/core/TSysr.h"
#include "base/grids/PickListProtocol.h"
#include "base/helpers/ShowModalScripted.h"
#include "base/records/RecordTransaction.h"
#include "base/records/TTopFile.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstring>

namespace op = engine::op;
using assortments::TMember;

namespace {

using TKey = uint8_t[engine::kMaxKeyLength];
// The item text is trimmed for display; this role keeps the 8 byte code, which Save and
// BtnTorolClick use to find the record.
constexpr int CodeRole = Qt::UserRole;

QByteArray Padded(const QByteArray& code) { return code.leftJustified(8, ' ', true); }

QByteArray FieldCode(const TSuperIO* field) { return ledger::FieldBytes(field->Text().trimmed(), 8); }

QString QuantityText(double value) { return TPrfStdNumbers::FloatToNumStr(value, Sysr().kpmenytiz); }

} // namespace

TfrmSzortiment::TfrmSzortiment(QWidget* owner, const QByteArray& code)
    : QDialog(owner), man_(std::make_unique<TTopMan>()), article_(Padded(code))
{
    setObjectName(QStringLiteral("frmSzortiment"));
    // The window frees itself when closed, which is why ShowAssortments keeps no pointer to it.
    setAttribute(Qt::WA_DeleteOnClose);
    ctorzs_ = std::make_unique<TTopFile>(QStringLiteral("adat"), man_->FileNameOf(QStringLiteral("CTORZS"), true), 0,
                                         nullptr);
    ctorzs_->ErrorMsg = false;
    schema::CTORZS_Record article{};
    TKey key = {};
    std::memcpy(key, article_.constData(), 8);
    if (!QuietOp(*ctorzs_, op::kGetEqual, &article, sizeof article, 0, key))
        throw EBorvikaException(QStringLiteral("Nem található cikk (%1)").arg(QString::fromLatin1(article_.trimmed())));
    setWindowTitle(QStringLiteral("Szortimentek") + QStringLiteral("(%1 - %2)")
                                                         .arg(QString::fromLatin1(article_.trimmed()),
                                                              ledger::GetText(article.cnev, sizeof article.cnev)));

    auto* layout = new QVBoxLayout(this);
    auto* menuBar = new QMenuBar(this);
    layout->setMenuBar(menuBar);
    auto* group = new QGroupBox(QStringLiteral("Szortiment"), this);
    auto* grid = new QGridLayout(group);
    auto makeField = [group](const char* name, const char* caption, int length) {
        auto* field = new TSuperIO(group);
        field->setObjectName(QString::fromLatin1(name));
        field->SetCaption(QString::fromUtf8(caption));
        field->SetCaptionEnabled(true);
        field->SetCaptionWidth(110);
        field->SetEditEnabled(true);
        field->SetEditWidth(80);
        field->SetMaxLength(length);
        field->setFixedHeight(22);
        return field;
    };
    Cikk = makeField("Cikk", "Cikk", 8);
    SzortCikk = makeField("SzortCikk", "Szortiment cikk", 8);
    for (TSuperIO* field : {Cikk, SzortCikk}) {
        field->SetPostScriptEnabled(true);
        field->SetPostScriptWidth(260);
    }
    Menny = makeField("Menny", "Szortiment meny.", 12);
    Menny->SetValueType(u'n');
    Menny->SetValueDec(Sysr().kpmenytiz);
    Menny->setMaximumWidth(230);
    grid->addWidget(Cikk, 0, 0);
    grid->addWidget(SzortCikk, 1, 0);
    grid->addWidget(Menny, 2, 0);
    layout->addWidget(group);

    Tree = new QTreeWidget(this);
    Tree->setObjectName(QStringLiteral("Tree"));
    Tree->setHeaderLabels({QStringLiteral("Cikk kód"), QStringLiteral("Cikk név"), QStringLiteral("Szortiment kód"),
                           QStringLiteral("Szortiment név"), QStringLiteral("Szortiment mennyiség"),
                           QStringLiteral("Készlet"), QStringLiteral("Teljes készlet")});
    const int widths[] = {120, 120, 80, 120, 75, 75, 75};
    for (int col = 0; col < 7; ++col)
        Tree->setColumnWidth(col, widths[col]);
    Tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(Tree, 1);

    auto* buttons = new QHBoxLayout;
    BtnUjSzort = new TBtnUj(this);
    BtnUjSzort->setText(QStringLiteral("&Uj szort."));
    BtnUjCikk = new TXButton(this);
    BtnUjCikk->setText(QStringLiteral("&Uj cikk"));
    BtnModos = new TBtnModos(this);
    BtnTorol = new TBtnTorol(this);
    BtnLista = new TBtnLista(this);
    BtnRendben = new TBtnRendben(this);
    BtnPardon = new TBtnPardon(this);
    for (TXButton* button : {BtnUjSzort, BtnUjCikk, BtnModos, BtnTorol, BtnLista, BtnRendben, BtnPardon}) {
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a field
        // would then press one of them.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    layout->addLayout(buttons);
    // Works on the article field entered last, as the focus may have left it by the time the menu
    // is used. Before either field has been entered there is no target and nothing happens.
    menuBar->addMenu(QStringLiteral("&Funkciók"))->addAction(QStringLiteral("Új &Cikk"), this, [this] {
        if (lastField_ == nullptr)
            return;
        QByteArray made;
        if (NewArticleDialog(this, FieldCode(lastField_), QString(), made) && !made.trimmed().isEmpty())
            lastField_->SetText(QString::fromLatin1(made.trimmed()));
    });

    connect(BtnUjSzort, &QAbstractButton::clicked, this, [this] { SetMode(NewAbove); });
    connect(BtnModos, &QAbstractButton::clicked, this, [this] { SetMode(Modify); });
    connect(BtnUjCikk, &QAbstractButton::clicked, this, [this] { SetMode(NewMember); });
    connect(BtnTorol, &QAbstractButton::clicked, this, &TfrmSzortiment::BtnTorolClick);
    connect(BtnLista, &QAbstractButton::clicked, this, &TfrmSzortiment::BtnListaClick);
    connect(BtnRendben, &QAbstractButton::clicked, this, [this] { BtnRendbenClick(); });
    connect(BtnPardon, &QAbstractButton::clicked, this, &TfrmSzortiment::BtnPardonClick);
    // During an edit the fields hold the user's input, and SetMode itself moves nodes about.
    // Without the test on mode_ a change of the current item would overwrite that input.
    connect(Tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (mode_ == Browse)
            ShowNode(item);
    });
    for (TSuperIO* field : {Cikk, SzortCikk}) {
        field->OnEnter = [this, field](TCustomSuperIO*) {
            // Remembered beyond the focus: BtnListaClick, event and the menu action all need to
            // know which of the two fields a code goes into.
            lastField_ = field;
            BtnLista->setEnabled(true);
            return true;
        };
        field->OnExit = [this, field](TCustomSuperIO*) { return ArticleExit(field); };
    }
    Menny->OnEnter = [this](TCustomSuperIO*) {
        BtnLista->setEnabled(false);
        return true;
    };
    // Going to BtnPardon skips the check, so cancelling brings no complaint about a quantity that
    // is about to be dropped.
    Menny->OnExit = [this](TCustomSuperIO*) {
        return mode_ == Browse || QApplication::focusWidget() == BtnPardon || QuantityCheck();
    };
    resize(820, 480);
    Reload();
}

TfrmSzortiment::~TfrmSzortiment() = default;

QString TfrmSzortiment::ArticleName(const QByteArray& code)
{
    if (code.trimmed().isEmpty())
        return QString();
    return man_->CtorzsName(QString::fromLatin1(code.trimmed()));
}

// Climbs from article_ to the top first, so the whole tree is shown and not just the part below
// the article. members_ is emptied before the walks and assigned only when both succeed; after an
// error the tree is therefore empty, never half filled.
void TfrmSzortiment::Reload()
{
    members_.clear();
    try {
        QByteArray top;
        assortments::CheckAssortmentParents(*ctorzs_, article_, top);
        members_ = assortments::ExplodeAssortment(*ctorzs_, top);
    } catch (const Exception& error) {
        ledger::Refuse(error.Message());
    }
    FillTree();
}

void TfrmSzortiment::FillTree()
{
    Tree->clear();
    // clear() has deleted the items, so a pointer kept from an edit would dangle.
    editNode_ = nullptr;
    TTopFile& stock = *man_->Akeszl();
    TTopFile& partners = *man_->Ugyfel();
    auto stockOf = [&](const QByteArray& code) { return SumArticleStockEx(code, stock, partners); };
    QTreeWidgetItem* focus = nullptr;
    for (size_t m = 0; m < members_.size(); ++m) {
        const TMember& member = members_[m];
        QTreeWidgetItem* parent = nullptr;
        // Only the root names itself as parent; it becomes the top-level item.
        if (member.Parent != member.Code) {
            // The parent's node is already there because members_ lists each parent before its
            // members, and the first match is enough because ExplodeAssortment raises on a
            // repeated code.
            const QList<QTreeWidgetItem*> found =
                Tree->findItems(QString::fromLatin1(member.Parent.trimmed()), Qt::MatchExactly | Qt::MatchRecursive, ColCode);
            parent = found.isEmpty() ? nullptr : found.first();
        }
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(Tree);
        item->setData(ColCode, CodeRole, member.Code);
        item->setText(ColCode, QString::fromLatin1(member.Code.trimmed()));
        item->setText(ColName, ArticleName(member.Code));
        item->setText(ColParent, QString::fromLatin1(member.Parent.trimmed()));
        item->setText(ColParentName, ArticleName(member.Parent));
        item->setText(ColQuantity, QuantityText(member.Quantity));
        item->setText(ColStock, QuantityText(stockOf(member.Code)));
        // Counted in units of this node, not of the top. FullStock asks for the stock of
        // everything below m again, so a member two levels under the root has its stock read once
        // for its own column and three times for full stocks: its own, its parent's and the
        // root's.
        item->setText(ColFullStock, QuantityText(assortments::FullStock(members_, m, stockOf)));
        for (int col : {int(ColQuantity), int(ColStock), int(ColFullStock)})
            item->setTextAlignment(col, Qt::AlignRight | Qt::AlignVCenter);
        if (parent)
            parent->setExpanded(true);
        if (member.Code == article_)
            focus = item;
    }
    if (Tree->topLevelItemCount() > 0)
        Tree->topLevelItem(0)->setExpanded(true);
    // Selects the article the window was opened for, or else the top. With an empty tree
    // topLevelItem(0) is null, and the calls below accept that.
    Tree->setCurrentItem(focus ? focus : Tree->topLevelItem(0));
    ShowNode(Tree->currentItem());
    EnableControls();
}

QByteArray TfrmSzortiment::SelectedCode() const
{
    const QTreeWidgetItem* item = Tree->currentItem();
    return item ? item->data(ColCode, CodeRole).toByteArray() : QByteArray();
}

// A node can be changed or removed only when it has a parent in the tree, since both actions work
// on the link to that parent. A null item disables both buttons and leaves the fields as they are.
void TfrmSzortiment::ShowNode(QTreeWidgetItem* item)
{
    const bool below = item != nullptr && item->parent() != nullptr;
    BtnModos->setEnabled(mode_ == Browse && below);
    BtnTorol->setEnabled(mode_ == Browse && below);
    if (item == nullptr)
        return;
    Cikk->SetText(item->text(ColCode));
    Cikk->SetPostScript(item->text(ColName));
    // The root's parent column holds its own code, so the field is left empty to avoid showing the
    // top as a member of itself.
    SzortCikk->SetText(below ? item->text(ColParent) : QString());
    SzortCikk->SetPostScript(below ? item->text(ColParentName) : QString());
    Menny->SetText(item->text(ColQuantity));
}

// Derives every enabled state from mode_, so it has to run after each change of mode. Modify and
// NewMember open the member's code, NewAbove the assortment's code, and the quantity is open in
// all three; the other end of the link stays fixed.
void TfrmSzortiment::EnableControls()
{
    const bool browsing = mode_ == Browse;
    // Locked during an edit, so the user cannot move the selection away from the node being
    // edited.
    Tree->setEnabled(browsing);
    BtnUjSzort->setEnabled(browsing);
    BtnUjCikk->setEnabled(browsing && Tree->currentItem() != nullptr);
    Cikk->setEnabled(mode_ == Modify || mode_ == NewMember);
    SzortCikk->setEnabled(mode_ == NewAbove);
    Menny->setEnabled(!browsing);
    // Switched on again by the OnEnter of an article field. SetMode therefore calls Activate after
    // this method: the other order would leave the button off, and a field still disabled could
    // not take the focus.
    BtnLista->setEnabled(false);
    if (browsing)
        ShowNode(Tree->currentItem());
    else
        BtnModos->setEnabled(false), BtnTorol->setEnabled(false);
}

// Going to Browse drops the edit by rebuilding the tree. The other modes need a selected node, and
// Modify also one with a parent; if that is missing, the call returns with mode_ unchanged.
void TfrmSzortiment::SetMode(TMode mode)
{
    QTreeWidgetItem* selected = Tree->currentItem();
    if (mode == Browse) {
        mode_ = Browse;
        FillTree();
        return;
    }
    if (selected == nullptr || (mode == Modify && selected->parent() == nullptr))
        return;
    // Set before any node is added or moved, so that the currentItemChanged handler already
    // ignores the changes below.
    mode_ = mode;
    switch (mode) {
    case NewAbove: {
        QTreeWidgetItem* top = Tree->topLevelItem(0);
        auto* added = new QTreeWidgetItem(Tree);
        // The old top has to be taken out of the tree first, because QTreeWidgetItem does not
        // adopt a child that still belongs to a view. The new node stays without text until the
        // save reloads the tree.
        Tree->takeTopLevelItem(Tree->indexOfTopLevelItem(top));
        added->addChild(top);
        added->setExpanded(true);
        editNode_ = added;
        Cikk->SetText(top->text(ColCode));
        Cikk->SetPostScript(top->text(ColName));
        SzortCikk->SetText(QString());
        SzortCikk->SetPostScript(QString());
        Menny->SetAsDouble(1);
        EnableControls();
        SzortCikk->Activate();
        break;
    }
    case Modify:
        editNode_ = selected;
        EnableControls();
        Cikk->Activate();
        break;
    case NewMember: {
        auto* added = new QTreeWidgetItem(selected);
        selected->setExpanded(true);
        editNode_ = added;
        Cikk->SetText(QString());
        Cikk->SetPostScript(QString());
        SzortCikk->SetText(selected->text(ColCode));
        SzortCikk->SetPostScript(selected->text(ColName));
        Menny->SetAsDouble(1);
        EnableControls();
        Cikk->Activate();
        break;
    }
    case Browse:
        break;
    }
}

// The lower bound is 1, not just above zero: 1 and 1.5 pass, 0.5 and 0 are refused.
// BtnRendbenClick repeats the check because the field may never have been entered and left.
bool TfrmSzortiment::QuantityCheck()
{
    if (Menny->GetAsDouble() < 1)
        return ledger::Refuse(QStringLiteral("rsMennyisegKorlat1=Mennyiség nem lehet kisebb mint 1!"));
    return true;
}

bool TfrmSzortiment::ArticleExit(TSuperIO* field)
{
    const QWidget* focus = QApplication::focusWidget();
    // BtnLista is let through because the code is about to be replaced by a pick, and BtnPardon
    // because it is about to be dropped. An empty field passes without a lookup.
    if (mode_ == Browse || focus == BtnPardon || focus == BtnLista || field->Text().trimmed().isEmpty())
        return true;
    const QByteArray code = FieldCode(field);
    const QString name = ArticleName(code);
    schema::CTORZS_Record article{};
    TKey key = {};
    std::memcpy(key, code.constData(), 8);
    if (QuietOp(*ctorzs_, op::kGetEqual, &article, sizeof article, 0, key)) {
        field->SetPostScript(name);
        return true;
    }
    if (PrfStd().ConfirmText(QStringLiteral("Új cikk?"))) {
        QByteArray made;
        if (NewArticleDialog(this, code, QString(), made) && !made.trimmed().isEmpty())
            field->SetText(QString::fromLatin1(made.trimmed()));
    }
    // False even when a new article was just made: its code is now in the field, and the next exit
    // finds the record and fills in the name.
    return false;
}

// True means the code is already in the displayed tree. allowed is the node under edit, so in
// Modify an unchanged code does not clash with itself. The comma at the return puts true in place
// of what Refuse gives back, after the message.
bool TfrmSzortiment::CodeClash(const QByteArray& code, const QTreeWidgetItem* allowed)
{
    const QList<QTreeWidgetItem*> found =
        Tree->findItems(QString::fromLatin1(code.trimmed()), Qt::MatchExactly | Qt::MatchRecursive, ColCode);
    for (const QTreeWidgetItem* item : found)
        if (item != allowed)
            return ledger::Refuse(Tr(QStringLiteral("rsCikkExists=Cikk már szerepel a szortimentek között!"))
                                  + QStringLiteral(": %1").arg(QString::fromLatin1(code.trimmed()))),
                   true;
    return false;
}

// Writes the one link a record has, so an earlier parent is overwritten; a blank parent with
// quantity 0 removes the link. Failures are thrown, which takes the callers past their Commit.
void TfrmSzortiment::SetLink(const QByteArray& code, const QByteArray& parent, double quantity)
{
    schema::CTORZS_Record article{};
    TKey key = {};
    std::memcpy(key, Padded(code).constData(), 8);
    // The read does two jobs: it makes this the current record, which kUpdate writes to, and it
    // loads the other fields, so they go back unchanged.
    if (!QuietOp(*ctorzs_, op::kGetEqual, &article, sizeof article, 0, key))
        throw EBorvikaException(Tr(QStringLiteral("rsNocikk=A cikk hiányzik a törzsből")));
    std::memcpy(article.szortcikk, Padded(parent).constData(), 8);
    article.szortmenny = float(quantity);
    if (!QuietOp(*ctorzs_, op::kUpdate, &article, sizeof article, 0, key))
        throw EBorvikaException(QStringLiteral("%1 (%2)").arg(ctorzs_->StatusText()).arg(ctorzs_->Status));
}

void TfrmSzortiment::Save()
{
    const QByteArray blank(8, ' ');
    switch (mode_) {
    case NewAbove:
        SetLink(FieldCode(Cikk), FieldCode(SzortCikk), Menny->GetAsDouble());
        break;
    case Modify:
        // The old code comes from the node, as Cikk may already hold another. Replacing B by C
        // under A blanks B and then links C to A; B's own members keep their link to B and leave
        // this tree with it. The order matters when the code is unchanged: clearing last would
        // erase the link just written.
        SetLink(editNode_->data(ColCode, CodeRole).toByteArray(), blank, 0);
        SetLink(FieldCode(Cikk), FieldCode(SzortCikk), Menny->GetAsDouble());
        break;
    case NewMember:
        SetLink(FieldCode(Cikk), FieldCode(SzortCikk), Menny->GetAsDouble());
        break;
    case Browse:
        return;
    }
    // The tree walked again inside the transaction: a circle raises.
    QByteArray top;
    // The result of the walks is not used; they are run for what they raise, and top is only
    // passed from one to the other.
    assortments::CheckAssortmentParents(*ctorzs_, article_, top);
    assortments::ExplodeAssortment(*ctorzs_, top);
}

// In Browse the button just closes the window. Otherwise the cheap checks come before the
// transaction, and each failure returns before mode_ is reset, so the edit stays open with the
// user's input for another try.
bool TfrmSzortiment::BtnRendbenClick()
{
    if (mode_ == Browse) {
        close();
        return true;
    }
    if (!QuantityCheck())
        return false;
    // Tests the code that is new to the tree. In NewAbove that is the assortment, since Cikk holds
    // the old top and would clash with its own node.
    if (mode_ == NewAbove ? CodeClash(FieldCode(SzortCikk), editNode_) : CodeClash(FieldCode(Cikk), editNode_))
        return false;
    try {
        TRecordTransaction transaction(true);
        if (!transaction.Started())
            return ledger::Failed(*ctorzs_);
        Save();
        if (!transaction.Commit())
            return ledger::Failed(*ctorzs_);
    } catch (const Exception& error) {
        return ledger::Refuse(error.Message());
    }
    // Reload ends in EnableControls, which would keep the edit fields open if mode_ were still an
    // edit mode.
    mode_ = Browse;
    Reload();
    return true;
}

void TfrmSzortiment::BtnPardonClick()
{
    // The first press during an edit only cancels it; it takes another one, in Browse, to close
    // the window.
    if (mode_ == Browse) {
        close();
        return;
    }
    // The tree again from the member list: nodes added for the edit go.
    mode_ = Browse;
    FillTree();
}

// Removal clears links and deletes no article. A node without children goes without a question;
// with children, All clears the link of each article in the branch, leaving them all single, while
// Selected clears just this one and the branch lives on as a tree of its own.
void TfrmSzortiment::BtnTorolClick()
{
    QTreeWidgetItem* item = Tree->currentItem();
    if (mode_ != Browse || item == nullptr || item->parent() == nullptr)
        return;
    const QByteArray code = item->data(ColCode, CodeRole).toByteArray();
    TfrmSortimentAOC::TChoice choice = TfrmSortimentAOC::Selected;
    if (item->childCount() > 0) {
        TfrmSortimentAOC question(this, QString::fromLatin1(code.trimmed()));
        ShowModalScripted(&question);
        choice = question.Choice();
    }
    if (choice == TfrmSortimentAOC::Nothing)
        return;
    try {
        TRecordTransaction transaction(true);
        if (!transaction.Started())
            return void(ledger::Failed(*ctorzs_));
        // The list is complete before the first SetLink, because MembersBelow finds members
        // through the very links that are being cleared.
        const std::vector<QByteArray> codes =
            choice == TfrmSortimentAOC::All ? assortments::MembersBelow(*ctorzs_, code) : std::vector<QByteArray>{code};
        for (const QByteArray& member : codes)
            SetLink(member, QByteArray(8, ' '), 0);
        if (!transaction.Commit())
            return void(ledger::Failed(*ctorzs_));
    } catch (const Exception& error) {
        ledger::Refuse(error.Message());
    }
    // Starts from article_ again, which may have been in the removed branch. With A in B and B in
    // T, opened for A, taking out B alone shows the tree of B with A in it, and T is gone from the
    // window.
    Reload();
}

void TfrmSzortiment::BtnListaClick()
{
    if (lastField_ == nullptr)
        return;
    // Made at its first use: it opens the stock and price tables too.
    if (!articleList_) {
        articleList_ = new TCikkLista(this, *man_);
        // Only stock-kept products that are not void make up assortments.
        articleList_->Params().Admits = [](const schema::CTORZS_Record& article) {
            return article.isz == 5 && article.kjel == 1 && article.stat != 0;
        };
    }
    // Emptied so that nothing of an earlier pick remains. The list gets the address of a member,
    // not of a local, because event reads the record after this method has returned.
    std::memset(&chosen_, 0, sizeof chosen_);
    articleList_->Execute(&chosen_);
}

bool TfrmSzortiment::event(QEvent* event)
{
    // The pick is collected when this window becomes active again. The null tests come first, as
    // the list does not exist before its first use; the event itself still goes on to QDialog.
    if (event->type() == QEvent::WindowActivate && articleList_ && lastField_
        && ::TakePickListChoice(articleList_->lista->ExitCode)) {
        lastField_->SetText(ledger::GetText(chosen_.ckod, 8));
        lastField_->SetPostScript(ledger::GetText(chosen_.cnev, 40));
        TSuperIO* field = lastField_;
        // Put off until the activation has been handled, so the focus is set last. field is also
        // the timer's context object, so the call is dropped if the field is destroyed first.
        QTimer::singleShot(0, field, [field] { field->Activate(); });
    }
    return QDialog::event(event);
}

// The constructor throws for a missing article; caught here, it becomes a message and no window
// appears.
void ShowAssortments(QWidget* owner, const QByteArray& code)
{
    try {
        auto* window = new TfrmSzortiment(owner, code);
        window->show();
    } catch (const Exception& error) {
        ledger::Refuse(error.Message());
    }
}
