/*
 * Edits the quality record of one article: its movement codes, process node and reservation.
 * current_ holds the record being shown or prepared and ShowRecord draws it, while TakeWindow
 * turns the widgets back into a record. mode_ decides what the commands do: New and Modify are
 * entered with a first press and saved with a second. The movements are loaded in the constructor,
 * the process tree and the first record at the first show.
 */
#include "app/production/quality/TMinPar.h"

#include "app/production/quality/QualityRecords.h"
#include "app/production/quality/TMList.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrfStdFields.h"
#include "base/tables/TTopMan.h"
#include "engine/btrcall.h"
#include "schema/records/CTORZS.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstring>

namespace {

// The id role carries a movement code in lvMozgas and a node id in tvFolyamat; TakeWindow reads
// both back from it.
constexpr int kIdRole = Qt::UserRole;
constexpr int kKindRole = Qt::UserRole + 1;

void AddNodes(QTreeWidgetItem* parent, QTreeWidget* tree, const std::vector<quality::TProcessNode>& nodes)
{
    for (const quality::TProcessNode& node : nodes) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
        item->setText(0, node.Caption);
        item->setData(0, kIdRole, node.Id);
        item->setData(0, kKindRole, node.Kind);
        AddNodes(item, tree, node.Children);
    }
}

} // namespace

TDMMinPar::TDMMinPar() : man_(std::make_unique<TTopMan>()) {}
TDMMinPar::~TDMMinPar() = default;
TTopFile* TDMMinPar::Ctorzs() { return man_->Ctorzs(); }
TTopFile* TDMMinPar::Mozgas() { return man_->Mozgas(); }
TTopFile* TDMMinPar::MetodFej() { return man_->Metodfej(); }
TTopFile* TDMMinPar::Profej() { return man_->Profej(); }

