/*
 * Composes the production lines of one article variant: a tree shows the lines with their steps
 * and nested sub-lines, and a chart shows the steps of the current line as bars. SetArticle must
 * come before ShowForArticle, which shows the window and loads the tree. Tree children, chart bars
 * and stored steps share one order, so bar or child 0 is step 1, and many methods rely on that.
 * The updating_ flag keeps changes made by the code from being taken for the user's, and treeLast_
 * tells the main commands which pane they are meant for. Edits are written to the tables at once,
 * and the views are then patched or loaded again.
 */
#include "app/production/lines/TfrmGyartosor02.h"

#include "app/production/lines/TMakingRow.h"
#include "app/production/lines/TfrmGyartosor03.h"
#include "app/production/lines/TfrmGyartosor04.h"
#include "app/records/term/ProductionLines.h"
#include "base/controls/FormPlacement.h"
#include "base/controls/TSuperIO.h"
#include "base/controls/TXButton.h"
#include "base/core/Exceptions.h"
#include "base/core/TPrfStd.h"
#include "base/core/TPrfStdDialogs.h"
#include "base/core/TPrfStdFields.h"
#include "base/core/TPrfStdNumbers.h"
#include "base/core/TSysr.h"
#include "base/helpers/WindowOps.h"
#include "base/settings/TTermRec.h"
#include "base/tables/TTopMan.h"
#include "schema/records/CTORZS.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cstring>

namespace {

// Runs a command started from a signal or a chart callback and turns an Exception into an alert,
// since exceptions must not pass through Qt's event loop. Exceptions of other types are not
// caught.
template <typename F>
void TfrmGyartosor02Guarded(F&& command)
{
    try {
        command();
    } catch (const Exception& error) {
        PrfStd().Alert(error.Message());
    }
}

// Sets the flag for the scope and puts back what it was.
class TUpdating {
public:
    // Restoring the earlier value, not false, lets guards nest. When TreeFocusChanged calls
    // LoadLineChart, the inner guard finds true and puts back true, so the outer one stays in
    // force.
    explicit TUpdating(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    ~TUpdating() { flag_ = was_; }

private:
    bool& flag_;
    bool was_;
};

// Machine steps carry 0 as their line number, so a non-zero LineRole is what marks a line or
// sub-line. A null node gives false.
bool IsLineNode(const QTreeWidgetItem* node)
{
    return node != nullptr && node->data(0, TfrmGyartosor02::LineRole).toInt() != 0;
}

} // namespace

TfrmGyartosor02::TfrmGyartosor02(QWidget* owner) : QDialog(owner)
{
    // Checked before any table manager or child widget is made, so a refusal leaves nothing to
    // undo. OpenComposition expects that this constructor can throw.
    if (TermRec().ShiftMinutes() == 0)
        throw EBorvikaException(QStringLiteral("A \"Term.ini\"-ben nincsennek megadva a műszakkal kapcsolatos "
                                               "paraméterek (Shiftnum, Müszak paraméterek)!"));
    setObjectName(QStringLiteral("frmGyartosor02"));
    setMinimumSize(700, 400);
    setAttribute(Qt::WA_DeleteOnClose);
    man_ = std::make_unique<TTopMan>();

    auto* layout = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    layout->setMenuBar(bar);
    QMenu* functions = bar->addMenu(QStringLiteral("&Funkciók"));
    const auto action = [this](const QString& text, const QKeySequence& key = {}) {
        auto* made = new QAction(text, this);
        made->setShortcut(key);
        made->setShortcutContext(Qt::WindowShortcut);
        return made;
    };
    acUj = action(QStringLiteral("&Uj..."), QKeySequence(Qt::Key_F1));
    acModosit = action(QStringLiteral("&Módosít..."), QKeySequence(Qt::Key_F2));
    acTorles = action(QStringLiteral("&Törlés"), QKeySequence(Qt::Key_F3));
    auto* acKilepes = action(QStringLiteral("&Kilépés"));
    functions->addActions({acUj, acModosit, acTorles});
    functions->addSeparator();
    functions->addAction(acKilepes);
    addActions({acUj, acModosit, acTorles});
    // The context menus have actions of their own because these are tied to their pane, while the
    // main commands choose the pane by treeLast_.
    auto* treeNew = action(QStringLiteral("&Uj..."));
    auto* treeModify = action(QStringLiteral("&Módosít"));
    auto* treeDelete = action(QStringLiteral("&Törlés"));
    acFrissites = action(QStringLiteral("&Frissítés"));
    acChartUj = action(QStringLiteral("&Uj..."));
    acChartTorles = action(QStringLiteral("&Törlés"));

    auto* splitter = new QSplitter(this);
    vtGyartosor = new QTreeWidget(splitter);
    vtGyartosor->setObjectName(QStringLiteral("vtGyartosor"));
    vtGyartosor->setHeaderLabels({QStringLiteral("Megnevezés"), QStringLiteral("Kapacitás"), QStringLiteral("Késleltetés"),
                                  QStringLiteral("Időtartam")});
    vtGyartosor->setColumnWidth(0, 98);
    vtGyartosor->setMinimumWidth(200);
    vtGyartosor->setContextMenuPolicy(Qt::ActionsContextMenu);
    vtGyartosor->addActions({treeNew, treeModify, treeDelete, acFrissites});
    auto* right = new QWidget(splitter);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    MakingRow = new TMakingRow(right);
    MakingRow->setObjectName(QStringLiteral("MakingRow"));
    MakingRow->SetColor(Qt::white);
    MakingRow->setContextMenuPolicy(Qt::ActionsContextMenu);
    MakingRow->addActions({acChartUj, acChartTorles});
    rightLayout->addWidget(MakingRow, 1);
    const auto field = [this, rightLayout, right](const char* name, const QString& caption, QChar type, int length,
                                                  bool minutes) {
        auto* row = new QHBoxLayout;
        auto* io = new TSuperIO(right);
        io->setObjectName(QString::fromLatin1(name));
        io->SetCaption(caption);
        io->SetCaptionEnabled(true);
        io->SetCaptionWidth(90);
        io->SetEditEnabled(true);
        io->SetValueType(type);
        io->SetMaxLength(length);
        io->SetEditWidth(length > 9 ? 260 : 80);
        io->setFixedSize(90 + (length > 9 ? 260 : 80) + 4, 22);
        row->addWidget(io);
        if (minutes)
            row->addWidget(new QLabel(QStringLiteral("perc"), right));
        row->addStretch();
        rightLayout->addLayout(row);
        return io;
    };
    ioMegnevezes = field("ioMegnevezes", QStringLiteral("Megnevezés:"), u's', 40, false);
    ioKeslelt = field("ioKeslelt", QStringLiteral("Késleltetés:"), u'i', 9, true);
    ioKeslelt->SetUpDownEnabled(true);
    ioIdotart = field("ioIdotart", QStringLiteral("Időtartam:"), u'i', 9, true);
    splitter->addWidget(vtGyartosor);
    splitter->addWidget(right);
    splitter->setSizes({250, 450});
    layout->addWidget(splitter, 1);

    auto* buttons = new QHBoxLayout;
    // Ties a button to an action: the click triggers the action, and the action's enabled state is
    // copied to the button whenever it changes. The buttons refuse the focus so that a click does
    // not take it from the tree or the chart.
    const auto button = [this, buttons](TXButton* made, const char* name, const QString& text, QAction* target) {
        made->setObjectName(QString::fromLatin1(name));
        if (!text.isEmpty())
            made->setText(text);
        made->setAutoDefault(false);
        made->setFocusPolicy(Qt::NoFocus);
        buttons->addWidget(made);
        connect(made, &QPushButton::clicked, target, &QAction::trigger);
        connect(target, &QAction::changed, made, [made, target] { made->setEnabled(target->isEnabled()); });
        return made;
    };
    btnUj = button(new TXButton(this), "btnUj", QStringLiteral("&Uj..."), acUj);
    btnModosit = button(new TXButton(this), "btnModosit", QStringLiteral("&Módosít..."), acModosit);
    btnTorles = button(new TXButton(this), "btnTorles", QStringLiteral("&Törlés"), acTorles);
    buttons->addStretch();
    btnPardon = button(new TBtnPardon(this), "btnPardon", QString(), acKilepes);
    layout->addLayout(buttons);

    connect(acUj, &QAction::triggered, this, [this] { TfrmGyartosor02Guarded([this] { NewCommand(); }); });
    connect(acModosit, &QAction::triggered, this, [this] { TfrmGyartosor02Guarded([this] { ModifyCommand(); }); });
    connect(acTorles, &QAction::triggered, this, [this] { TfrmGyartosor02Guarded([this] { DeleteCommand(); }); });
    connect(acKilepes, &QAction::triggered, this, &QDialog::close);
    connect(treeNew, &QAction::triggered, this, [this] { TfrmGyartosor02Guarded([this] { NewLine(); }); });
    connect(treeModify, &QAction::triggered, this, [this] { TfrmGyartosor02Guarded([this] { EditLine(); }); });
    connect(treeDelete, &QAction::triggered, this, [this] { TfrmGyartosor02Guarded([this] { DeleteStep(true); }); });
    connect(acFrissites, &QAction::triggered, this, [this] { TfrmGyartosor02Guarded([this] { LoadTree(); }); });
    connect(acChartUj, &QAction::triggered, this, [this] { TfrmGyartosor02Guarded([this] { NewStep(); }); });
    connect(acChartTorles, &QAction::triggered, this, [this] { TfrmGyartosor02Guarded([this] { DeleteStep(false); }); });
    // The enabled states follow the main commands.
    connect(acModosit, &QAction::changed, treeModify, [this, treeModify] { treeModify->setEnabled(acModosit->isEnabled()); });
    connect(acTorles, &QAction::changed, treeDelete, [this, treeDelete] { treeDelete->setEnabled(acTorles->isEnabled()); });

    connect(vtGyartosor, &QTreeWidget::currentItemChanged, this, [this] { TfrmGyartosor02Guarded([this] { TreeFocusChanged(); }); });
    // Both panes report their FocusIn events to eventFilter, which keeps treeLast_ up to date.
    vtGyartosor->installEventFilter(this);
    MakingRow->installEventFilter(this);
    MakingRow->OnItemSelect = [this](TCustomMakingRow*, int index) { ItemSelect(index); };
    // While a bar is being dragged only the field follows it, quietly, so DelayChanged does not
    // write each intermediate value. The table is written once, in OnItemAfterMove.
    MakingRow->OnItemMove = [this](TCustomMakingRow*, int index) {
        const TUpdating quiet(updating_);
        ioKeslelt->SetAsInteger(MakingRow->ItemStart(index));
    };
    MakingRow->OnItemAfterMove = [this](TCustomMakingRow*, int index) { TfrmGyartosor02Guarded([this, index] { StoreDelay(index); }); };
    MakingRow->OnItemResize = [this](TCustomMakingRow*, int index) {
        const TUpdating quiet(updating_);
        ioKeslelt->SetAsInteger(MakingRow->ItemStart(index));
        ioIdotart->SetAsInteger(MakingRow->ItemLength(index));
    };
    // A resize reports both start and length while it runs, so both are stored at its end. The
    // step number is the bar index plus one.
    MakingRow->OnItemAfterResize = [this](TCustomMakingRow*, int index) {
        TfrmGyartosor02Guarded([this, index] {
            StoreDelay(index);
            lines::SetStepDuration(*man_->Gystet(), CurrentLine(), index + 1, MakingRow->ItemLength(index));
        });
    };
    MakingRow->OnItemReplace = [this](TCustomMakingRow*, int from, int to) { ItemReplace(from, to); };
    connect(ioKeslelt, &TCustomSuperIO::OnChange, this, [this] { TfrmGyartosor02Guarded([this] { DelayChanged(); }); });
    LoadFormPlacement(this);
    // Runs after the connections are made, so the first change of each action's state reaches its
    // button and its context menu twin.
    UpdateStates();
}

TfrmGyartosor02::~TfrmGyartosor02()
{
    SaveFormPlacement(this);
}

// The pointers are borrowed from man_ and are valid only as long as this window lives.
lines::TLineFiles TfrmGyartosor02::Files()
{
    return {man_->Gysfej(), man_->Gystet(), man_->Kapacita(), man_->Strfej(), man_->Strtet()};
}

// The code is brought to the fixed eight bytes here, once, so it can be used as it is for reading
// and inserting lines.
void TfrmGyartosor02::SetArticle(const QByteArray& article, int variant)
{
    article_ = article.leftJustified(8, ' ', true);
    variant_ = variant;
}

// Errors from the loading are not caught here: the caller gets them and deletes the window, which
// is already visible by then.
void TfrmGyartosor02::ShowForArticle()
{
    schema::CTORZS_Record article{};
    man_->FindCtorzs(TPrfStdFields::FromDbText(article_), &article);
    setWindowTitle(QStringLiteral("%1 - %2 (%3)")
                       .arg(QStringLiteral("Gyártósor összeállítása"),
                            TPrfStdFields::FromDbText(QByteArrayView(article.cnev, 40)))
                       .arg(variant_));
    show();
    LoadTree();
}

// Only notes which pane got the focus last; the event itself goes on as usual. Focus moving to one
// of the edit fields leaves treeLast_ unchanged.
bool TfrmGyartosor02::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        treeLast_ = watched == vtGyartosor;
        UpdateStates();
    }
    return QDialog::eventFilter(watched, event);
}