TMinPar::TMinPar(QWidget* owner) : QDialog(owner), dm_(std::make_unique<TDMMinPar>())
{
    setObjectName(QStringLiteral("MinPar"));
    setWindowTitle(QStringLiteral("Minőségbiztosítási alapadatok"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    ioCikk = new TSuperIO(this);
    ioCikk->setObjectName(QStringLiteral("ioCikk"));
    ioCikk->SetCaption(QStringLiteral("Cikk:"));
    ioCikk->SetCaptionEnabled(true);
    ioCikk->SetCaptionWidth(50);
    ioCikk->SetValueType(u's');
    ioCikk->SetMaxLength(8);
    ioCikk->SetEditWidth(80);
    ioCikk->SetEditEnabled(false);
    ioCikk->SetPostScriptEnabled(true);
    ioCikk->SetPostScriptWidth(260);
    ioCikk->setFixedHeight(22);
    ioCikk->DOSConvert = true;
    cbFoglalas = new QCheckBox(QStringLiteral("Foglalás"), this);
    cbFoglalas->setObjectName(QStringLiteral("cbFoglalas"));
    top->addWidget(ioCikk, 1);
    top->addWidget(cbFoglalas);
    layout->addLayout(top);

    auto* middle = new QHBoxLayout;
    auto* movements = new QGroupBox(QStringLiteral("Mozgáskódok"), this);
    auto* movementsLayout = new QVBoxLayout(movements);
    lvMozgas = new QTreeWidget(movements);
    lvMozgas->setObjectName(QStringLiteral("lvMozgas"));
    lvMozgas->setRootIsDecorated(false);
    lvMozgas->setHeaderLabels({QStringLiteral("Kód"), QStringLiteral("Megnevezés")});
    lvMozgas->setColumnWidth(0, 70);
    lvMozgas->setColumnWidth(1, 250);
    movementsLayout->addWidget(lvMozgas);
    auto* processes = new QGroupBox(QStringLiteral("Folyamatkezelő"), this);
    auto* processesLayout = new QVBoxLayout(processes);
    tvFolyamat = new QTreeWidget(processes);
    tvFolyamat->setObjectName(QStringLiteral("tvFolyamat"));
    tvFolyamat->setHeaderHidden(true);
    tvFolyamat->setEditTriggers(QAbstractItemView::NoEditTriggers);
    processesLayout->addWidget(tvFolyamat);
    middle->addWidget(movements, 1);
    middle->addWidget(processes, 1);
    auto* spin = new QVBoxLayout;
    sbFel = new QToolButton(this);
    sbFel->setObjectName(QStringLiteral("sbFel"));
    sbFel->setArrowType(Qt::UpArrow);
    sbLe = new QToolButton(this);
    sbLe->setObjectName(QStringLiteral("sbLe"));
    sbLe->setArrowType(Qt::DownArrow);
    spin->addStretch();
    spin->addWidget(sbFel);
    spin->addWidget(sbLe);
    spin->addStretch();
    middle->addLayout(spin);
    layout->addLayout(middle, 1);

    auto* buttons = new QHBoxLayout;
    const auto button = [this, buttons](TXButton* made, const char* name, const QString& text, Qt::Key key,
                                        void (TMinPar::*command)()) {
        made->setObjectName(QString::fromLatin1(name));
        if (!text.isEmpty())
            made->setText(text);
        made->setAutoDefault(false);
        buttons->addWidget(made);
        // Click and shortcut share this one call. It copies this and command because it outlives
        // the constructor, and it turns an Exception into an alert so that none escapes into Qt's
        // event handling.
        const auto run = [this, command] {
            try {
                (this->*command)();
            } catch (const Exception& error) {
                PrfStd().Alert(error.Message());
            }
        };
        connect(made, &QPushButton::clicked, this, run);
        auto* shortcut = new QAction(this);
        shortcut->setShortcut(key);
        addAction(shortcut);
        connect(shortcut, &QAction::triggered, this, [made, run] {
            // The action does not follow the button's enabled state, so it is tested here: F1 does
            // nothing in Modify, where ShowRecord has disabled btnUj.
            if (made->isEnabled())
                run();
        });
        return made;
    };
    btnUj = button(new TXButton(this), "btnUj", QStringLiteral("&Uj"), Qt::Key_F1, &TMinPar::UjExecute);
    btnModosit = button(new TXButton(this), "btnModosit", QStringLiteral("&Módosít"), Qt::Key_F2, &TMinPar::ModositExecute);
    btnLista = button(new TBtnLista(this), "btnLista", QString(), Qt::Key_F6, &TMinPar::ListaExecute);
    btnRendben = button(new TBtnRendben(this), "btnRendben", QString(), Qt::Key_F10, &TMinPar::RendbenExecute);
    // Escape runs PardonExecute, so during an entry it goes back to Browse instead of closing the
    // dialog.
    btnPardon = button(new TBtnPardon(this), "btnPardon", QString(), Qt::Key_Escape, &TMinPar::PardonExecute);
    buttons->insertStretch(0);
    layout->addLayout(buttons);
    connect(sbFel, &QToolButton::clicked, this, [this] { Spin(false); });
    connect(sbLe, &QToolButton::clicked, this, [this] { Spin(true); });

    LoadMovements();
    MList = new TMList(this, dm_->MetodFej(), dm_->Profej(), dm_->Ctorzs());
    MList->OnChosen = [this](const void* record) {
        std::memcpy(&current_, record, sizeof current_);
        ShowRecord();
    };
    articleList_ = std::make_unique<TCikkSegedLista>(this);
    articleList_->TopFile = dm_->Ctorzs();
    articleList_->OnExecuted = [this](TLstd*) {
        const auto* article = reinterpret_cast<const schema::CTORZS_Record*>(articleList_->Record());
        ArticleChosen(QByteArray(article->ckod, 8));
    };
}

TMinPar::~TMinPar() = default;

void TMinPar::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Loading happens once; a later show keeps the record and mode the window had.
    if (shown_)
        return;
    shown_ = true;
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    current_ = {};
    LoadProcessTree();
    schema::METODFEJ_Record first{};
    uint8_t key[engine::kMaxKeyLength] = {};
    dm_->MetodFej()->DataLen = sizeof first;
    // With an empty file current_ stays zeroed, and ShowRecord then sets the buttons and stops.
    if (dm_->MetodFej()->btrv(engine::op::kGetFirst, &first, 0, key))
        current_ = first;
    SetMode(Browse);
}

void TMinPar::LoadMovements()
{
    lvMozgas->clear();
    for (const quality::TMovement& movement : quality::QualityMovements(*dm_->Mozgas())) {
        auto* item = new QTreeWidgetItem(lvMozgas);
        item->setText(0, QString::number(movement.Code));
        item->setText(1, movement.Name);
        item->setData(0, kIdRole, movement.Code);
        item->setCheckState(0, Qt::Unchecked);
    }
}

void TMinPar::LoadProcessTree()
{
    tvFolyamat->clear();
    AddNodes(nullptr, tvFolyamat, quality::ProcessTree(*dm_->Profej()));
    tvFolyamat->expandAll();
    tvFolyamat->clearSelection();
    // The current item is dropped as well as the selection, since TakeWindow looks at both.
    tvFolyamat->setCurrentItem(nullptr);
}

QTreeWidgetItem* TMinPar::NodeOf(int32_t id) const
{
    for (QTreeWidgetItemIterator it(tvFolyamat); *it; ++it)
        if ((*it)->data(0, kIdRole).toInt() == id)
            return *it;
    return nullptr;
}

void TMinPar::ClearTicks()
{
    for (int row = 0; row < lvMozgas->topLevelItemCount(); ++row)
        lvMozgas->topLevelItem(row)->setCheckState(0, Qt::Unchecked);
    cbFoglalas->setChecked(false);
    tvFolyamat->clearSelection();
    tvFolyamat->setCurrentItem(nullptr);
}

void TMinPar::SetMode(Mode mode)
{
    // The mode is stored first because ShowRecord sets the buttons from it.
    mode_ = mode;
    ShowRecord();
}

void TMinPar::ShowRecord()
{
    for (TXButton* button : {btnUj, btnModosit, btnLista, btnRendben, btnPardon})
        button->setEnabled(true);
    // New shuts off btnModosit; Modify shuts off btnUj and btnLista; Browse leaves all five
    // enabled.
    btnModosit->setEnabled(mode_ != New);
    btnUj->setEnabled(mode_ != Modify);
    btnLista->setEnabled(mode_ != Modify);
    const QByteArray code(current_.cikk, 8);
    // Without an article code, blank or zeroed, there is nothing to draw, and the fields keep what
    // they show.
    if (code.trimmed().isEmpty() || code.startsWith('\0'))
        return;
    ioCikk->SetText(TPrfStdFields::FromDbText(code));
    schema::CTORZS_Record article{};
    uint8_t key[engine::kMaxKeyLength] = {};
    std::memcpy(key, current_.cikk, 8);
    dm_->Ctorzs()->DataLen = sizeof article;
    // An article missing from the table gets an empty name rather than the previous one's.
    ioCikk->SetPostScript(dm_->Ctorzs()->btrv(engine::op::kGetEqual, &article, 0, key)
                              ? TPrfStdFields::FromDbText(QByteArrayView(article.cnev, 40))
                              : QString());
    for (int row = 0; row < lvMozgas->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = lvMozgas->topLevelItem(row);
        item->setCheckState(0, quality::HasCode(current_, uint16_t(item->data(0, kIdRole).toInt())) ? Qt::Checked
                                                                                                    : Qt::Unchecked);
    }
    tvFolyamat->clearSelection();
    tvFolyamat->setCurrentItem(nullptr);
    // A node id missing from the tree selects nothing; TakeWindow then keeps that id.
    if (current_.profej != 0)
        if (QTreeWidgetItem* node = NodeOf(current_.profej)) {
            tvFolyamat->setCurrentItem(node);
            node->setSelected(true);
        }
    cbFoglalas->setChecked(current_.foglal == 1);
}

void TMinPar::TakeWindow(schema::METODFEJ_Record& record) const
{
    // The old node id is saved before the record is cleared. If no node is selected it goes back
    // in: a record with node 42 that the tree does not show is written with 42 again, not 0.
    const int32_t node = record.profej;
    record = {};
    const QByteArray code = TPrfStdFields::ToDbText(ioCikk->Text()).leftJustified(8, ' ', true);
    std::memcpy(record.cikk, code.constData(), 8);
    // Codes are gathered in row order, which decides the ones PutCodes keeps when more than ten
    // are ticked.
    std::vector<uint16_t> ticked;
    for (int row = 0; row < lvMozgas->topLevelItemCount(); ++row)
        if (lvMozgas->topLevelItem(row)->checkState(0) == Qt::Checked)
            ticked.push_back(uint16_t(lvMozgas->topLevelItem(row)->data(0, kIdRole).toInt()));
    quality::PutCodes(record, ticked);
    const QTreeWidgetItem* selected = tvFolyamat->currentItem();
    record.profej = selected && selected->isSelected() ? selected->data(0, kIdRole).toInt() : node;
    record.foglal = cbFoglalas->isChecked() ? 1 : 0;
}

// The first press, in Browse, enters New and opens the article list; the next one, in New, inserts
// the record. In New without an article code, or in Modify, nothing happens.
void TMinPar::UjExecute()
{
    if (mode_ == Browse) {
        ioCikk->SetText(QString());
        ioCikk->SetPostScript(QString());
        ClearTicks();
        SetMode(New);
        articleList_->Execute(this);
        return;
    }
    if (mode_ != New || ioCikk->Text().trimmed().isEmpty())
        return;
    schema::METODFEJ_Record record = current_;
    TakeWindow(record);
    // A second record of the article is refused; the entry stays.
    quality::InsertQualityRecord(*dm_->MetodFej(), record);
    // Reached only when the insert raised nothing, so a refused record leaves current_ and the
    // mode alone. mode_ is set directly, without a redraw, and the nested call then takes the
    // Browse branch to begin the next entry; it goes one level deep.
    current_ = record;
    mode_ = Browse;
    UjExecute();
}

void TMinPar::ModositExecute()
{
    if (mode_ == Browse) {
        SetMode(Modify);
        return;
    }
    if (mode_ != Modify)
        return;
    schema::METODFEJ_Record record = current_;
    TakeWindow(record);
    // current_ takes over the entry only if it was written; otherwise SetMode draws the former
    // record again.
    if (quality::UpdateQualityRecord(*dm_->MetodFej(), record))
        current_ = record;
    SetMode(Browse);
}

// Saves by the second press of the command that opened the entry; in Browse it does nothing.
void TMinPar::RendbenExecute()
{
    if (mode_ == New)
        UjExecute();
    else if (mode_ == Modify)
        ModositExecute();
}

void TMinPar::PardonExecute()
{
    if (mode_ == Browse) {
        close();
        return;
    }
    // The pending entry has not been written, so no table needs undoing; the redraw puts the
    // values of current_ back in the fields.
    SetMode(Browse);
}

void TMinPar::ListaExecute()
{
    // During an entry the list offers articles; in Browse it offers the quality records, starting
    // from current_.
    if (mode_ == New || mode_ == Modify)
        articleList_->Execute(this);
    else
        MList->Execute(&current_);
}

void TMinPar::Spin(bool down)
{
    schema::METODFEJ_Record record{};
    if (quality::StepQualityRecord(*dm_->MetodFej(), QByteArray(current_.cikk, 8), down, record)) {
        current_ = record;
        ShowRecord();
    }
}

void TMinPar::ArticleChosen(const QByteArray& code)
{
    ioCikk->SetText(TPrfStdFields::FromDbText(code));
    std::memcpy(current_.cikk, code.leftJustified(8, ' ', true).constData(), 8);
    schema::METODFEJ_Record stored{};
    // An article that already has a record brings it in with its ticks; any other starts from a
    // zeroed record carrying just the code.
    if (quality::ReadQualityRecord(*dm_->MetodFej(), code, stored)) {
        current_ = stored;
    } else {
        // The padded code is set aside because clearing current_ would wipe it: AB12 with four
        // blanks goes back in, everything else is 0.
        const QByteArray kept(current_.cikk, 8);
        current_ = {};
        std::memcpy(current_.cikk, kept.constData(), 8);
        ClearTicks();
    }
    ShowRecord();
    ioCikk->setFocus();
}

// On an error the alert is shown and owner is returned in place of a new window, so the result is
// null only if owner is null. The window is parented to owner's top-level window and deletes
// itself on close.
QWidget* CreateMinPar(QWidget* owner)
{
    try {
        return new TMinPar(owner ? owner->window() : nullptr);
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
        return owner;
    }
}