// Gives a line's duration and keeps the first message met on the way. Many nodes can run into the
// same trouble, and LoadTree shows one alert for the whole load instead of one for each node.
int TfrmGyartosor02::Minutes(int32_t line)
{
    QString message;
    const int minutes = lines::LineMinutes(Files(), line, message);
    if (!message.isEmpty() && cycle_.isEmpty())
        cycle_ = message;
    return minutes;
}

// Without a parent the node becomes a top-level line, and its position and delay are given as 0
// because it is not a step of another line. No duration is stored, as ShowNodeTexts works it out
// anew each time.
QTreeWidgetItem* TfrmGyartosor02::AddLineNode(QTreeWidgetItem* parent, const schema::GYSFEJ_Record& line,
                                              int32_t position, int32_t delay)
{
    auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(vtGyartosor);
    node->setData(0, LineRole, line.azon);
    node->setData(0, PositionRole, position);
    node->setData(0, DelayRole, delay);
    node->setData(0, CapacityRole, line.kapacitas);
    node->setData(0, NameRole, TPrfStdFields::FromDbText(QByteArrayView(line.nev, 40)));
    ShowNodeTexts(node);
    return node;
}

// The zero line number makes this a machine step for IsLineNode. Its duration is kept in the node,
// so refreshing the texts needs no table read for it.
QTreeWidgetItem* TfrmGyartosor02::AddMachineNode(QTreeWidgetItem* parent, const QString& caption, int32_t position,
                                                 int32_t delay, int32_t duration)
{
    auto* node = new QTreeWidgetItem(parent);
    node->setData(0, LineRole, 0);
    node->setData(0, PositionRole, position);
    node->setData(0, DelayRole, delay);
    node->setData(0, DurationRole, duration);
    node->setData(0, CapacityRole, 0.0);
    node->setData(0, NameRole, caption);
    ShowNodeTexts(node);
    return node;
}

void TfrmGyartosor02::ShowNodeTexts(QTreeWidgetItem* node)
{
    const int line = node->data(0, LineRole).toInt();
    const int duration = line != 0 ? Minutes(line) : node->data(0, DurationRole).toInt();
    node->setText(0, node->data(0, NameRole).toString());
    node->setText(1, TPrfStdNumbers::FloatToFixed(node->data(0, CapacityRole).toDouble(), Sysr().kpmenytiz));
    node->setText(2, QString::number(node->data(0, DelayRole).toInt()));
    node->setText(3, QString::number(duration));
    for (int column = 1; column < 4; ++column)
        node->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
}

// A changed step can alter the duration of its own line and of each line that contains it at any
// depth, so the whole tree is walked. Machine steps depend on no other node and are left out.
void TfrmGyartosor02::RefreshDurations()
{
    for (QTreeWidgetItemIterator it(vtGyartosor); *it; ++it)
        if (IsLineNode(*it))
            ShowNodeTexts(*it);
}

void TfrmGyartosor02::AddStepNodes(QTreeWidgetItem* node, int32_t line, QList<int32_t>& path)
{
    if (path.contains(line))
        return;
    path.append(line);
    TTopFile& kapacita = *man_->Kapacita();
    for (const schema::GYSTET_Record& step : lines::StepsOf(*man_->Gystet(), line)) {
        if (step.algys != 0) {
            schema::GYSFEJ_Record subLine{};
            // A sub-line whose header cannot be read still gets a node with its number. Leaving it
            // out would shift the children after it against the chart bars.
            if (!lines::ReadLine(*man_->Gysfej(), step.algys, subLine))
                subLine.azon = step.algys;
            AddStepNodes(AddLineNode(node, subLine, step.sor, step.keslelt), step.algys, path);
        } else {
            const QString caption = QStringLiteral("%1 [%2]").arg(TPrfStdFields::FromDbText(QByteArrayView(step.gep, 8)),
                                                                  TPrfStdFields::FromDbText(QByteArrayView(step.termek, 8)));
            AddMachineNode(node, caption, step.sor, step.keslelt, MachineStepMinutes(kapacita, step.gep, step.termek));
        }
    }
    // The line is taken off again because only ancestors matter: a sub-line used twice in one line
    // is expanded both times.
    path.removeLast();
}

// Reads everything again and makes the first line current, so a caller that wants another node has
// to find it afterwards. All earlier node pointers are invalid after this.
void TfrmGyartosor02::LoadTree()
{
    const TWaitCursor wait;
    cycle_.clear();
    {
        // Current-item changes raised while the tree is emptied and filled must not load a chart
        // from a half-built tree.
        const TUpdating quiet(updating_);
        vtGyartosor->clear();
        for (const schema::GYSFEJ_Record& line : lines::LinesOf(*man_->Gysfej(), article_, variant_)) {
            QList<int32_t> path;
            AddStepNodes(AddLineNode(nullptr, line, 0, 0), line.azon, path);
        }
        vtGyartosor->expandAll();
    }
    UpdateStates();
    if (vtGyartosor->topLevelItemCount() > 0) {
        {
            const TUpdating quiet(updating_);
            vtGyartosor->setCurrentItem(vtGyartosor->topLevelItem(0));
        }
        // Called directly because TreeFocusChanged loads the chart only for a different line
        // number, while here the same line may have new steps.
        LoadLineChart();
        UpdateStates();
        vtGyartosor->setFocus();
    } else {
        MakingRow->Clear();
        chartedLine_ = 0;
        btnUj->setFocus();
    }
    // Shown last, when the tree and the chart are complete behind the alert.
    if (!cycle_.isEmpty())
        PrfStd().Alert(cycle_);
    cycle_.clear();
}

// A machine step belongs to the line above it, but a sub-line node counts as a line itself, so
// selecting it shows its own steps in the chart.
QTreeWidgetItem* TfrmGyartosor02::CurrentLineNode() const
{
    QTreeWidgetItem* node = vtGyartosor->currentItem();
    if (node == nullptr)
        return nullptr;
    return IsLineNode(node) ? node : node->parent();
}

int32_t TfrmGyartosor02::CurrentLine() const
{
    const QTreeWidgetItem* node = CurrentLineNode();
    return node ? node->data(0, LineRole).toInt() : 0;
}

// Adds the bars in the order of the stored steps, the same order AddStepNodes uses for the
// children. The last argument of AddItem is 1 for a sub-line and 0 for a machine step.
void TfrmGyartosor02::LoadLineChart()
{
    const TUpdating quiet(updating_);
    MakingRow->Clear();
    const int32_t line = CurrentLine();
    if (line == 0)
        return;
    // Remembered so that moving between steps of one line does not load the chart again.
    chartedLine_ = line;
    TTopFile& kapacita = *man_->Kapacita();
    for (const schema::GYSTET_Record& step : lines::StepsOf(*man_->Gystet(), line)) {
        if (step.algys != 0) {
            schema::GYSFEJ_Record subLine{};
            const QString name = lines::ReadLine(*man_->Gysfej(), step.algys, subLine)
                                     ? TPrfStdFields::FromDbText(QByteArrayView(subLine.nev, 40))
                                     : QString();
            MakingRow->AddItem(step.keslelt, Minutes(step.algys), name, 1);
        } else {
            MakingRow->AddItem(step.keslelt, MachineStepMinutes(kapacita, step.gep, step.termek),
                               QStringLiteral("%1 [%2]").arg(TPrfStdFields::FromDbText(QByteArrayView(step.gep, 8)),
                                                             TPrfStdFields::FromDbText(QByteArrayView(step.termek, 8))),
                               0);
        }
    }
    // The flag is still set here, so this fills the fields but does not move the current node of
    // the tree.
    if (MakingRow->ItemIndex() >= 0)
        ItemSelect(MakingRow->ItemIndex());
}

// The name and duration fields only display the selected bar. Deleting in the tree needs a parent,
// because what is deleted is a step and a top-level line is not one.
void TfrmGyartosor02::UpdateStates()
{
    QTreeWidgetItem* node = vtGyartosor->currentItem();
    const bool bar = MakingRow->ItemIndex() >= 0;
    ioMegnevezes->setEnabled(false);
    ioIdotart->setEnabled(false);
    ioKeslelt->setEnabled(node != nullptr && bar);
    acFrissites->setEnabled(node != nullptr);
    acChartUj->setEnabled(node != nullptr);
    acModosit->setEnabled(node != nullptr && IsLineNode(node));
    acTorles->setEnabled(node != nullptr && node->parent() != nullptr);
    acChartTorles->setEnabled(node != nullptr && bar);
}

void TfrmGyartosor02::TreeFocusChanged()
{
    QTreeWidgetItem* node = vtGyartosor->currentItem();
    if (node != nullptr && !updating_) {
        // Selecting a bar below can call ItemSelect, which would otherwise set the tree's current
        // node in turn.
        const TUpdating quiet(updating_);
        if (CurrentLine() != chartedLine_)
            LoadLineChart();
        // The child's index is also its bar's index, once the chart shows the parent's line.
        if (!IsLineNode(node) && node->parent() != nullptr)
            MakingRow->SetItemIndex(node->parent()->indexOfChild(node));
    }
    UpdateStates();
}

void TfrmGyartosor02::ItemSelect(int index)
{
    {
        // This guard has its own block so that it ends before the test below. That test asks
        // whether the caller was updating; with the guard still alive it would fail every time.
        const TUpdating quiet(updating_);
        ioMegnevezes->SetText(MakingRow->ItemCaption(index));
        ioKeslelt->SetAsInteger(MakingRow->ItemStart(index));
        ioIdotart->SetAsInteger(MakingRow->ItemLength(index));
    }
    if (!updating_) {
        const TUpdating quiet(updating_);
        QTreeWidgetItem* lineNode = CurrentLineNode();
        QTreeWidgetItem* child = lineNode && index < lineNode->childCount() ? lineNode->child(index) : nullptr;
        // A line node is not focused: that would change the current line.
        if (child != nullptr && !IsLineNode(child))
            vtGyartosor->setCurrentItem(child);
    }
    UpdateStates();
}

// Stores the start the chart holds for the bar, with bar 0 being step 1. Durations are shown anew
// because a delay can lengthen or shorten the line.
void TfrmGyartosor02::StoreDelay(int index)
{
    if (CurrentLine() != 0 && index >= 0)
        lines::SetStepDelay(*man_->Gystet(), CurrentLine(), index + 1, MakingRow->ItemStart(index));
    RefreshDurations();
}

void TfrmGyartosor02::DelayChanged()
{
    // Values put into the field by the code itself are ignored, otherwise selecting a bar would
    // write its delay back.
    if (updating_ || MakingRow->ItemIndex() < 0)
        return;
    // The bar is moved first, as StoreDelay reads the value from the chart and not from the field.
    MakingRow->SetItemStart(-1, ioKeslelt->GetAsInteger());
    StoreDelay(MakingRow->ItemIndex());
}

void TfrmGyartosor02::ItemReplace(int from, int to)
{
    const int32_t line = CurrentLine();
    if (line == 0)
        return;
    // The place is kept as indexes because LoadTree destroys the nodes. Exchanging steps inside
    // the line does not move the line itself.
    const QList<int> path = PathOf(CurrentLineNode());
    // Only the exchange is guarded, so after an error the tree is still loaded again and shows the
    // stored order.
    TfrmGyartosor02Guarded([this, line, from, to] { lines::ExchangeSteps(*man_->Gystet(), line, from + 1, to + 1); });
    LoadTree();
    // The composed line stays current.
    if (QTreeWidgetItem* node = NodeAt(path)) {
        vtGyartosor->setCurrentItem(node);
        // Setting the current node normally loads its chart through TreeFocusChanged; this covers
        // the case where that did not happen.
        if (CurrentLine() != chartedLine_) {
            const TUpdating quiet(updating_);
            LoadLineChart();
        }
    }
    MakingRow->SetItemIndex(to);
    MakingRow->setFocus();
    // LoadTree gives the focus to the tree, which can set treeLast_. The user was working in the
    // chart, so the flag is put back explicitly.
    treeLast_ = false;
    UpdateStates();
}

// Climbs from the node to the top and puts each index in front. The second child of the first line
// gives 0, 1. A null node gives an empty path, for which NodeAt returns null.
QList<int> TfrmGyartosor02::PathOf(const QTreeWidgetItem* node)
{
    QList<int> path;
    for (; node != nullptr; node = node->parent())
        path.prepend(node->parent() ? node->parent()->indexOfChild(const_cast<QTreeWidgetItem*>(node))
                                    : node->treeWidget()->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(node)));
    return path;
}

QTreeWidgetItem* TfrmGyartosor02::NodeAt(const QList<int>& path) const
{
    QTreeWidgetItem* node = nullptr;
    for (const int index : path) {
        node = node ? node->child(index) : vtGyartosor->topLevelItem(index);
        // Qt returns null for an index out of range, so a path that no longer fits the tree ends
        // here.
        if (node == nullptr)
            return nullptr;
    }
    return node;
}

void TfrmGyartosor02::NewCommand()
{
    if (treeLast_)
        NewLine();
    else
        NewStep();
}

// Steps have no edit dialog, so with the chart used last this does nothing.
void TfrmGyartosor02::ModifyCommand()
{
    if (treeLast_)
        EditLine();
}

void TfrmGyartosor02::DeleteCommand()
{
    DeleteStep(treeLast_);
}

// The new line becomes a top-level one whatever node was current. Making its node current also
// loads its chart, since its number differs from the charted one.
void TfrmGyartosor02::NewLine()
{
    QString name;
    double capacity = 0;
    if (!EditLineDialog(this, name, capacity))
        return;
    const int32_t id = lines::InsertLine(*man_->Gysfej(), article_, variant_, capacity, name);
    schema::GYSFEJ_Record line{};
    lines::ReadLine(*man_->Gysfej(), id, line);
    QTreeWidgetItem* node = AddLineNode(nullptr, line, 0, 0);
    vtGyartosor->setCurrentItem(node);
    vtGyartosor->setFocus();
}

void TfrmGyartosor02::EditLine()
{
    QTreeWidgetItem* node = vtGyartosor->currentItem();
    if (!IsLineNode(node))
        return;
    QString name = node->data(0, NameRole).toString();
    double capacity = node->data(0, CapacityRole).toDouble();
    if (!EditLineDialog(this, name, capacity))
        return;
    lines::UpdateLine(*man_->Gysfej(), node->data(0, LineRole).toInt(), name, capacity);
    // The line may appear in several places as a sub-line, and each of them shows the name and
    // capacity, so the whole tree is loaded again.
    LoadTree();
}

void TfrmGyartosor02::NewStep()
{
    QTreeWidgetItem* lineNode = CurrentLineNode();
    if (lineNode == nullptr)
        return;
    const int32_t line = CurrentLine();
    schema::GYSFEJ_Record header{};
    if (!lines::ReadLine(*man_->Gysfej(), line, header))
        return;
    TfrmGyartosor04 dialog(this);
    dialog.UseTableManager(man_.get());
    // Article and variant come from the header of the line being extended, not from the window's
    // own article.
    dialog.SetLine(QByteArray(header.cikk, 8), header.varia, line);
    dialog.SetKind(1);
    if (!dialog.Execute())
        return;
    // Mind the two conventions: kind 0 in the dialog is a sub-line, while the chart marks a
    // sub-line with 1.
    const bool subLine = dialog.Kind() == 0;
    // The record starts zeroed, so algys stays 0 for a machine step, which is how the loading code
    // tells the two kinds apart.
    schema::GYSTET_Record step{};
    step.azon = line;
    step.keslelt = dialog.Delay();
    step.idotart = dialog.Duration();
    if (subLine) {
        step.algys = dialog.SubLine();
    } else {
        std::memcpy(step.gep, dialog.Machine().leftJustified(8, ' ', true).constData(), 8);
        std::memcpy(step.termek, dialog.Product().leftJustified(8, ' ', true).constData(), 8);
    }
    // Stored before the views are touched: if this throws, the tree and the chart stay as they
    // were. The durations refreshed below also need the stored step.
    lines::InsertStep(*man_->Gystet(), step);
    {
        const TUpdating quiet(updating_);
        MakingRow->AddItem(step.keslelt, step.idotart, dialog.ChoiceText(), subLine ? 1 : 0);
    }
    // The count taken after adding is the new step's number: with three bars before, the new one
    // is 4.
    const int32_t position = MakingRow->Count();
    QTreeWidgetItem* node = nullptr;
    if (subLine) {
        schema::GYSFEJ_Record sub{};
        lines::ReadLine(*man_->Gysfej(), step.algys, sub);
        node = AddLineNode(lineNode, sub, position, step.keslelt);
        // The path starts with the current line, so a sub-line that leads back to it is not
        // expanded again.
        QList<int32_t> path{line};
        AddStepNodes(node, step.algys, path);
    } else {
        node = AddMachineNode(lineNode, dialog.ChoiceText(), position, step.keslelt, step.idotart);
    }
    lineNode->setExpanded(true);
    RefreshDurations();
    ItemSelect(MakingRow->ItemIndex());
    MakingRow->setFocus();
}

// Deletes a step of a line, chosen either by the tree node or by the selected bar. For a sub-line
// this removes its place in the parent line; the call gets only the step table, not the one with
// the line headers.
void TfrmGyartosor02::DeleteStep(bool fromTree)
{
    if (vtGyartosor->currentItem() == nullptr)
        return;
    int32_t line = 0, position = 0;
    if (fromTree) {
        const QTreeWidgetItem* node = vtGyartosor->currentItem();
        if (node->parent() == nullptr)
            return;
        line = node->parent()->data(0, LineRole).toInt();
        position = node->data(0, PositionRole).toInt();
    } else if (MakingRow->ItemIndex() >= 0) {
        line = CurrentLine();
        position = MakingRow->ItemIndex() + 1;
    }
    if (line != 0 && position > 0)
        TfrmGyartosor02Guarded([this, line, position] { lines::DeleteStep(*man_->Gystet(), line, position); });
    // The nodes hold step positions, so after a deletion they are built again from the table.
    LoadTree();
}
